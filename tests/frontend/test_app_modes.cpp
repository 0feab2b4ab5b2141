// The play modes and their transitions, driven by keys, a controller, the window and the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app_harness.h"

namespace {

using qv::Frontend;

struct AppModes : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
    }
    // "Start Game" is the main menu's first row.
    void start_game() {
        ASSERT_EQ(h.app->mode, Frontend::MainMenu);
        h.tap(SDL_SCANCODE_RETURN);
        ASSERT_EQ(h.app->mode, Frontend::Playing);
    }
    AppHarness h;
};

TEST_F(AppModes, TheAttractPreviewRunsBehindTheMainMenu) {
    const uint64_t before = h.app->frame_count;
    h.pass(5);
    EXPECT_EQ(h.app->frame_count, before + 5);
    EXPECT_EQ(h.app->frame_inputs, std::vector<uint8_t>(18, 0));  // the preview gets no input
    EXPECT_GT(h.app->presenter.frame_w, 0);
}

TEST_F(AppModes, AGameStartsFromFrameZeroAndPlayTimeFollowsItsFrames) {
    h.pass(20);
    start_game();
    EXPECT_EQ(h.app->frame_count, 2u);  // start_game counts from 0; one frame in each pass of the tap
    EXPECT_TRUE(h.app->menu.pages.empty());
    h.pass(59);
    EXPECT_NEAR(h.app->playtime, 61 * h.period_seconds(), 1e-9);
}

// Each way of pausing opens the pause menu and saves the EEPROM; what paused is not also a menu event
// (Esc or the combination's START would close the new menu at once), and the picture stands still
// until Esc at the menu's root resumes.
TEST_F(AppModes, EveryPauseTriggerPausesAndStaysPaused) {
    VirtualPad& pad = h.pad();
    const auto combination = [&](bool down) {
        pad.button(SDL_CONTROLLER_BUTTON_BACK, down);
        pad.button(SDL_CONTROLLER_BUTTON_START, down);  // START also makes a Menu event
    };
    const struct {
        const char* what;
        std::function<void(bool down)> press;
        bool pause_on_focus_loss;
        bool pauses;
    } cases[] = {
        {"Esc", [&](bool down) { h.key(SDL_SCANCODE_ESCAPE, down); }, true, true},
        {"Pause", [&](bool down) { h.key(SDL_SCANCODE_PAUSE, down); }, true, true},
        {"the controller's menu combination", combination, true, true},
        {"losing the focus",
         [&](bool down) {
             if (down) h.push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
         },
         true, true},
        {"losing the focus, not asked to pause then",
         [&](bool down) {
             if (down) h.push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
         },
         false, false},
    };
    start_game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.app->pause_on_focus_loss = c.pause_on_focus_loss;
        std::filesystem::remove(h.pref("brakmor.nv"));
        c.press(true);
        h.pass();
        c.press(false);
        h.pass();
        if (!c.pauses) {
            EXPECT_EQ(h.app->mode, Frontend::Playing);
            continue;
        }
        EXPECT_EQ(h.app->mode, Frontend::Paused);
        EXPECT_EQ(h.top_title(), "PAUSED");
        EXPECT_TRUE(h.exists("brakmor.nv"));
        const uint64_t paused_at = h.app->frame_count;
        h.pass(5);
        EXPECT_EQ(h.app->frame_count, paused_at);
        h.tap(SDL_SCANCODE_ESCAPE);  // Menu at the pause menu's root resumes
        EXPECT_EQ(h.app->mode, Frontend::Playing);
        EXPECT_TRUE(h.app->menu.pages.empty());
    }
}

TEST_F(AppModes, ControllerButtonsStartTheGame) {
    VirtualPad& pad = h.pad();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    h.pass();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    h.pass();
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    EXPECT_TRUE(h.app->input.last_from_pad);
}

TEST_F(AppModes, AButtonPressedJustBeforeEscDoesNotChooseInThePauseMenu) {
    start_game();
    h.key(SDL_SCANCODE_Z, true);  // Accept to the menus, a shot to the game
    h.key(SDL_SCANCODE_ESCAPE, true);
    h.pass();
    EXPECT_EQ(h.app->mode, Frontend::Paused);  // not resumed by "Resume Game"
    h.key(SDL_SCANCODE_Z, false);
    h.key(SDL_SCANCODE_ESCAPE, false);
}

TEST_F(AppModes, TheGameReceivesTheBoundInputs) {
    start_game();
    // The default preset binds player 1's first button to Left Ctrl or Z; use the binding itself.
    const qv::Binding shot = h.app->input.bindings[4].front();
    ASSERT_EQ(shot.kind, qv::Binding::Key);
    h.key(SDL_Scancode(shot.code), true);
    h.pass();
    EXPECT_EQ(h.app->frame_inputs.size(), 18u);
    EXPECT_EQ(h.app->frame_inputs[4], 1);
    h.key(SDL_Scancode(shot.code), false);
    h.pass();
    EXPECT_EQ(h.app->frame_inputs[4], 0);
}

// The key or button that resumes play from the pause menu may be bound to the game too (Z and the
// pad's A are Accept and a shot, the pad's B is Back and the other shot): the game sees nothing of
// that press while it is held, and the next press of it as usual.
TEST_F(AppModes, TheInputThatResumesPlayIsNotTheGamesWhileHeld) {
    VirtualPad& pad = h.pad();
    const struct {
        const char* what;
        std::function<void(bool down)> press;
        const char* input;  // the game input it is bound to
    } cases[] = {
        {"Z on \"Resume Game\"", [&](bool down) { h.key(SDL_SCANCODE_Z, down); }, "p1.a"},
        {"the pad's A on \"Resume Game\"", [&](bool down) { pad.button(SDL_CONTROLLER_BUTTON_A, down); },
         "p1.a"},
        {"the pad's B at the pause menu's root",
         [&](bool down) { pad.button(SDL_CONTROLLER_BUTTON_B, down); }, "p1.b"},
    };
    start_game();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t input = input_index(*h.app, c.input);
        ASSERT_LT(input, h.app->game_input_count);
        h.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(h.top_title(), "PAUSED");
        c.press(true);
        h.pass();
        EXPECT_EQ(h.app->mode, Frontend::Playing);
        const uint64_t resumed_at = h.app->frame_count;
        h.pass(5);
        EXPECT_GT(h.app->frame_count, resumed_at);
        EXPECT_EQ(h.app->frame_inputs, std::vector<uint8_t>(h.app->game_input_count, 0));
        c.press(false);
        h.pass();
        c.press(true);
        h.pass();
        EXPECT_EQ(h.app->frame_inputs[input], 1);
        c.press(false);
        h.pass();
    }
}

TEST_F(AppModes, ReturnToMainMenuKeepsCountersAndWritesTheAutomaticSlot) {
    start_game();
    h.pass(30);
    h.tap(SDL_SCANCODE_ESCAPE);
    const uint64_t frames = h.app->frame_count;
    const double playtime = h.app->playtime;
    h.app->return_to_main_menu();
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    EXPECT_EQ(h.top_title(), "MAIN MENU");
    EXPECT_EQ(h.app->frame_count, frames);
    EXPECT_EQ(h.app->playtime, playtime);
    EXPECT_TRUE(h.exists("saves/slot_auto.qvs"));
    // "Continue" is offered now and picks the game up again with its play time.
    h.app->load_slot("auto");
    EXPECT_EQ(h.app->mode, Frontend::Playing);
    EXPECT_EQ(h.app->playtime, playtime);
}

TEST_F(AppModes, QuittingWhilePlayingWritesTheAutomaticSlot) {
    start_game();
    h.pass(10);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    h.push(quit);
    h.pass();
    EXPECT_FALSE(h.app->running);
    EXPECT_TRUE(h.exists("saves/slot_auto.qvs"));
}

TEST_F(AppModes, QuittingFromTheMainMenuAsksFirstAndWritesNoSlot) {
    h.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(h.app->dialog.open);
    EXPECT_EQ(h.app->dialog.title, "Exit");
    EXPECT_EQ(h.app->dialog.buttons, (std::vector<std::string>{"Quit", "Cancel"}));
    h.tap(SDL_SCANCODE_LEFT);  // to "Quit"
    h.tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(h.app->running);
    EXPECT_FALSE(h.exists("saves/slot_auto.qvs"));
}

TEST_F(AppModes, StartGameClearsEveryPage) {
    start_game();
    h.tap(SDL_SCANCODE_ESCAPE);
    h.app->menu.push(h.app->page_gadgets());
    ASSERT_EQ(h.app->menu.pages.size(), 2u);
    h.app->start_game();
    EXPECT_TRUE(h.app->menu.pages.empty());
    EXPECT_EQ(h.app->frame_count, 0u);
    EXPECT_EQ(h.app->playtime, 0.0);
}

TEST_F(AppModes, AGameWithoutAPauseMenuStaysInPlay) {
    h.app->game_features.pause_menu = false;
    start_game();
    h.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(h.app->mode, Frontend::Playing);
}

}  // namespace
