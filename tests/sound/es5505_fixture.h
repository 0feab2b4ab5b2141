// A reset ES5505 with a cleared sample image, an empty audio ring and unity output gains.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "sound/audio_mixer.h"
#include "sound/audio_ring.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "rom_images.h"

class Es5505Test : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(sample_rom, 0, sizeof sample_rom);
        es5505_set_sample_rom(sample_rom, sizeof sample_rom);
        es5505_build_volume_table();
        es5505_reset();
        audio_mixer_reset();
        audio_ring_clear();
        for (double& gain : evol_gain) gain = 1.0;
    }

    static void put_sample(uint32_t index, int16_t value) {
        sample_rom[2 * index] = uint8_t(uint16_t(value) >> 8);
        sample_rom[2 * index + 1] = uint8_t(value);
    }

    static void write_reg(unsigned page, unsigned reg, unsigned data, unsigned lanes = 0xFFFF) {
        es5505_write(15, page, 0x00FF);
        es5505_write(reg, data, lanes);
    }

    static unsigned read_reg(unsigned page, unsigned reg) {
        es5505_write(15, page, 0x00FF);
        return es5505_read(reg);
    }

    // A playing voice with every register neutral: forward, no loop, filter mode 0, volumes 0.
    static Es5505Voice& play(unsigned index, uint64_t position, uint64_t frequency) {
        Es5505Voice& v = es5505_voices[index];
        v = Es5505Voice{};
        v.position = position;
        v.frequency = frequency;
        v.end = ES5505_ADDRESS_MASK;
        return v;
    }

    // Drains the ring and returns its last frame (left in the low 16 bits).
    static int32_t last_frame() {
        static int32_t frames[AUDIO_RING_FRAMES];
        const int n = read_audio(frames, AUDIO_RING_FRAMES);
        EXPECT_GT(n, 0);
        return n > 0 ? frames[n - 1] : 0;
    }
};

inline int16_t left_of(int32_t frame) { return int16_t(uint32_t(frame) & 0xFFFF); }
inline int16_t right_of(int32_t frame) { return int16_t(uint32_t(frame) >> 16); }
