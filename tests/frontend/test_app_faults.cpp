// Dropped files, the gadget arranging mode and the automatic slot, and the EEPROM around a content
// change.
#include <gtest/gtest.h>

#include <functional>

#include "app_harness.h"
#include "util/files.h"

namespace {

using qv::Frontend;

struct AppFaults : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
    }
    bool notified(const std::string& text) {
        for (const qv::Notification& n : h.app->notifications)
            if (n.text == text) return true;
        return false;
    }
    AppHarness h;
};

TEST_F(AppFaults, ADroppedFileLoadsInTheMainMenu) {
    h.push_drop(h.romset);
    h.pass();
    EXPECT_TRUE(notified("Loaded romset"));
    EXPECT_EQ(h.top_title(), "MAIN MENU");
    h.push_drop(h.data.path("nothing-here.zip"));
    h.pass();
    ASSERT_TRUE(h.app->dialog.open);
    EXPECT_EQ(h.app->dialog.title, "Could not load");
    EXPECT_EQ(h.app->dialog.message.rfind("nothing-here.zip: ", 0), 0u) << h.app->dialog.message;
}

TEST_F(AppFaults, ADroppedFileSavesTheRunningGamesEepromFirst) {
    h.pass(30);
    ASSERT_FALSE(h.exists("brakmor.nv"));
    h.push_drop(h.romset);
    h.pass();
    EXPECT_TRUE(h.exists("brakmor.nv"));
}

// A drop would replace the game, or the menu a question or a capture belongs to: it is ignored.
TEST(AppDrops, ADropIsIgnoredWhileAGameOrAQuestionOrACaptureIsOn) {
    const struct {
        const char* what;
        std::function<void(AppHarness&)> set_up;
    } cases[] = {
        {"a question", [](AppHarness& h) { h.tap(SDL_SCANCODE_ESCAPE); }},  // the main menu's "Exit"
        {"a binding capture", [](AppHarness& h) { h.app->input.start_capture(); }},
        {"play", [](AppHarness& h) { h.tap(SDL_SCANCODE_RETURN); }},
        {"the pause menu",
         [](AppHarness& h) {
             h.tap(SDL_SCANCODE_RETURN);
             h.tap(SDL_SCANCODE_ESCAPE);
         }},
        {"arranging gadgets from the pause menu",
         [](AppHarness& h) {
             h.tap(SDL_SCANCODE_RETURN);
             h.tap(SDL_SCANCODE_ESCAPE);
             h.app->enter_arrange_mode();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
        c.set_up(h);
        const Frontend::Mode mode = h.app->mode;
        const qv::Page* top = h.app->menu.top();
        const bool question = h.app->dialog.open;
        h.push_drop(h.romset);
        h.pass();
        EXPECT_EQ(h.app->mode, mode);
        EXPECT_EQ(h.app->menu.top(), top);  // no new main menu
        EXPECT_EQ(h.app->dialog.open, question);
        EXPECT_TRUE(h.app->notifications.empty());
    }
}

TEST_F(AppFaults, ArrangingFromTheMainMenuReturnsThereAndKeepsTheContinueSave) {
    // A real game first, left through the pause menu: its automatic slot is the Continue save.
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(20);
    h.tap(SDL_SCANCODE_ESCAPE);
    h.app->return_to_main_menu();
    std::vector<uint8_t> before;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_auto.qvs"), before));

    h.pass(20);  // the attract preview runs
    h.app->menu.push(h.app->page_gadgets());
    h.app->enter_arrange_mode();
    EXPECT_EQ(h.app->mode, Frontend::ArrangeGadgets);
    EXPECT_TRUE(h.app->menu.pages.empty());
    h.tap(SDL_SCANCODE_ESCAPE);  // done arranging
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    ASSERT_EQ(h.app->menu.pages.size(), 2u);
    EXPECT_EQ(h.app->menu.pages[0]->title, "MAIN MENU");
    EXPECT_EQ(h.top_title(), "GADGETS");

    // Quitting now leaves the Continue save as the game left it.
    h.app->request_quit();
    std::vector<uint8_t> after;
    ASSERT_TRUE(qv::read_file(h.pref("saves/slot_auto.qvs"), after));
    EXPECT_TRUE(after == before);  // a save of the preview would hold its later state
}

TEST_F(AppFaults, ArrangingFromThePauseMenuReturnsToIt) {
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(5);
    h.tap(SDL_SCANCODE_ESCAPE);
    h.app->menu.push(h.app->page_gadgets());
    h.app->enter_arrange_mode();
    const double x = h.app->gadgets.list[0].x;
    h.tap(SDL_SCANCODE_RIGHT);
    EXPECT_NEAR(h.app->gadgets.list[0].x, x + 0.006, 1e-9);
    h.tap(SDL_SCANCODE_E);  // next gadget
    EXPECT_EQ(h.app->arrange_index, 1);
    h.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(h.app->mode, Frontend::Paused);
    ASSERT_EQ(h.app->menu.pages.size(), 2u);
    EXPECT_EQ(h.app->menu.pages[0]->title, "PAUSED");
    EXPECT_EQ(h.top_title(), "GADGETS");
    // The layout was saved.
    EXPECT_NEAR(h.app->settings.user["gadgets"]["items"][h.app->gadgets.list[0].id]["x"].get<double>(),
                x + 0.006, 1e-9);
    h.app->request_quit();  // a game is in progress: its automatic slot is written
    EXPECT_TRUE(h.exists("saves/slot_auto.qvs"));
}

TEST_F(AppFaults, ArrangingWithoutGadgetsReturnsWhereItStarted) {
    h.pass(10);  // attract frames
    h.app->gadgets.list.clear();
    h.app->enter_arrange_mode();
    h.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);  // not a pause menu over the attract preview
    EXPECT_EQ(h.top_title(), "MAIN MENU");
}

TEST_F(AppFaults, TheAttractPreviewIsNeverSavedAsTheAutomaticSlot) {
    // Returning to the main menu and loading other content both end the game; what runs after
    // them is the preview, which no quit may save.
    h.tap(SDL_SCANCODE_RETURN);
    h.pass(5);
    h.tap(SDL_SCANCODE_ESCAPE);
    h.app->autosave = false;
    h.app->return_to_main_menu();
    h.app->autosave = true;
    h.pass(5);
    h.app->request_quit();
    EXPECT_FALSE(h.exists("saves/slot_auto.qvs"));
}

}  // namespace
