// The whole board on the synthetic game, headless, as fast as it runs: frames per second, the
// multiple of real time and how the time splits between the main CPU, the sound board and the
// renderer. With no translated pages linked, every guest instruction runs in the interpreter.
//   frame_bench [frames]   (default 3000, after 300 frames of start-up that are not measured)
//
// The split is measured in place: the link wraps sound_sync and render_frame (see CMakeLists.txt) so
// their calls are timed; what remains of a frame is the main CPU (its run loop, interpreter and bus).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "synthetic_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double sound_seconds;
double render_seconds;

template <typename Call> void timed(double& total, Call call) {
    const Clock::time_point start = Clock::now();
    call();
    total += std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr double REAL_TIME_FPS = 58.943843652813115;

}  // namespace

// The wrapped functions, under their linker names.
extern "C" void __real__Z10sound_syncl(int64_t main_cycles);
extern "C" int __real__Z12render_framePj(uint32_t* picture);

extern "C" void __wrap__Z10sound_syncl(int64_t main_cycles) {
    timed(sound_seconds, [main_cycles] { __real__Z10sound_syncl(main_cycles); });
}

extern "C" int __wrap__Z12render_framePj(uint32_t* picture) {
    int count = 0;
    timed(render_seconds, [&] { count = __real__Z12render_framePj(picture); });
    return count;
}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: frame_bench [frames]\n");
        return 1;
    }
    const std::filesystem::path romset =
        std::filesystem::temp_directory_path() / "frame_bench_synthetic_game";
    if (!synthetic_game::write_romset(romset)) return 1;
    BrakmorAdapter adapter;
    adapter.build_inputs();
    std::string error;
    if (!adapter.load_content(romset.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    adapter.reset();

    // Start-up: boot, a coin, the start button; then a game with the fire button held.
    std::vector<uint8_t> pressed(adapter.inputs().size());
    std::vector<int16_t> audio(2 * 8192);
    auto run = [&](int frame) {
        pressed[synthetic_game::INPUT_P1_COIN] = frame == 100;
        pressed[synthetic_game::INPUT_P1_START] = frame == 200;
        pressed[synthetic_game::INPUT_P1_A] = frame > 250;
        adapter.run_frame(pressed);
        while (adapter.audio_samples(audio.data(), 8192) > 0) {
        }
    };
    for (int frame = 0; frame < 300; ++frame) run(frame);

    sound_seconds = render_seconds = 0;
    const Clock::time_point start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) run(300 + frame);
    const double total = std::chrono::duration<double>(Clock::now() - start).count();

    const double fps = frames / total;
    const double main_cpu = total - sound_seconds - render_seconds;
    std::printf("frame_bench: %d frames of the synthetic game, every instruction interpreted\n", frames);
    std::printf("  %.1f frames/s = %.2f x real time (%.2f Hz)\n", fps, fps / REAL_TIME_FPS, REAL_TIME_FPS);
    std::printf(
        "  main CPU %.1f%%   sound board %.1f%%   renderer %.1f%%   (%.3f / %.3f / %.3f ms a frame)\n",
        100 * main_cpu / total, 100 * sound_seconds / total, 100 * render_seconds / total,
        1000 * main_cpu / frames, 1000 * sound_seconds / frames, 1000 * render_seconds / frames);
    return 0;
}
