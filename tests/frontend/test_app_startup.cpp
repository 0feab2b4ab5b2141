// Start-up: the command line, the content search, the renderer fallbacks, a failed start-up, and
// shutdown's files.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_harness.h"
#include "env_value.h"
#include "romset_writer.h"
#include "synthetic_game.h"

namespace {

namespace fs = std::filesystem;
using qv::Frontend;

TEST(AppStartup, TheRomsetOnTheCommandLineOpensTheMainMenu) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    EXPECT_TRUE(h.app->content_loaded);
    EXPECT_EQ(h.app->content_path, h.romset);
    EXPECT_EQ(h.top_title(), "MAIN MENU");
    EXPECT_EQ(h.app->info.title, "Brakmor");

    // The game's 18 inputs, then the five frontend actions of player 1 bound to their keys.
    ASSERT_EQ(h.app->game_input_count, 18u);
    ASSERT_EQ(h.app->inputs.size(), 23u);
    const char* ids[] = {"fe.quicksave", "fe.quickload", "fe.screenshot", "fe.ffwd", "fe.rewind"};
    const SDL_Scancode keys[] = {SDL_SCANCODE_F5, SDL_SCANCODE_F8, SDL_SCANCODE_F12, SDL_SCANCODE_TAB,
                                 SDL_SCANCODE_BACKSPACE};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(h.app->inputs[18 + i].id, ids[i]);
        EXPECT_EQ(h.app->inputs[18 + i].player, 0);
        EXPECT_EQ(h.app->input.bindings[18 + i], (std::vector<qv::Binding>{{qv::Binding::Key, keys[i]}}));
    }
    // The embedded profile's theme; every feature of this game.
    EXPECT_EQ(h.app->ui_theme, "azure");
    EXPECT_TRUE(h.app->features.save_states && h.app->features.rewind && h.app->features.gadgets &&
                h.app->features.attract_preview && h.app->features.fast_forward);
}

TEST(AppStartup, WithoutContentTheGameFilesPageOpens) {
    AppHarness h;
    ASSERT_EQ(h.start({"--windowed"}), 0);
    EXPECT_EQ(h.app->mode, Frontend::NoContent);
    EXPECT_FALSE(h.app->content_loaded);
    EXPECT_EQ(h.top_title(), "GAME FILES NEEDED");
    h.pass(3);
    EXPECT_EQ(h.app->frame_count, 0u);  // nothing runs without a game
    // Back cannot leave the page.
    h.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(h.top_title(), "GAME FILES NEEDED");
}

TEST(AppStartup, TheLastCommandLinePathIsTheContentPath) {
    AppHarness h;
    ASSERT_EQ(h.start({h.data.path("other.zip"), "--no-such-option", h.romset}), 0);
    EXPECT_EQ(h.app->content_path, h.romset);
    EXPECT_TRUE(h.app->last_error.empty());
}

TEST(AppStartup, TheRememberedPathComesSecond) {
    AppHarness h;
    write_text(h.pref("settings.json"), "{\"content\": {\"path\": \"" + h.romset + "\"}}");
    ASSERT_EQ(h.start({h.data.path("gone")}), 0);
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    EXPECT_EQ(h.app->content_path, h.romset);
}

TEST(AppStartup, TheUsualFoldersAreSearchedInOrder) {
    AppHarness h;
    const std::string home = h.data.home();
    // ~/Downloads comes before ~/roms: its damaged archive is tried first and fails, then ~/roms loads.
    write_text(home + "/Downloads/brakmor.zip", "not a zip");
    const auto members = testsupport::romset_members(testsupport::make_rom_images(synthetic_game::content()));
    fs::create_directories(home + "/roms/brakmor");
    ASSERT_TRUE(testsupport::write_romset_zip(home + "/roms/brakmor/brakmor.zip", members));
    ASSERT_EQ(h.start({}), 0);
    EXPECT_EQ(h.app->mode, Frontend::MainMenu);
    EXPECT_EQ(h.app->content_path, home + "/roms/brakmor/brakmor.zip");
    // The load is remembered for the next start.
    EXPECT_EQ(h.app->settings.get_string("content.path", ""), h.app->content_path);
}

TEST(AppStartup, AFailedSearchLeavesTheLastErrorOnTheGameFilesPage) {
    AppHarness h;
    write_text(h.data.home() + "/Downloads/brakmor.zip", "not a zip");
    ASSERT_EQ(h.start({}), 0);
    EXPECT_EQ(h.app->mode, Frontend::NoContent);
    EXPECT_EQ(h.app->last_error.rfind("brakmor.zip: ", 0), 0u) << h.app->last_error;
}

// A renderer that is never made, and one made only without vsync and acceleration.
std::vector<uint32_t> renderer_flags_tried;
SDL_Renderer* no_renderer(SDL_Window*, int, uint32_t flags) {
    renderer_flags_tried.push_back(flags);
    SDL_SetError("no renderer today");
    return nullptr;
}
SDL_Renderer* plain_renderer_only(SDL_Window* window, int index, uint32_t flags) {
    renderer_flags_tried.push_back(flags);
    return flags == 0 ? SDL_CreateRenderer(window, index, 0) : nullptr;
}

TEST(AppStartup, TheRendererFallsBackThroughThreeFlagSets) {
    AppHarness h;
    renderer_flags_tried.clear();
    h.app->hooks.create_renderer = plain_renderer_only;
    ASSERT_EQ(h.start_with_romset(), 0);
    EXPECT_EQ(renderer_flags_tried, (std::vector<uint32_t>{14, 8, 0}));
    EXPECT_NE(h.app->renderer, nullptr);
}

TEST(AppStartup, AFailedStartUpClosesEverythingAndShutsSdlDown) {
    AppHarness h;
    renderer_flags_tried.clear();
    h.app->hooks.create_renderer = no_renderer;
    EXPECT_EQ(h.start_with_romset(), 1);
    EXPECT_EQ(renderer_flags_tried.size(), 3u);
    ASSERT_EQ(h.message_boxes.size(), 1u);
    EXPECT_EQ(h.message_boxes[0], "Brakmor: no renderer today");
    // Neither the window nor SDL is left running.
    EXPECT_EQ(h.app->window, nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST(AppStartup, DroppedTextIsSwitchedOff) {
    // Each drop-text event carries heap text; the player has no use for it.
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    EXPECT_EQ(SDL_EventState(SDL_DROPTEXT, SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(SDL_EventState(SDL_DROPFILE, SDL_QUERY), SDL_ENABLE);
}

TEST(AppStartup, CommandLineAndHandheldWindowModes) {
    struct Case {
        const char* steam_deck;
        bool saved_fullscreen;  // settings.json holds display.fullscreen = false
        std::vector<std::string> args;
        bool fullscreen;
    };
    const Case cases[] = {
        {nullptr, false, {}, false},
        {nullptr, false, {"--fullscreen"}, true},
        {"1", false, {}, true},               // a handheld starts fullscreen
        {"1", false, {"--windowed"}, false},  // unless a window is asked for
        {"1", true, {}, false},               // or the user has chosen
        {"1", true, {"--fullscreen"}, true},  // the command line wins over the saved choice
        {"0", false, {}, false},
    };
    for (const Case& c : cases) {
        EnvValue deck("SteamDeck", c.steam_deck);
        EnvValue gamescope("GAMESCOPE_WAYLAND_DISPLAY", nullptr);
        EnvValue gamepad_ui("SteamGamepadUI", nullptr);
        AppHarness h;
        if (c.saved_fullscreen) write_text(h.pref("settings.json"), R"({"display": {"fullscreen": false}})");
        std::vector<std::string> args = c.args;
        args.push_back(h.romset);
        ASSERT_EQ(h.start(args), 0);
        EXPECT_EQ(h.app->presenter.fullscreen, c.fullscreen)
            << (c.steam_deck ? c.steam_deck : "-") << " " << c.saved_fullscreen << " " << c.args.size();
        EXPECT_EQ((SDL_GetWindowFlags(h.app->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                      SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.fullscreen);
    }
}

TEST(AppStartup, ShutdownSavesTheSettingsAndTheEeprom) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass(10);
    h.stop();
    EXPECT_TRUE(h.exists("settings.json"));
    EXPECT_TRUE(h.exists("brakmor.nv"));
    EXPECT_FALSE(h.exists("saves/slot_auto.qvs"));  // quitting from the main menu keeps no game
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
