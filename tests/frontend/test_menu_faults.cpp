// Faults of the menus that must not come back: the About page's version, folder URLs, the wallpaper
// picker offering folders, and confirmations acting on a page that is no longer there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "menu_driver.h"
#include "util/file_url.h"
#include "util/files.h"
#include "util/folders.h"
#include "util/paths.h"

// The program is linked with --wrap=SDL_OpenURL: the URLs are recorded instead of opened.
static std::vector<std::string> opened_urls;
extern "C" int __wrap_SDL_OpenURL(const char* url) {
    opened_urls.push_back(url);
    return 0;
}

namespace {

using qv::Frontend;

std::string row_value(AppHarness& h, const std::string& label) {
    for (const qv::MenuItem& row : h.app->menu.top()->items)
        if (row.label == label) return row.value_text ? row.value_text() : "";
    ADD_FAILURE() << "no row " << label;
    return "";
}

bool has_row(AppHarness& h, const std::string& label) {
    for (const qv::MenuItem& row : h.app->menu.top()->items)
        if (row.label == label) return true;
    return false;
}

TEST(MenuFaults, TheAboutPageShowsThisReleasesVersion) {
    AppHarness h;
    h.app->app.version = "2.5.0-test";
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    MenuDriver m(h, Via::Keys);
    ASSERT_TRUE(m.open("About"));
    EXPECT_EQ(row_value(h, "Frontend"), "Marquetide 2.5.0-test");
}

TEST(MenuFaults, FoldersAreOpenedAsProperFileUrls) {
    AppHarness h;
    // A data folder whose path needs escaping.
    const std::string data_home = h.data.path("data #1 100%");
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    ASSERT_NE(h.app->data_dir.find("data #1 100%"), std::string::npos);
    opened_urls.clear();
    MenuDriver m(h, Via::Keys);
    ASSERT_TRUE(m.open("Extras"));
    ASSERT_TRUE(m.open("Open Data Folder"));
    const std::string screenshots = qv::path_join(h.app->data_dir, "screenshots");
    EXPECT_FALSE(qv::is_directory(screenshots));
    ASSERT_TRUE(m.open("Open Screenshots Folder"));
    EXPECT_TRUE(qv::is_directory(screenshots));  // made first, so there is something to show
    ASSERT_TRUE(m.open("Licences"));
    ASSERT_TRUE(m.open("Open Licences Folder"));
    ASSERT_EQ(opened_urls.size(), 3u);
    EXPECT_EQ(opened_urls[0], qv::file_url(h.app->data_dir));
    EXPECT_EQ(opened_urls[1], qv::file_url(screenshots));
    for (const std::string& url : opened_urls) {
        EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
        EXPECT_EQ(url.find("file:////"), std::string::npos) << url;
        EXPECT_EQ(url.find_first_of(" #", 7), std::string::npos) << url;
    }
    EXPECT_NE(opened_urls[0].find("data%20%231%20100%25"), std::string::npos) << opened_urls[0];
    EXPECT_EQ(opened_urls[2], qv::file_url(qv::path_join(qv::base_dir(), "licences")));
}

TEST(MenuFaults, TheWallpaperPickerOffersFilesOnly) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    const std::string pictures = qv::path_join(h.data.home(), "Pictures");
    ASSERT_TRUE(qv::make_directories(pictures));
    const std::string picture = qv::path_join(pictures, "PHOTO.PNG");
    ASSERT_TRUE(qv::write_file_atomic(picture, "x", 1));
    MenuDriver m(h, Via::Keys);
    ASSERT_TRUE(m.open("ROM Selection"));
    EXPECT_TRUE(has_row(h, "[ Use this folder ]"));  // content may be a folder
    m.back();
    ASSERT_TRUE(m.open("Display Settings"));
    ASSERT_TRUE(m.open("Choose Wallpaper Image..."));
    EXPECT_EQ(h.top_title(), "SELECT WALLPAPER");
    EXPECT_EQ(h.app->menu.top()->subtitle, pictures);
    EXPECT_FALSE(has_row(h, "[ Use this folder ]"));
    ASSERT_TRUE(m.open("PHOTO.PNG"));
    EXPECT_EQ(h.top_title(), "DISPLAY SETTINGS");
    EXPECT_EQ(h.app->presenter.wallpaper, picture);
    EXPECT_EQ(h.app->presenter.border, "image");
    EXPECT_EQ(row_value(h, "Choose Wallpaper Image..."), "PHOTO.PNG");
}

// A confirmation whose page has left the top of the menu by the time it is answered does nothing.
struct StaleConfirmations : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
    }
    // Chooses the dialog's first button ("Overwrite", "Delete", "Yes").
    void confirm_first_button() {
        ASSERT_TRUE(h.app->dialog.open);
        h.tap(SDL_SCANCODE_LEFT);
        h.tap(SDL_SCANCODE_RETURN);
        EXPECT_FALSE(h.app->dialog.open);
    }
    void pause_with_a_save_in_slot_1() {
        ASSERT_TRUE(m.open("Start Game"));
        h.pass(10);
        h.app->save_slot("1");
        ASSERT_TRUE(h.exists("saves/slot_1.qvs"));
        h.pass(10);
        h.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(h.top_title(), "PAUSED");
    }
    AppHarness h;
    MenuDriver m{h, Via::Keys};
};

TEST_F(StaleConfirmations, OverwriteAfterTheSlotsPageClosed) {
    pause_with_a_save_in_slot_1();
    std::vector<uint8_t> before;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_1.qvs"), before));
    ASSERT_TRUE(m.open("Save State"));
    ASSERT_TRUE(m.open("Slot 1"));
    ASSERT_EQ(h.app->dialog.title, "Overwrite");
    h.app->menu.pop();  // the slots page goes while the question is open
    confirm_first_button();
    EXPECT_EQ(h.top_title(), "PAUSED");  // not replaced by a slots page
    EXPECT_EQ(h.app->menu.pages.size(), 1u);
    std::vector<uint8_t> after;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_1.qvs"), after));
    EXPECT_EQ(after, before);
}

TEST_F(StaleConfirmations, DeleteAfterTheSlotsPageClosed) {
    pause_with_a_save_in_slot_1();
    ASSERT_TRUE(m.open("Load State"));
    ASSERT_TRUE(m.select("Slot 1"));
    h.tap(SDL_SCANCODE_DELETE);
    ASSERT_EQ(h.app->dialog.title, "Delete");
    h.app->menu.pop();
    confirm_first_button();
    EXPECT_EQ(h.top_title(), "PAUSED");
    EXPECT_TRUE(h.exists("saves/slot_1.qvs"));
}

TEST_F(StaleConfirmations, DisplayResetAfterTheMainMenuReopened) {
    ASSERT_TRUE(m.open("Display Settings"));
    h.app->presenter.scanlines = 0.8;
    ASSERT_TRUE(m.open("Reset Display Settings"));
    ASSERT_EQ(h.app->dialog.title, "Reset");
    h.app->go_main_menu();  // as when other content is loaded under the dialog
    confirm_first_button();
    EXPECT_EQ(h.top_title(), "MAIN MENU");
    EXPECT_EQ(h.app->menu.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(h.app->presenter.scanlines, 0.8);
}

TEST_F(StaleConfirmations, ConfirmedOnItsOwnPageTheyAct) {
    ASSERT_TRUE(m.open("Display Settings"));
    h.app->presenter.scanlines = 0.8;
    ASSERT_TRUE(m.select("Reset Display Settings"));
    const int row = h.app->menu.top()->selected;
    h.tap(SDL_SCANCODE_RETURN);
    confirm_first_button();
    EXPECT_DOUBLE_EQ(h.app->presenter.scanlines, 0.45);
    EXPECT_EQ(h.top_title(), "DISPLAY SETTINGS");  // rebuilt in place, the same row selected
    EXPECT_EQ(h.app->menu.top()->selected, row);
    EXPECT_EQ(h.app->menu.pages.size(), 2u);
}

}  // namespace
