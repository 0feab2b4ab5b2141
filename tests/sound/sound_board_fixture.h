// A sound board reset with the test program in its ROM: held in reset, the main CPU's state loaded
// in the interpreter as the board keeps it between sound operations.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/cpu_contexts.h"
#include "runtime/runtime_init.h"
#include "rom_images.h"
#include "sound/shared_ram.h"
#include "sound/sound_board.h"
#include "sound/sound_bus.h"
#include "test_binaries.h"

class SoundBoardTest : public ::testing::Test {
protected:
    static constexpr int64_t MAIN_FRAME = 271445;
    static constexpr int64_t SOUND_FRAME = 258519;

    // Addresses the test program keeps its results at.
    enum : uint32_t {
        STARTS = 0x400,
        LOOPS = 0x404,
        IRQS = 0x408,
        LATE = 0x40C,
        TIME0 = 0x410,
        TIME1 = 0x412
    };
    enum Mode : uint8_t { IDLE = 0, TIMER = 1, CLOCK = 2, VOICE = 3 };

    static void SetUpTestSuite() { runtime_init(); }

    void SetUp() override {
        const std::vector<uint8_t> program = testsupport::load_test_binary("sound_board_program");
        ASSERT_FALSE(program.empty());
        std::memset(sound_rom, 0, sizeof sound_rom);
        std::memcpy(sound_rom, program.data(), program.size());
        std::memset(shared_ram, 0, sizeof shared_ram);
        sound_init(sound_rom, sizeof sound_rom, sample_rom, sizeof sample_rom);
        sound_reset();
    }

    static void release(Mode mode) {
        shared_ram[0] = mode;
        sound_reset_line(false);
    }

    static void run_frames(int frames) {
        for (int i = 0; i < frames; i++) {
            sound_sync(MAIN_FRAME);
            sound_frame_end();
        }
    }

    static uint32_t ram_word(uint32_t address) {
        return uint32_t(sound_ram[address] << 8 | sound_ram[address + 1]);
    }
    static uint32_t ram_long(uint32_t address) { return ram_word(address) << 16 | ram_word(address + 2); }
};
