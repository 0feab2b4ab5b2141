// Faults of the menus that must not come back: the About page's version, folder URLs, the wallpaper
// picker offering folders, and confirmations acting on a page that is no longer there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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

std::vector<uint8_t> saved_slot;  // slot 1 as a case's game saved it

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

// A confirmation whose page has left the top of the menu by the time it is answered does nothing;
// asked again on its own page, it acts.
TEST(MenuFaults, AConfirmationActsOnlyWhileItsPageIsOnTop) {
    const struct {
        const char* what;
        bool from_a_game;  // paused with a save in slot 1, or at the main menu
        std::function<void(MenuDriver&, AppHarness&)> ask;
        const char* question;
        std::function<void(AppHarness&)> take_the_page_away;
        const char* top_then;  // the page on top once it was answered
        std::function<bool(AppHarness&)> acted;
        const char* top_after_acting;
    } cases[] = {
        {"overwriting a slot after the slots page closed", true,
         [](MenuDriver& m, AppHarness&) {
             ASSERT_TRUE(m.open("Save State"));
             ASSERT_TRUE(m.open("Slot 1"));
         },
         "Overwrite", [](AppHarness& h) { h.app->menu.pop(); }, "PAUSED",
         [](AppHarness& h) {
             std::vector<uint8_t> now;
             return qv::read_file(h.pref("saves/slot_1.qvs"), now) && now != saved_slot;
         },
         "SAVE STATE"},
        {"deleting a slot after the slots page closed", true,
         [](MenuDriver& m, AppHarness& h) {
             ASSERT_TRUE(m.open("Load State"));
             ASSERT_TRUE(m.select("Slot 1"));
             h.tap(SDL_SCANCODE_DELETE);
         },
         "Delete", [](AppHarness& h) { h.app->menu.pop(); }, "PAUSED",
         [](AppHarness& h) { return !h.exists("saves/slot_1.qvs"); }, "LOAD STATE"},
        {"resetting the display after the main menu reopened", false,
         [](MenuDriver& m, AppHarness& h) {
             ASSERT_TRUE(m.open("Display Settings"));
             h.app->presenter.scanlines = 0.8;
             ASSERT_TRUE(m.open("Reset Display Settings"));
         },
         "Reset", [](AppHarness& h) { h.app->go_main_menu(); }, "MAIN MENU",
         [](AppHarness& h) { return h.app->presenter.scanlines == 0.45; }, "DISPLAY SETTINGS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
        MenuDriver m(h, Via::Keys);
        if (c.from_a_game) {
            ASSERT_TRUE(m.open("Start Game"));
            h.pass(10);
            h.app->save_slot("1");
            ASSERT_TRUE(qv::read_file(h.pref("saves/slot_1.qvs"), saved_slot));
            h.pass(10);
            h.tap(SDL_SCANCODE_ESCAPE);
            ASSERT_EQ(h.top_title(), "PAUSED");
        }
        // Chooses the question's first button ("Overwrite", "Delete", "Yes").
        const auto confirm = [&] {
            h.tap(SDL_SCANCODE_LEFT);
            h.tap(SDL_SCANCODE_RETURN);
            EXPECT_FALSE(h.app->dialog.open);
        };

        c.ask(m, h);
        ASSERT_TRUE(h.app->dialog.open);
        EXPECT_EQ(h.app->dialog.title, c.question);
        c.take_the_page_away(h);
        confirm();
        EXPECT_EQ(h.top_title(), c.top_then);  // nothing rebuilt over it
        EXPECT_EQ(h.app->menu.pages.size(), 1u);
        EXPECT_FALSE(c.acted(h));

        c.ask(m, h);
        const int row = h.app->menu.top()->selected;
        confirm();
        EXPECT_TRUE(c.acted(h));
        EXPECT_EQ(h.top_title(), c.top_after_acting);  // rebuilt in place, the same row selected
        EXPECT_EQ(h.app->menu.top()->selected, row);
        EXPECT_EQ(h.app->menu.pages.size(), 2u);
    }
}

}  // namespace
