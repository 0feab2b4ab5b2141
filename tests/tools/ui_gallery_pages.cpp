// The menu pages as the player shows them: the whole application on SDL's dummy video driver and the
// software renderer with the synthetic game's romset and a scratch data folder, each page drawn by the
// real screen composition and written as a PNG file (part of ui_gallery).
#include "ui_gallery_pages.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "app/frontend.h"
#include "embedded_assets.h"
#include "synthetic_game.h"
#include "presenter/crt_presets.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/png_writer.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 800;

// A clock that moves only when the loop sleeps, so every pass is one frame period and the gallery is
// quick and the same every time.
struct StepClock {
    static inline uint64_t now = 1000000000000ull;
    static uint64_t counter() { return now; }
    static uint64_t frequency() { return 1000000000ull; }
    static uint64_t ticks_ms() { return now / 1000000; }
    static void sleep_ms(uint32_t ms) { now += uint64_t(ms) * 1000000; }
};

class Gallery {
public:
    explicit Gallery(std::string folder) : folder(std::move(folder)) {}

    // A fresh application, started with the arguments; false when it cannot start.
    bool start(const std::vector<std::string>& args) {
        stop();
        auto adapter = std::make_unique<BrakmorAdapter>();
        adapter->build_inputs();
        app = std::make_unique<qv::Frontend>();
        app->adapter = std::move(adapter);
        app->app = {assets::profile_text(), "0.1.0"};
        app->hooks.counter = StepClock::counter;
        app->hooks.frequency = StepClock::frequency;
        app->hooks.ticks_ms = StepClock::ticks_ms;
        app->hooks.sleep_ms = StepClock::sleep_ms;
        std::vector<std::string> words = {"ui_gallery", "--windowed"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        if (app->init(int(argv.size()), argv.data()) != 0) return false;
        SDL_SetWindowSize(app->window, WIDTH, HEIGHT);
        app->begin_loop();
        started = true;
        pass(2);
        return true;
    }
    void stop() {
        if (started) app->shutdown();
        started = false;
        app.reset();
    }
    void pass(int count) {
        for (int i = 0; i < count; ++i) app->loop_pass();
    }
    // Lets the page slide in and its highlight settle, then writes the screen.
    bool shot(const std::string& name) {
        pass(20);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(app->renderer, &w, &h);
        std::vector<uint32_t> pixels(size_t(w) * h);
        if (SDL_RenderReadPixels(app->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
            return false;
        const std::string path = qv::path_join(folder, name + ".png");
        if (!qv::save_png(path, pixels.data(), w, h, w)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
    // A page pushed over the menu, written, and popped again; `select` names a row to select first.
    bool page(const std::string& name, std::function<std::unique_ptr<qv::Page>()> build,
              const std::string& select = "") {
        std::unique_ptr<qv::Page> built = build();
        for (size_t i = 0; i < built->items.size(); ++i)
            if (built->items[i].label == select) built->selected = int(i);
        app->menu.push(std::move(built));
        const bool ok = shot(name);
        app->menu.pop();
        return ok;
    }

    std::unique_ptr<qv::Frontend> app;

private:
    std::string folder;
    bool started = false;
};

}  // namespace

bool write_page_gallery(const std::string& folder) {
    // Everything the application writes goes into a scratch data folder.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "brakmor_ui_gallery";
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    std::filesystem::create_directories(scratch / "home" / "Downloads", error);
    std::filesystem::create_directories(scratch / "empty", error);
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    const std::string romset = (scratch / "home" / "Downloads" / "brakmor").string();
    if (!synthetic_game::write_romset(romset)) return false;
    // A file the game-files page reports as the last error, and one more file for the browser to list.
    const std::string broken = (scratch / "empty" / "brakmor.zip").string();
    const std::string junk(70000, 'x');
    qv::write_file_atomic(broken, junk.data(), junk.size());
    qv::write_file_atomic((scratch / "home" / "Downloads" / "brakmor_old.zip").string(), junk.data(),
                          junk.size());

    Gallery g(folder);
    bool ok = true;
    // No content found: the game-files page, after a file that is no romset.
    setenv("HOME", (scratch / "empty").c_str(), 1);
    if (!g.start({broken})) return false;
    ok &= g.shot("page_game_files");
    g.stop();
    setenv("HOME", (scratch / "home").c_str(), 1);

    if (!g.start({romset})) return false;
    qv::Frontend& app = *g.app;
    g.pass(200);  // the attract preview runs behind the main menu
    ok &= g.shot("page_main");
    ok &= g.page("page_extras", [&] { return app.page_extras(); });
    ok &= g.page("page_licences", [&] { return app.page_licences(); });
    ok &= g.page("page_about", [&] { return app.page_about(); });
    ok &= g.page("page_display", [&] { return app.page_display(); });
    ok &= g.page("page_crt", [&] { return app.page_crt(); });
    qv::apply_crt_preset(app.presenter, qv::crt_presets()[1]);  // the preview shows the effects
    ok &= g.page(
        "page_crt_consumer_tv", [&] { return app.page_crt(); }, "Preset: Consumer TV");
    app.presenter.crt = false;
    ok &= g.page("page_audio", [&] { return app.page_audio(); });
    ok &= g.page("page_gameplay", [&] { return app.page_gameplay(); });
    ok &= g.page("page_controls", [&] { return app.page_controls(); });
    ok &= g.page("page_bindings_p1", [&] { return app.page_bindings(0, false); });
    ok &= g.page("page_hotkeys", [&] { return app.page_bindings(0, true); });
    ok &= g.page("page_reference", [&] { return app.page_reference(); });
    ok &= g.page("page_gadgets", [&] { return app.page_gadgets(); });
    ok &= g.page("page_browser", [&] {
        return app.page_browser(qv::path_parent(app.content_path), app.content_spec.extensions,
                                "SELECT GAME FILE", [](const std::string&) {});
    });

    // A game with saves in three slots, then the pause menu and its slots pages.
    app.start_game();
    for (const char* slot : {"quick", "1", "3"}) {
        g.pass(240);
        app.save_slot(slot);
    }
    g.pass(60);
    app.open_pause_menu();
    ok &= g.shot("page_pause");
    ok &= g.page("page_slots_load", [&] { return app.page_slots(false); });
    // As a controller player sees it, with a damaged save among the others.
    const std::string slot_3 = app.states.slot_path("3");
    std::filesystem::resize_file(slot_3, std::filesystem::file_size(slot_3) / 2, error);
    app.input.last_from_pad = true;
    ok &= g.page(
        "page_slots_load_pad", [&] { return app.page_slots(false); }, "Slot 3");
    app.input.last_from_pad = false;
    ok &= g.page(
        "page_slots_save", [&] { return app.page_slots(true); }, "Slot 2");
    g.stop();
    return ok;
}
