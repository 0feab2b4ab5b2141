// The whole player in this process, as fast as it runs: the synthetic game played through the
// application's own loop (events, input, the adapter, picture upload, sound, gadgets, the screen and
// presenting) on SDL's dummy drivers and software renderer, in the default 1280 x 800 window with
// vsync off and no pacing. Prints frames per second, the multiple of real time and how a frame splits
// between the adapter, the frontend's own work and SDL's presenting; first with the CRT effects off,
// then through each CRT preset.
//   app_bench [frames]   (default 3000 of play, after 200 that are not measured)
//
// The adapter is timed by a wrapper around it; presenting by wrapping SDL_RenderPresent in the link
// (see CMakeLists.txt); the frontend's share is the rest of each loop pass.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "adapter/brakmor_adapter.h"
#include "app/frontend.h"
#include "embedded_assets.h"
#include "presenter/crt_presets.h"
#include "scratch_dir.h"
#include "synthetic_game.h"
#include "util/files.h"

namespace {

using Clock = std::chrono::steady_clock;

double adapter_seconds;
double present_seconds;

template <typename Call> auto timed(double& total, Call call) {
    const Clock::time_point start = Clock::now();
    struct Add {
        double& total;
        Clock::time_point start;
        ~Add() { total += std::chrono::duration<double>(Clock::now() - start).count(); }
    } add{total, start};
    return call();
}

// The game, with the time of each of its operations counted.
class TimedAdapter final : public qv::GameAdapter {
public:
    TimedAdapter() { game.build_inputs(); }
    qv::GameInfo info() const override { return game.info(); }
    qv::GameFeatures features() const override { return game.features(); }
    qv::ContentSpec content_spec() const override { return game.content_spec(); }
    const std::vector<qv::InputDescriptor>& inputs() const override { return game.inputs(); }
    bool load_content(const std::string& path, std::string& error) override {
        return game.load_content(path, error);
    }
    void reset() override { game.reset(); }
    void run_frame(const std::vector<uint8_t>& pressed) override {
        timed(adapter_seconds, [&] { game.run_frame(pressed); });
    }
    qv::VideoFrame video_frame() const override { return game.video_frame(); }
    int64_t audio_samples(int16_t* out, int max_frames) override {
        return timed(adapter_seconds, [&] { return game.audio_samples(out, max_frames); });
    }
    void load_nvram(const std::string& dir) override { game.load_nvram(dir); }
    void save_nvram(const std::string& dir) override { game.save_nvram(dir); }
    bool gadget_value(const std::string& id, qv::GadgetValue& out) override {
        return timed(adapter_seconds, [&] { return game.gadget_value(id, out); });
    }

private:
    BrakmorAdapter game;
};

// One frame period per loop pass: the clock moves on by a period whenever it is read at the start
// of a pass, and the loop's sleep returns at once.
uint64_t fake_now = 1000000000;
uint64_t fake_counter() { return fake_now; }
uint64_t fake_frequency() { return 1000000000; }
uint64_t fake_ticks() { return fake_now / 1000000; }
void no_sleep(uint32_t) {}

// A player: a coin and the start button, then steering and shooting.
uint8_t keys[SDL_NUM_SCANCODES];
const uint8_t* scripted_keys(int* count) {
    if (count) *count = SDL_NUM_SCANCODES;
    return keys;
}
void script(uint64_t frame) {
    keys[SDL_SCANCODE_5] = frame >= 30 && frame < 36;
    keys[SDL_SCANCODE_1] = frame >= 90 && frame < 96;
    keys[SDL_SCANCODE_Z] = frame % 40 < 20;
    keys[SDL_SCANCODE_LEFT] = frame / 50 % 2 == 0;
    keys[SDL_SCANCODE_RIGHT] = frame / 50 % 2 == 1;
}

struct Result {
    double seconds, adapter, present;
};

Result run(qv::Frontend& app, int frames, double period_ns) {
    adapter_seconds = present_seconds = 0;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        script(app.frame_count);
        fake_now += uint64_t(period_ns);
        app.loop_pass();
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(), adapter_seconds, present_seconds};
}

void report(const char* name, const Result& r, int frames, double fps) {
    const double per_frame = r.seconds / frames * 1000.0;
    const double adapter = r.adapter / frames * 1000.0, present = r.present / frames * 1000.0;
    const double own = per_frame - adapter - present;
    std::printf(
        "%-22s %7.1f frames/s = %5.2f x real time   adapter %.2f ms (%2.0f%%)   frontend %.2f ms (%2.0f%%)"
        "   presenting %.2f ms (%2.0f%%)\n",
        name, frames / r.seconds, frames / r.seconds / fps, adapter, 100 * adapter / per_frame, own,
        100 * own / per_frame, present, 100 * present / per_frame);
}

}  // namespace

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    timed(present_seconds, [&] { __real_SDL_RenderPresent(renderer); });
}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: app_bench [frames]\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testsupport::ScratchDir scratch;
    setenv("HOME", (scratch / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    const std::string romset = (scratch / "romset").string();
    if (!synthetic_game::write_romset(romset)) return 1;
    const std::string settings_dir = (scratch / "data" / "Marquetide" / "brakmor").string();
    std::filesystem::create_directories(settings_dir);
    const std::string settings = R"({"display": {"vsync": false}})";
    qv::write_file_atomic(settings_dir + "/settings.json", settings.data(), settings.size());

    qv::Frontend app;
    app.adapter = std::make_unique<TimedAdapter>();
    app.app = {assets::profile_text(), "0.1.0"};
    app.hooks.counter = fake_counter;
    app.hooks.frequency = fake_frequency;
    app.hooks.ticks_ms = fake_ticks;
    app.hooks.sleep_ms = no_sleep;
    app.input.key_state = scripted_keys;
    std::string program = "app_bench";
    std::string content = romset;
    char* args[] = {program.data(), content.data(), nullptr};
    if (app.init(2, args) != 0) return 1;
    SDL_SetWindowSize(app.window, 1280, 800);
    app.begin_loop();
    app.start_game();

    const double period_ns = 1e9 / app.info.fps;
    SDL_RendererInfo renderer{};
    SDL_GetRendererInfo(app.renderer, &renderer);
    run(app, 200, period_ns);  // the game boots; the window takes its size
    std::printf(
        "app_bench: %d frames of play of the synthetic game, %dx%d, \"%s\" renderer, every "
        "instruction interpreted\n",
        frames, app.gfx.w, app.gfx.h, renderer.name);
    report("CRT off", run(app, frames, period_ns), frames, app.info.fps);
    for (const qv::CrtPreset& preset : qv::crt_presets()) {
        qv::apply_crt_preset(app.presenter, preset);
        report(preset.name.c_str(), run(app, frames, period_ns), frames, app.info.fps);
    }
    app.shutdown();
    return 0;
}
