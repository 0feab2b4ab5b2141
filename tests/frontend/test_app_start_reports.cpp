// What start-up tells the user, and what it keeps of theirs: no display to show the window on, a
// romset named on the command line that did not load, settings that could not be read, and a renderer
// without render targets, which must not change the display settings the user chose.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app_harness.h"
#include "env_value.h"
#include "romset_writer.h"
#include "settings/json.h"
#include "synthetic_game.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;
using qv::Frontend;

std::vector<std::string> notification_texts(const AppHarness& h, bool error) {
    std::vector<std::string> texts;
    for (const qv::Notification& n : h.app->notifications)
        if (n.error == error) texts.push_back(n.text);
    return texts;
}

std::vector<testsupport::RomMember> good_members() {
    return testsupport::romset_members(testsupport::make_rom_images(synthetic_game::content()));
}

const char* const NO_DISPLAY =
    "no display found (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER to choose a video driver)";

// The real player started as a user starts it, with these environment changes (for `env`), in the
// harness's data folder. When it is still running once its data folder exists, it is asked to quit as
// the system asks (SIGTERM). Its exit code and what it wrote on stderr. A sanitizer build does not
// check it for leaks: the system's graphics libraries behind the offscreen driver keep memory to the
// end, and leaks of our own code are the in-process tests' to find.
std::pair<int, std::string> run_player(const AppHarness& h, const std::string& environment) {
    const std::string err = h.data.path("stderr.txt"), script = h.data.path("run.sh");
    write_text(script, "data='" + h.pref() + "'\n" + "env " + environment +
                           " ASAN_OPTIONS=detect_leaks=0 '" PLAYER "' 2>'" + err + "' & pid=$!\n" +
                           R"(for i in $(seq 300); do
                                kill -0 $pid 2>/dev/null && [ ! -d "$data" ] || break; sleep 0.1
                              done
                              sleep 0.5; kill -TERM $pid 2>/dev/null; wait $pid)");
    const int status = std::system(("bash '" + script + "'").c_str());
    std::ostringstream text;
    text << std::ifstream(err).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(StartReports, WithoutADisplayThePlayerStopsAndSaysSo) {
    const std::string message = std::string("brakmor: ") + NO_DISPLAY + "\n";
    const struct {
        const char* environment;
        bool starts;
    } cases[] = {
        // As over ssh without forwarding: SDL falls back to a driver that shows nothing.
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", false},
        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", true},
        {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11,Offscreen", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        AppHarness h;
        const auto [code, err] = run_player(h, c.environment);
        EXPECT_EQ(code, c.starts ? 0 : 1);
        EXPECT_EQ(err.find(message) != std::string::npos, !c.starts) << err;
        // A player that started quits as asked and saves its settings.
        EXPECT_EQ(h.exists("settings.json"), c.starts);
    }
    // The error box of a failed start-up, as far as it can be shown.
    EnvValue no_driver("SDL_VIDEODRIVER", nullptr), no_x("DISPLAY", nullptr),
        no_wayland("WAYLAND_DISPLAY", nullptr);
    AppHarness h;
    EXPECT_EQ(h.start_with_romset(), 1);
    EXPECT_EQ(h.message_boxes, std::vector<std::string>{std::string("Brakmor: ") + NO_DISPLAY});
}

TEST(StartReports, ARomsetOnTheCommandLineThatDoesNotLoadIsReported) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string& path)> make;  // leaves nothing at the path when empty
    };
    const Case cases[] = {
        {"a path that does not exist", "gone.zip", {}},
        {"not a zip", "broken.zip", [](const std::string& path) { write_text(path, "not a zip"); }},
        {"a member missing", "broken.zip",
         [](const std::string& path) {
             auto members = good_members();
             members.pop_back();
             testsupport::write_romset_zip(path, members);
         }},
        {"a member corrupted", "broken.zip",
         [](const std::string& path) {
             auto members = good_members();
             members[0].data[100] ^= 0x5A;
             testsupport::write_romset_zip(path, members);
         }},
        {"the archive cut short", "broken.zip",
         [](const std::string& path) {
             testsupport::write_romset_zip(path, good_members());
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
    };
    for (const Case& c : cases) {
        // Whether or not the remembered romset then loads, the named file's fault is told once.
        for (const bool remembered : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (remembered ? ", a romset remembered" : ", nothing else"));
            AppHarness h;
            const std::string path = h.data.path(c.name);
            if (c.make) c.make(path);
            if (remembered)
                write_text(h.pref("settings.json"), "{\"content\": {\"path\": \"" + h.romset + "\"}}");
            std::string message;
            if (c.make) {
                EXPECT_FALSE(h.app->adapter->load_content(path, message));
            }

            ASSERT_EQ(h.start({path}), 0);
            h.pass();
            EXPECT_EQ(h.app->mode, remembered ? Frontend::MainMenu : Frontend::NoContent);
            const std::string told = c.make ? "Could not load " + std::string(c.name) + ": " + message
                                            : "Not found: " + std::string(c.name);
            EXPECT_EQ(notification_texts(h, true), std::vector<std::string>{told});
            EXPECT_TRUE(notification_texts(h, false).empty());
            // Without other content, the game-files page keeps it as the last error.
            const std::string kept = c.make ? std::string(c.name) + ": " + message : "Not found: " + path;
            EXPECT_EQ(h.app->last_error, remembered ? "" : kept);
        }
    }
}

TEST(StartReports, ARomsetThatLoadsIsNotReported) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    EXPECT_TRUE(h.app->notifications.empty());
}

TEST(StartReports, SettingsThatCannotBeReadAreReportedOnce) {
    struct Case {
        const char* what;
        const char* text;  // settings.json, or null for none
        bool told;
    };
    const Case cases[] = {
        {"damaged JSON", "{\"display\": {\"filter\": \"linear\",", true},
        {"an array", "[1, 2]", true},
        {"a good file", "{\"display\": {\"filter\": \"linear\"}}", false},
        {"an empty file", "", false},
        {"no file", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        if (c.text) write_text(h.pref("settings.json"), c.text);
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
        const std::vector<std::string> told = {
            "Settings could not be read; defaults are in use (the old file is kept as settings.json.bad)."};
        EXPECT_EQ(notification_texts(h, true), c.told ? told : std::vector<std::string>{});
        EXPECT_EQ(h.exists("settings.json.bad"), c.told);
    }
}

// The renderer's own description with or without render targets.
int without_render_targets(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    const int result = SDL_GetRendererInfo(renderer, info);
    info->flags &= ~uint32_t(SDL_RENDERER_TARGETTEXTURE);
    return result;
}

TEST(StartReports, ARendererWithoutRenderTargetsKeepsTheDisplaySettings) {
    for (const bool targets : {false, true}) {
        // Saved at shutdown, and also after the settings were read again (as a reset of the controls does).
        for (const bool reread : {false, true}) {
            SCOPED_TRACE(std::string(targets ? "with" : "without") + " render targets" +
                         (reread ? ", settings read again" : ""));
            AppHarness h;
            write_text(h.pref("settings.json"), R"({"display": {"crt": true, "filter": "sharp"}})");
            if (!targets) h.app->hooks.renderer_info = without_render_targets;
            ASSERT_EQ(h.start_with_romset(), 0);
            h.pass(10);  // the attract preview is drawn
            // Drawn without the passes that need render targets, and without the CRT row to switch.
            EXPECT_EQ(h.app->presenter.crt_target != nullptr, targets);
            EXPECT_EQ(h.app->presenter.sharp_target != nullptr, targets);
            bool crt_row = false;
            const std::unique_ptr<qv::Page> display = h.app->page_display();
            for (const qv::MenuItem& row : display->items)
                if (row.label == "CRT Effects") crt_row = row.is_visible();
            EXPECT_EQ(crt_row, targets);
            if (reread) h.app->reset_controls();
            h.stop();

            std::vector<uint8_t> bytes;
            ASSERT_TRUE(qv::read_file(h.pref("settings.json"), bytes));
            const qv::Json saved = qv::parse_json(bytes);
            EXPECT_EQ(saved["display"]["crt"], true);
            EXPECT_EQ(saved["display"]["filter"], "sharp");
        }
    }
}

}  // namespace
