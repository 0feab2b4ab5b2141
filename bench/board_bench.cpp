// Runs the test cartridge frame after frame, both CPUs entirely in the interpreter (no translated
// pages), and prints the median time per video frame against the board's real 16.97 ms.
//   board_bench [frames]   (default 600)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "machine/machine_reset.h"
#include "rom_images.h"
#include "runtime/runtime_init.h"
#include "sound/audio_ring.h"
#include "sound/sound_board.h"
#include "timing/frame_timing.h"

namespace {

// Reads M68K_BIN_DIR/<name>.bin whole into the image. An empty read (file missing or unreadable)
// or a file larger than the image fails. A shorter file leaves the image's remaining bytes as they
// were.
bool install(uint8_t* image, size_t size, const char* name) {
    std::ifstream in(std::string(M68K_BIN_DIR) + "/" + name + ".bin", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty() || bytes.size() > size) {
        std::fprintf(stderr, "board_bench: %s.bin missing; build the tests first\n", name);
        return false;
    }
    std::memcpy(image, bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    // std::atoi gives 0 for text that is not a number, so that is rejected here along with zero
    // and negatives.
    if (frames < 1) {
        std::fprintf(stderr, "usage: board_bench [frames]\n");
        return 1;
    }
    if (!install(program_rom, PROGRAM_ROM_SIZE, "cartridge_main") ||
        !install(sound_rom, SOUND_ROM_SIZE, "cartridge_sound"))
        return 1;
    // Fills the even bytes 0x200 to 0x23E of the sample ROM: indices 0x100-0x10F have bit 4 clear
    // and get 0x40, and 0x110-0x11F get 0xC0.
    for (int i = 0x100; i < 0x120; ++i) sample_rom[2 * i] = (i & 16) ? 0xC0 : 0x40;
    runtime_init();
    sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
    machine_reset();

    std::vector<double> milliseconds(static_cast<size_t>(frames));
    std::vector<int32_t> audio(4096);
    for (double& ms : milliseconds) {
        const auto start = std::chrono::steady_clock::now();
        // Only the video frame is timed. The audio ring is drained after the end time is taken, so
        // reading it is not counted.
        run_video_frame();
        const auto end = std::chrono::steady_clock::now();
        while (read_audio(audio.data(), int(audio.size())) > 0) {
        }
        ms = std::chrono::duration<double, std::milli>(end - start).count();
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // With an even count this takes the upper of the two middle values: for 600 frames it is index
    // 300.
    const double median = milliseconds[milliseconds.size() / 2];
    std::printf(
        "board_bench: %d frames, median %.2f ms per frame (%.1fx real time; fastest %.2f, slowest %.2f)\n",
        frames, median, (1000.0 / 58.943843652813115) / median, milliseconds.front(), milliseconds.back());
    return 0;
}
