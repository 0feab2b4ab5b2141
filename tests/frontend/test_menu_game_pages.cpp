// The pages that act on the game: slots saved and loaded, a binding captured and used, the file
// browser picking the romset, the About rows, the extras, the text pages and the main and pause menus'
// conditional rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>

#include "menu_driver.h"
#include "synthetic_game.h"
#include "util/files.h"
#include "util/paths.h"

namespace {

using qv::Frontend;

// Reads the pixel buffer as raw bytes, four per element, and hashes them, so two frames can be
// compared for identical pictures without keeping copies of the frames.
size_t picture_hash(const Frontend& app) {
    const auto& p = app.presenter.pixels;
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(p.data()), p.size() * 4));
}

// The rows of the top page as "label=value" texts, hidden rows left out.
std::vector<std::string> shown_rows(AppHarness& h) {
    // A row without value_text gives just its label, while a row whose value_text returns empty
    // still gives "label=". That is why the emptied load page shows "No saves yet=".
    std::vector<std::string> rows;
    for (const qv::MenuItem& row : h.app->menu.top()->items)
        if (row.is_visible()) rows.push_back(row.label + (row.value_text ? "=" + row.value_text() : ""));
    return rows;
}

// The pages' behaviour, reached with the keyboard: the menu walk shows every input reaching them.
struct GamePages : ::testing::Test {
    // Each test starts from a harness running the test romset, after one pass. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
    }
    // Virtual so that the parameterised suite can switch every driver made by menu() to its own
    // input, while plain GamePages tests use the keyboard.
    virtual Via via() const { return Via::Keys; }
    // Returns a new driver on each call; all of them drive the same fixture harness h.
    MenuDriver menu() { return MenuDriver(h, via()); }
    // Expects the main menu on top. It starts play, runs the given number of passes, then presses
    // Escape to pause. An ASSERT failing in this helper returns only from the helper, and the
    // calling test goes on.
    void start_and_pause(int frames) {
        MenuDriver m = menu();
        ASSERT_TRUE(m.open("Start Game"));
        ASSERT_EQ(h.app->mode, Frontend::Playing);
        h.pass(frames);
        h.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(h.top_title(), "PAUSED");
    }
    // The fixture is built anew for each test, so every test gets its own harness and files.
    AppHarness h;
};

// What a controller does differently from the keyboard on these pages: it binds buttons, and its own
// buttons adjust and clear a row.
struct GamePagesByInput : GamePages, ::testing::WithParamInterface<Via> {
    // The value comes from the instantiation of this suite: Keys or Pad.
    Via via() const override { return GetParam(); }
};

TEST_F(GamePages, ASlotSavedThenLoadedGivesTheSameFrames) {
    MenuDriver m = menu();
    start_and_pause(40);
    ASSERT_TRUE(m.open("Save State"));
    ASSERT_EQ(h.top_title(), "SAVE STATE");
    ASSERT_TRUE(m.open("Slot 1"));  // an empty slot is written at once
    EXPECT_TRUE(h.exists("saves/slot_1.qvs"));
    EXPECT_EQ(h.top_title(), "SAVE STATE");  // rebuilt in place, the row shows the date
    EXPECT_EQ(m.selected_label(), "Slot 1");
    EXPECT_NE(h.app->menu.top()->items[size_t(h.app->menu.top()->selected)].value_text(), "empty");
    // Frame counter just after the save. It is compared with the counter at resumption, because
    // frames may run in between.
    const uint64_t saved_at = h.app->frame_count;

    // The game goes on from the save for a while, one frame per pass.
    std::vector<size_t> after_save;
    // The first back leaves the save page and the second leaves the pause menu, so play resumes.
    m.back();
    m.back();
    ASSERT_EQ(h.app->mode, Frontend::Playing);
    // Frames run between the save and the resumption. It offsets the expected match below: if it
    // is 2, the loaded picture must equal after_save[1].
    const uint64_t resumed_after = h.app->frame_count - saved_at;
    for (int i = 0; i < 40; ++i) {
        h.pass();
        after_save.push_back(picture_hash(*h.app));
    }
    h.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(m.open("Load State"));
    ASSERT_EQ(h.top_title(), "LOAD STATE");
    ASSERT_TRUE(m.open("Slot 1"));
    ASSERT_EQ(h.app->mode, Frontend::Playing);  // loading closes the menus
    // Loading a slot empties the whole page stack, not just the top page.
    EXPECT_TRUE(h.app->menu.pages.empty());

    // From the load on, the same pictures come again, frame for frame.
    std::vector<size_t> after_load;
    for (int i = 0; i < 20; ++i) {
        h.pass();
        after_load.push_back(picture_hash(*h.app));
    }
    // Finds the first recorded frame whose picture equals the first frame after the load.
    const auto start = std::find(after_save.begin(), after_save.end(), after_load[0]);
    ASSERT_NE(start, after_save.end()) << "the loaded game shows none of the saved game's pictures";
    // after_save[i] is the picture of frame resumed_after + 1 + i after the saved state. after_load[0]
    // is that of frame 4: the load's one silent frame, one frame in each of the two passes of the
    // press that chose the slot, and one in the first pass above.
    const size_t offset = size_t(start - after_save.begin());
    EXPECT_EQ(resumed_after + 1 + offset, 1u + 2u + 1u) << "the load went elsewhere than the save";
    // Keeps the twenty compared frames inside the forty recorded ones. std::equal with three
    // iterators reads as many frames from start as after_load holds.
    ASSERT_LE(offset + after_load.size(), after_save.size());
    EXPECT_TRUE(std::equal(after_load.begin(), after_load.end(), start));
}

// An existing slot asks before it is overwritten, and a delete asks too. Cancel is the default, so
// accepting at once keeps the file byte for byte.
TEST_F(GamePages, OverwritingAndDeletingAsk) {
    MenuDriver m = menu();
    start_and_pause(10);
    ASSERT_TRUE(m.open("Save State"));
    ASSERT_TRUE(m.open("Slot 2"));
    std::vector<uint8_t> first;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_2.qvs"), first));
    ASSERT_TRUE(m.open("Slot 2"));  // it exists now: a question first
    ASSERT_TRUE(h.app->dialog.open);
    EXPECT_EQ(h.app->dialog.title, "Overwrite");
    EXPECT_EQ(h.app->dialog.selected, 1);  // "Cancel"
    m.accept();
    EXPECT_FALSE(h.app->dialog.open);
    std::vector<uint8_t> still;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_2.qvs"), still));
    EXPECT_EQ(still, first);
    // Leaves the save page for the pause menu, so Load State can be opened from there.
    m.back();

    ASSERT_TRUE(m.open("Load State"));
    ASSERT_TRUE(m.select("Slot 2"));
    // The secondary action on the selected slot row asks to delete it rather than load it.
    m.secondary();
    ASSERT_TRUE(h.app->dialog.open);
    EXPECT_EQ(h.app->dialog.title, "Delete");
    h.tap(SDL_SCANCODE_LEFT);  // onto "Delete"
    m.accept();
    EXPECT_FALSE(h.exists("saves/slot_2.qvs"));
    EXPECT_EQ(h.top_title(), "LOAD STATE");
    // The only save is gone, so the page is rebuilt in place to the single placeholder row.
    EXPECT_EQ(shown_rows(h), std::vector<std::string>{"No saves yet="});
}

TEST_F(GamePages, TheSavePageListsNineSlotsAndShowsTheThumbnail) {
    MenuDriver m = menu();
    start_and_pause(10);
    ASSERT_TRUE(m.open("Save State"));
    // Nine visible rows; the first of them is the quick slot, which has no save yet.
    EXPECT_EQ(shown_rows(h).size(), 9u);
    EXPECT_EQ(h.app->menu.top()->items[0].label, "Quick slot");
    EXPECT_EQ(h.app->menu.top()->items[0].description, "Empty");
    ASSERT_TRUE(m.open("Slot 3"));
    // One pass so the page, with the new slot's thumbnail, is drawn before pixels are read.
    h.pass();
    // The picture panel: a frame in the panel-edge colour around the thumbnail, beside the rows.
    const double W = h.app->gfx.w, H = h.app->gfx.h;
    const qv::SlotInfo* slot = nullptr;
    // Looks the slot up by its name "3"; a null result, or a slot without a texture, stops the
    // test.
    for (const qv::SlotInfo& s : h.app->states.slots)
        if (s.name == "3") slot = &s;
    ASSERT_TRUE(slot && slot->texture);
    // The pause overlay gives the page's drawing (0.52W, 0.2H, 0.42W, 0.6H).
    const double x = 0.52 * W, y = 0.2 * H, w = 0.42 * W, h_ = 0.6 * H;
    // The thumbnail fills the panel width unless its height would pass 0.8 of the panel height;
    // then it is capped and the width scaled. For example, a 640x480 window with a 4:3 thumbnail
    // gives w=332.8 and h_=288. ph=249.6 is capped to 230.4, pw becomes 307.2, and
    // left=int(345.6)=345.
    const double aspect = double(slot->tw) / slot->th;
    double pw = w, ph = w / aspect;
    if (ph > 0.8 * h_) ph = 0.8 * h_, pw = aspect * ph;
    const int left = int(x + (w - pw) / 2);
    const SDL_Color edge = h.app->theme().panel_edge;
    // Reads two pixels left of the thumbnail's left edge, halfway down its height. The pixel must
    // be the frame's edge colour, packed as 0xRRGGBB.
    EXPECT_EQ(h.pixel(left - 2, int(y + ph / 2)), uint32_t(edge.r << 16 | edge.g << 8 | edge.b));
}

// Selecting a binding row starts capture. The next key or pad button becomes a binding of that
// input and is honoured in play.
TEST_P(GamePagesByInput, ACapturedBindingIsUsedInPlay) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Controller Settings"));
    ASSERT_TRUE(m.open("Player 1 Controls"));
    ASSERT_TRUE(m.open("Button A (Shot)"));
    ASSERT_TRUE(h.app->input.capturing);
    EXPECT_EQ(h.app->capture_label, "Button A (Shot)");
    size_t shot = 0;
    while (h.app->inputs[shot].id != "p1.a") ++shot;
    EXPECT_EQ(h.app->capture_index, shot);

    const bool pad = GetParam() == Via::Pad;
    if (pad) {
        m.press(SDL_CONTROLLER_BUTTON_Y);
    } else {
        h.tap(SDL_SCANCODE_L);
    }
    EXPECT_FALSE(h.app->input.capturing);
    // The binding is added to the input's list; the row's value text shows its label.
    const qv::Binding wanted = pad ? qv::Binding{qv::Binding::Button, SDL_CONTROLLER_BUTTON_Y}
                                   : qv::Binding{qv::Binding::Key, SDL_SCANCODE_L};
    const std::vector<qv::Binding>& bound = h.app->input.bindings[shot];
    EXPECT_NE(std::find(bound.begin(), bound.end(), wanted), bound.end());
    EXPECT_NE(h.app->menu.top()->items[size_t(h.app->menu.top()->selected)].value_text().find(
                  qv::binding_label(wanted)),
              std::string::npos);

    // Two backs return to the main menu, so Start Game can be opened.
    m.back();
    m.back();
    ASSERT_TRUE(m.open("Start Game"));
    // The key or button is held, not tapped, so it is still down during the following pass. It
    // must read as pressed in that frame's input.
    h.pass(2);
    if (pad) {
        h.pad().button(SDL_CONTROLLER_BUTTON_Y, true);
    } else {
        h.key(SDL_SCANCODE_L, true);
    }
    h.pass();
    EXPECT_EQ(h.app->frame_inputs[shot], 1);
}

TEST_P(GamePagesByInput, BindingPageClearsAndSetsAutofire) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Controller Settings"));
    ASSERT_TRUE(m.open("Player 1 Controls"));
    ASSERT_TRUE(m.select("Button B (Lock-on Laser)"));
    size_t laser = 0;
    while (h.app->inputs[laser].id != "p1.b") ++laser;
    // The row is kept by reference and read after each change, to see the texts the page shows.
    const qv::MenuItem& row = h.app->menu.top()->items[size_t(h.app->menu.top()->selected)];
    // Each right press steps the turbo period up by one, here from 2 to 3.
    for (int period : {2, 3}) {
        m.right();
        EXPECT_EQ(h.app->input.turbo[laser], period);
    }
    EXPECT_EQ(row.value_text().rfind("[TURBO 20Hz] ", 0), 0u) << row.value_text();
    // The secondary action clears every binding of the input but keeps its turbo tag. The page
    // stays, and the value reads "(none)" after the tag.
    m.secondary();
    EXPECT_TRUE(h.app->input.bindings[laser].empty());
    EXPECT_EQ(row.value_text(), "[TURBO 20Hz] (none)");
    EXPECT_EQ(h.top_title(), "PLAYER 1 CONTROLS");
}

TEST_F(GamePages, TheBrowserMovesThroughFoldersInPlace) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("ROM Selection"));
    const std::string start = h.app->menu.top()->subtitle;
    // The browser opens in the folder that holds the current content.
    EXPECT_EQ(start, qv::path_parent(h.app->content_path));
    ASSERT_TRUE(m.open("[romset]"));
    EXPECT_EQ(h.app->menu.top()->subtitle, h.romset);
    ASSERT_TRUE(m.open("..  (up one folder)"));
    EXPECT_EQ(h.app->menu.top()->subtitle, start);
    // Main menu plus one browser page: moving into or out of a folder replaces the page instead of
    // pushing a new one. So one back returns to the main menu.
    EXPECT_EQ(h.app->menu.pages.size(), 2u);  // the browser never stacks up
    m.back();
    EXPECT_EQ(h.top_title(), "MAIN MENU");
}

TEST_F(GamePages, TheAboutRowsAreTheAdaptersAndTheFrontendsOwn) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("About"));
    std::vector<qv::InfoRow> adapter_rows;
    h.app->adapter->system_info(adapter_rows);
    // The order checked: three game rows, the adapter's own rows, then the game file and frontend
    // rows. Two more rows follow, Video and Platform.
    std::vector<std::string> expected = {"Title=Brakmor",
                                         "Original release=" + h.app->info.maker + "  " + h.app->info.year,
                                         "Hardware=Selvo Q7 System"};
    for (const qv::InfoRow& row : adapter_rows) expected.push_back(row.label + "=" + row.value);
    expected.push_back("Game file=romset");
    expected.push_back("Frontend=Marquetide 0.1.0");
    const std::vector<std::string> rows = shown_rows(h);
    ASSERT_EQ(rows.size(), expected.size() + 2);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]);
    // The video row starts with "software" and contains the window size as WxH.
    EXPECT_EQ(rows[rows.size() - 2].rfind("Video=software  ", 0), 0u) << rows[rows.size() - 2];
    EXPECT_NE(rows[rows.size() - 2].find(std::to_string(h.app->gfx.w) + "x" + std::to_string(h.app->gfx.h)),
              std::string::npos);
    EXPECT_EQ(rows.back(), std::string("Platform=") + SDL_GetPlatform());
    ASSERT_TRUE(m.select("Game file"));
    // The game file row shows only the name; its description holds the full content path.
    EXPECT_EQ(h.app->menu.top()->items[size_t(h.app->menu.top()->selected)].description, h.app->content_path);
}

// An in-game command picked from the main menu's extras starts play and reports success with a
// notification.
TEST_F(GamePages, AnInGameCommandFromTheExtrasStartsTheGame) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Extras"));
    ASSERT_TRUE(m.open("Insert Service Credit"));
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    ASSERT_FALSE(h.app->notifications.empty());
    EXPECT_EQ(h.app->notifications.back().text, "Service credit added");
    EXPECT_FALSE(h.app->notifications.back().error);
}

TEST_F(GamePages, ACommandThatAsksFirstRunsOnlyOnYes) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Extras"));
    ASSERT_TRUE(m.open("Reset High Scores & Game Settings"));
    ASSERT_TRUE(h.app->dialog.open);
    EXPECT_EQ(h.app->dialog.title, "Reset High Scores & Game Settings");
    EXPECT_EQ(h.app->dialog.message, "Are you sure?");
    // Cancel is the default button, so accepting at once runs nothing and leaves the page.
    m.accept();  // "Cancel"
    EXPECT_TRUE(h.app->notifications.empty());
    EXPECT_EQ(h.top_title(), "EXTRAS");
    ASSERT_TRUE(m.open("Reset High Scores & Game Settings"));
    h.tap(SDL_SCANCODE_LEFT);
    m.accept();  // "Yes"
    ASSERT_FALSE(h.app->notifications.empty());
    EXPECT_EQ(h.app->notifications.back().text, "High scores and settings reset");
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);  // not an in-game command: the page stays
    EXPECT_EQ(h.top_title(), "EXTRAS");
}

TEST_F(GamePages, ThePauseMenuOffersQuickLoadOnceThereIsAQuickSave) {
    MenuDriver m = menu();
    start_and_pause(10);
    // Compares whole "label=value" texts, so a label matches only rows that have no value_text.
    const auto has = [&](const std::string& label) {
        for (const std::string& row : shown_rows(h))
            if (row == label) return true;
        return false;
    };
    EXPECT_FALSE(has("Quick Load"));
    EXPECT_TRUE(has("Service Menu (Test Mode)"));  // the in-game commands
    EXPECT_FALSE(has("Reset High Scores & Game Settings"));
    ASSERT_TRUE(m.open("Quick Save"));
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    // Pausing again rebuilds the pause menu, which now includes Quick Load.
    h.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(has("Quick Load"));
}

// via_name names each instance after its input, giving one test per input per test case.
INSTANTIATE_TEST_SUITE_P(, GamePagesByInput, ::testing::Values(Via::Keys, Via::Pad),
                         [](const auto& info) { return via_name(info.param); });

// Without content found, the game-files page's browser picks the romset from a folder listing.
struct BrowserPick : ::testing::TestWithParam<Via> {
    // Not started here: the test starts the harness itself, with no content, so the missing-files
    // page comes up.
    AppHarness h;
};

TEST_P(BrowserPick, TheRomsetIsPickedFromAFolderListing) {
    // The archive one folder below Downloads, where the content search does not look.
    const std::string downloads = qv::path_join(h.data.home(), "Downloads");
    // Layout under Downloads: a subfolder, the romset zip and a text file. Only the folder and the
    // zip should be listed.
    const std::string sets = qv::path_join(downloads, "arcade sets");
    ASSERT_TRUE(qv::make_directories(qv::path_join(sets, "other")));
    const auto members = testsupport::romset_members(testsupport::make_rom_images(synthetic_game::content()));
    ASSERT_TRUE(testsupport::write_romset_zip(qv::path_join(sets, "brakmor.zip"), members));
    std::ofstream(qv::path_join(sets, "notes.txt")) << "not a romset";
    // Started with no arguments and no content in the searched places.
    ASSERT_EQ(h.start({}), 0);
    h.pass();
    ASSERT_EQ(h.top_title(), "GAME FILES NEEDED");
    MenuDriver m(h, GetParam());
    ASSERT_TRUE(m.open("Browse for brakmor.zip..."));
    ASSERT_EQ(h.top_title(), "SELECT GAME FILE");
    EXPECT_EQ(h.app->menu.top()->subtitle, downloads);
    ASSERT_TRUE(m.open("[arcade sets]"));
    EXPECT_EQ(h.app->menu.top()->subtitle, sets);
    std::vector<std::string> labels;
    for (const qv::MenuItem& row : h.app->menu.top()->items) labels.push_back(row.label);
    // Order: up-one-folder, use-this-folder, subfolders in brackets, offered files, then the
    // PLACES section.
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels[0], "..  (up one folder)");
    EXPECT_EQ(labels[1], "[ Use this folder ]");
    EXPECT_EQ(labels[2], "[other]");
    EXPECT_EQ(labels[3], "brakmor.zip");  // notes.txt is not offered
    EXPECT_EQ(labels[4], "PLACES");
    // Picking the zip sets it as the content path and returns to the main menu, without starting
    // play.
    ASSERT_TRUE(m.open("brakmor.zip"));
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    EXPECT_EQ(h.top_title(), "MAIN MENU");
    EXPECT_EQ(h.app->content_path, qv::path_join(sets, "brakmor.zip"));
}

// The mouse is added here: the file pick is reached with all three inputs.
INSTANTIATE_TEST_SUITE_P(, BrowserPick, ::testing::Values(Via::Keys, Via::Pad, Via::Mouse),
                         [](const auto& info) { return via_name(info.param); });

// Text pages, built directly.
TEST(TextPages, EveryLineIsARowEmptyOnesIncluded) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    // Splitting on '\n' keeps empty pieces: "ends\n" gives a trailing empty row, and "" gives one
    // empty row.
    const struct {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"one\n\nthree", {"one", "", "three"}},
        {"ends\n", {"ends", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        // The page is built directly and never pushed onto the menu.
        const auto page = h.app->page_text("T", c.text);
        std::vector<std::string> rows;
        for (const qv::MenuItem& row : page->items) {
            EXPECT_EQ(row.kind, qv::MenuItem::Info);
            rows.push_back(row.label);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_TRUE(page->wide);
    }
}

TEST(TextPages, TheControlsReferenceListsEveryInput) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    size_t coin = 0;
    while (h.app->inputs[coin].id != "p2.coin") ++coin;
    // An input with no bindings is listed with "-" as its bindings.
    h.app->input.bindings[coin].clear();
    const auto page = h.app->page_reference();
    EXPECT_EQ(page->title, "CONTROLS REFERENCE");
    // Row i names input i, and game inputs come before the frontend's own, such as Quick save. Of
    // the three extra rows, the first is blank and the last is the pause hint.
    ASSERT_EQ(page->items.size(), h.app->inputs.size() + 3);
    // Each input row reads "name:  " followed by its bindings, separated by ", ".
    EXPECT_EQ(page->items[0].label, "P1 Up:  Key Up, D-Pad Up, L-Stick Up");
    EXPECT_EQ(page->items[coin].label, "P2 Insert Coin:  -");
    EXPECT_EQ(page->items[h.app->game_input_count].label, "Quick save:  Key F5");
    EXPECT_EQ(page->items[h.app->inputs.size()].label, "");
    EXPECT_EQ(page->items.back().label, "Controller pause menu: back+start.");
}

}  // namespace
