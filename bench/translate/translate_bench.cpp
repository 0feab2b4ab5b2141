// Main-CPU time per guest instruction, translated against interpreted: on the synthetic game, on
// loops that copy, clear and wait, and on each page of a program of the real game's size (44 pages,
// made by translate_bench_program). Each workload runs the same frames twice, with the pages and
// without; the two runs must end in the same state.
//   translate_bench [frames]   (default 600 frames of the game; the loops and pages run fewer)
//
// The main CPU's time is a frame's time less the sound board's and the renderer's, which the link
// wraps (see CMakeLists.txt); the instructions are counted on the interpreted run, where every one
// goes through rc_interpret (also wrapped).
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "rom_images.h"
#include "runtime/rc_runtime.h"
#include "synthetic_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double sound_seconds;
double render_seconds;
uint64_t interpreted_instructions;

template <typename Call> void timed(double& total, Call call) {
    const Clock::time_point start = Clock::now();
    call();
    total += std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr uint32_t KERNELS = 0x0F0000;
constexpr uint32_t BIG_BASE = 0x100000;
constexpr int BIG_PAGES = 44;

struct Run {
    double main_seconds = 0;
    uint64_t instructions = 0;  // through rc_interpret
    uint32_t state = 0;         // CRC of the registers, flags and work RAM at the end
};

struct Workload {
    std::string name;
    uint32_t pc;  // 0: the game from its reset
    int frames;
};

class Bench {
public:
    bool load(const std::string& program_path) {
        const std::filesystem::path romset = std::filesystem::temp_directory_path() / "translate_bench_game";
        if (!synthetic_game::write_romset(romset)) return false;
        adapter_.build_inputs();
        std::string error;
        if (!adapter_.load_content(romset.string(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        // The game's program with the benchmark's code above it, as the pages were made from.
        std::ifstream in(program_path, std::ios::binary);
        std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (image.size() != PROGRAM_ROM_SIZE) {
            std::fprintf(stderr, "translate_bench: %s is no program image\n", program_path.c_str());
            return false;
        }
        std::copy(image.begin(), image.end(), program_rom);
        // Every run starts from this state (the EEPROM included, which the game writes).
        adapter_.reset();
        return adapter_.save_state(start_);
    }

    Run run(const Workload& w, bool pages) {
        rc_use_translated_pages(pages);
        adapter_.load_state(start_.data(), start_.size());
        if (w.pc) m68ki_cpu.pc = w.pc;  // supervisor, every interrupt masked, as after the reset
        std::vector<uint8_t> pressed(adapter_.inputs().size());
        std::vector<int16_t> audio(2 * 8192);
        Run r;
        sound_seconds = render_seconds = 0;
        interpreted_instructions = 0;
        double total = 0;
        for (int frame = 0; frame < w.frames; ++frame) {
            if (!w.pc) {
                pressed[synthetic_game::INPUT_P1_COIN] = frame == 100;
                pressed[synthetic_game::INPUT_P1_START] = frame == 200;
                pressed[synthetic_game::INPUT_P1_A] = frame > 250;
            }
            timed(total, [&] { adapter_.run_frame(pressed); });
            while (adapter_.audio_samples(audio.data(), 8192) > 0) {
            }
        }
        r.main_seconds = total - sound_seconds - render_seconds;
        r.instructions = interpreted_instructions;
        uint32_t crc =
            uint32_t(crc32_z(0, reinterpret_cast<const uint8_t*>(m68ki_cpu.dar), sizeof m68ki_cpu.dar));
        const uint32_t flags[5] = {m68ki_cpu.x_flag, m68ki_cpu.n_flag, m68ki_cpu.not_z_flag, m68ki_cpu.v_flag,
                                   m68ki_cpu.c_flag};
        crc = uint32_t(crc32_z(crc, reinterpret_cast<const uint8_t*>(flags), sizeof flags));
        r.state = uint32_t(crc32_z(crc, main_ram, MAIN_RAM_SIZE));
        rc_use_translated_pages(true);
        return r;
    }

private:
    BrakmorAdapter adapter_;
    std::vector<uint8_t> start_;
};

struct Result {
    std::string name;
    uint64_t instructions;
    double interpreted_ns, translated_ns;
    bool same;
    double speedup() const { return interpreted_ns / translated_ns; }
};

// The best of three runs each way: other work on the machine only ever adds time.
Result compare(Bench& bench, const Workload& w) {
    Run interpreted = bench.run(w, false);
    Run translated = bench.run(w, true);
    for (int round = 1; round < 3; ++round) {
        interpreted.main_seconds = std::min(interpreted.main_seconds, bench.run(w, false).main_seconds);
        translated.main_seconds = std::min(translated.main_seconds, bench.run(w, true).main_seconds);
    }
    const double n = double(std::max<uint64_t>(interpreted.instructions, 1));
    return {w.name, interpreted.instructions, 1e9 * interpreted.main_seconds / n,
            1e9 * translated.main_seconds / n, interpreted.state == translated.state};
}

void print(const Result& r) {
    std::printf("%-22s %12.2f %14.2f %14.2f %9.1fx%s\n", r.name.c_str(), double(r.instructions) / 1e6,
                r.interpreted_ns, r.translated_ns, r.speedup(), r.same ? "" : "  STATES DIFFER");
}

}  // namespace

// The wrapped functions, under their linker names.
extern "C" void __real__Z10sound_syncl(int64_t main_cycles);
extern "C" int __real__Z12render_framePj(uint32_t* picture);
extern "C" uint32_t __real__Z12rc_interpretji(uint32_t pc, int unknown_entry);

extern "C" void __wrap__Z10sound_syncl(int64_t main_cycles) {
    timed(sound_seconds, [main_cycles] { __real__Z10sound_syncl(main_cycles); });
}

extern "C" int __wrap__Z12render_framePj(uint32_t* picture) {
    int count = 0;
    timed(render_seconds, [&] { count = __real__Z12render_framePj(picture); });
    return count;
}

extern "C" uint32_t __wrap__Z12rc_interpretji(uint32_t pc, int unknown_entry) {
    ++interpreted_instructions;
    return __real__Z12rc_interpretji(pc, unknown_entry);
}

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: translate_bench [frames]\n");
        return 1;
    }
    Bench bench;
    if (!bench.load(TRANSLATE_BENCH_PROGRAM)) return 1;
    std::printf("%-22s %12s %14s %14s %10s\n", "workload", "instructions", "interpreted", "translated",
                "speed-up");
    std::printf("%-22s %12s %14s %14s\n", "", "(millions)", "(ns/instr.)", "(ns/instr.)");
    const Workload workloads[] = {{"synthetic game", 0, frames},
                                  {"copy loop", KERNELS, std::max(frames / 10, 5)},
                                  {"clear loop", KERNELS + 0x100, std::max(frames / 10, 5)},
                                  {"idle loop", KERNELS + 0x200, std::max(frames / 10, 5)},
                                  {"code without entries", KERNELS + 0x300, std::max(frames / 10, 5)}};
    bool same = true;
    for (const Workload& w : workloads) {
        const Result r = compare(bench, w);
        print(r);
        same &= r.same;
    }
    std::vector<Result> pages;
    for (int p = 0; p < BIG_PAGES; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "page %06x", BIG_BASE + uint32_t(p) * 0x2000);
        pages.push_back(compare(bench, {name, BIG_BASE + uint32_t(p) * 0x2000, std::max(frames / 30, 4)}));
        same &= pages.back().same;
    }
    std::sort(pages.begin(), pages.end(),
              [](const Result& a, const Result& b) { return a.speedup() < b.speedup(); });
    std::printf("44 pages of a program of the real game's size, slowest, median and fastest:\n");
    print(pages.front());
    print(pages[pages.size() / 2]);
    print(pages.back());
    if (!same) std::printf("translated and interpreted runs ended in different states\n");
    return same ? 0 : 1;
}
