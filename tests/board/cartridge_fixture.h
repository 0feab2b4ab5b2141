// The board running the test cartridge: its main and sound programs in the ROM images and a 32-sample
// square wave in the sample ROM, as a romset would put them there.
#pragma once

#include "board_fixture.h"
#include "runtime/rc_memory.h"
#include "sound/sound_bus.h"

// Where the cartridge keeps its results.
enum : uint32_t {
    MAIN_COUNT_LEVEL2 = 0x00,  // offsets in main_ram
    MAIN_COUNT_LEVEL3 = 0x04,
    MAIN_BUTTONS = 0x08,
    MAIN_DIRECTIONS = 0x0C,
    MAIN_EEPROM_WORD = 0x10,
    MAIN_LOOPS = 0x14,
    SOUND_STARTS = 0x400,  // offsets in sound_ram
    SOUND_TICKS = 0x404,
    SOUND_LOOPS = 0x408,
};

// The wave's samples 0x100-0x120 (the high bytes of the sample words): 16 of +0x40, 16 of -0x40,
// and sample 0x120 equal to sample 0x100, so that the loop from 0x101 to 0x120 repeats every 32.
constexpr uint32_t WAVE_FIRST_SAMPLE = 0x100;
constexpr uint32_t WAVE_LENGTH = 32;
inline std::vector<uint8_t> cartridge_samples() {
    std::vector<uint8_t> samples(WAVE_FIRST_SAMPLE + WAVE_LENGTH + 1, 0);
    for (uint32_t i = 0; i <= WAVE_LENGTH; ++i)
        samples[WAVE_FIRST_SAMPLE + i] = (i % WAVE_LENGTH) < 16 ? 0x40 : 0xC0;
    return samples;
}

class CartridgeTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        install(program_rom, PROGRAM_ROM_SIZE, "cartridge_main");
        install(sound_rom, SOUND_ROM_SIZE, "cartridge_sound");
        std::memset(sample_rom, 0, sizeof sample_rom);
        const std::vector<uint8_t> samples = cartridge_samples();
        for (size_t i = 0; i < samples.size(); ++i) sample_rom[2 * i] = samples[i];
        reset_board();
    }

    static uint32_t main_long(uint32_t offset) { return get_long(main_ram, offset); }
    static uint32_t sound_long(uint32_t offset) { return get_long(sound_ram, offset); }
};
