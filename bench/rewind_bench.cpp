// The cost of rewind on the synthetic game: one capture (the state blob and its level-1 compression)
// and one step back (decompression and load), medians over the given number of captures (default
// 300, one every third frame of play), and how much play the 96 MiB budget holds. Each time is given
// as elapsed time and as the CPU time of the thread: on a busy machine the elapsed time also counts
// the moments other programs had the core, the CPU time does not.
//   rewind_bench [captures]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "state/state_manager.h"
#include "synthetic_game.h"
#include "util/blob.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double REAL_TIME_FPS = 58.943843652813115;

double median_ms(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return 1000 * seconds[seconds.size() / 2];
}

double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Elapsed and CPU time of each call of one operation.
struct Timings {
    std::vector<double> elapsed, cpu;

    template <typename Operation> auto time(Operation operation) {
        const Clock::time_point start = Clock::now();
        const double cpu_start = thread_seconds();
        auto result = operation();
        cpu.push_back(thread_seconds() - cpu_start);
        elapsed.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        return result;
    }
    // The fastest call too: under load it is the nearest to what a quiet machine gives.
    void print(const char* what) const {
        std::printf("  %-46s median %.3f ms elapsed, %.3f ms CPU (fastest %.3f ms)\n", what,
                    median_ms(elapsed), median_ms(cpu), 1000 * *std::min_element(cpu.begin(), cpu.end()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int captures = argc > 1 ? std::atoi(argv[1]) : 300;
    if (captures <= 0) {
        std::fprintf(stderr, "usage: rewind_bench [captures]\n");
        return 1;
    }
    const std::filesystem::path romset =
        std::filesystem::temp_directory_path() / "rewind_bench_synthetic_game";
    if (!synthetic_game::write_romset(romset)) return 1;
    BrakmorAdapter adapter;
    adapter.build_inputs();
    std::string error;
    if (!adapter.load_content(romset.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    adapter.reset();

    // Start-up: boot, a coin, the start button; then a game with the fire button held now and then.
    std::vector<uint8_t> pressed(adapter.inputs().size());
    std::vector<int16_t> audio(2 * 8192);
    uint64_t frame = 0;
    auto run = [&] {
        ++frame;
        pressed[synthetic_game::INPUT_P1_COIN] = frame == 100;
        pressed[synthetic_game::INPUT_P1_START] = frame == 200;
        pressed[synthetic_game::INPUT_P1_A] = frame > 250 && frame % 40 < 25;
        adapter.run_frame(pressed);
        while (adapter.audio_samples(audio.data(), 8192) > 0) {
        }
    };
    while (frame < 300) run();

    qv::StateManager states;
    states.rewind_enabled = true;
    Timings capture, step, state_blob, compression;
    std::vector<uint8_t> state;
    for (int i = 0; i < captures; ++i) {
        for (int k = 0; k < states.interval; ++k) run();
        capture.time([&] {
            states.rewind_capture(adapter, frame);
            return 0;
        });
        // The capture's two halves on their own, on the same state.
        state_blob.time([&] { return adapter.save_state(state); });
        compression.time([&] { return qv::compress_blob(state, 1).size(); });
    }
    const size_t held = states.snapshots.size();
    const double mean_snapshot = double(states.total) / double(held);
    const size_t state_size = states.scratch.size();
    for (int i = 0; i < captures && !states.snapshots.empty(); ++i) {
        if (!step.time([&] { return states.rewind_step_back(adapter); })) {
            std::fprintf(stderr, "a step back failed\n");
            return 1;
        }
    }

    const double snapshots_in_budget = double(states.budget) / mean_snapshot;
    const double seconds = snapshots_in_budget * states.interval / REAL_TIME_FPS;
    const double capture_ms = median_ms(capture.cpu);
    std::printf("rewind_bench: %d captures of the synthetic game, one every %d frames\n", captures,
                states.interval);
    capture.print("capture (state blob + level-1 compression):");
    state_blob.print("  the state blob alone:");
    compression.print("  its level-1 compression alone:");
    step.print("step back (decompression + load):");
    std::printf("  state %zu bytes, snapshot %.0f bytes on average (%.1f%%)\n", state_size, mean_snapshot,
                100 * mean_snapshot / double(state_size));
    std::printf("  the %.0f MiB budget holds %.0f snapshots = %.0f s of play (%.1f min)\n",
                double(states.budget) / (1 << 20), snapshots_in_budget, seconds, seconds / 60);
    std::printf("  capturing %.1f times a second costs %.2f%% of one core (CPU time)\n",
                REAL_TIME_FPS / states.interval, capture_ms * REAL_TIME_FPS / states.interval / 10);
    std::error_code ignored;
    std::filesystem::remove_all(romset, ignored);
    return 0;
}
