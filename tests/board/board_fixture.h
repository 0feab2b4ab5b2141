// A board ready to run: the interpreter set up once, test programs in the ROM images, every memory
// and device at power-on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/machine_reset.h"
#include "rom_images.h"
#include "runtime/runtime_init.h"
#include "sound/sound_board.h"
#include "test_binaries.h"

// Big-endian values in a guest memory.
inline void put_long(uint8_t* memory, uint32_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) memory[offset + i] = uint8_t(value >> (24 - 8 * i));
}
inline uint32_t get_long(const uint8_t* memory, uint32_t offset) {
    return uint32_t(memory[offset]) << 24 | uint32_t(memory[offset + 1]) << 16 |
           uint32_t(memory[offset + 2]) << 8 | memory[offset + 3];
}
inline uint32_t get_word(const uint8_t* memory, uint32_t offset) {
    return uint32_t(memory[offset]) << 8 | memory[offset + 1];
}

class BoardTest : public ::testing::Test {
protected:
    // Erased ROMs and a reset board; tests put their programs in and reset again.
    void SetUp() override {
        runtime_init();
        std::memset(program_rom, 0, sizeof program_rom);
        std::memset(sound_rom, 0, sizeof sound_rom);
        reset_board();
    }

    static void reset_board() {
        sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
        machine_reset();
    }

    // Copies an assembled program to the start of an image.
    static void install(uint8_t* image, size_t image_size, const std::string& program_name) {
        const std::vector<uint8_t> program = testsupport::load_test_binary(program_name);
        ASSERT_FALSE(program.empty());
        ASSERT_LE(program.size(), image_size);
        std::memcpy(image, program.data(), program.size());
    }
};
