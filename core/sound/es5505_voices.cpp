// ES5505 state, reset and the per-tick voice engine: sample fetch with interpolation, the filter,
// volumes into the output pairs, loop handling and the interrupt latch.
#include <cstring>

#include "sound/audio_mixer.h"
#include "sound/es5505.h"
#include "sound/es5505_filter.h"

Es5505Voice es5505_voices[ES5505_VOICES];
uint8_t es5505_page;
uint8_t es5505_active_minus_one = 31;
uint8_t es5505_irq_vector = ES5505_NO_IRQ;
uint16_t es5505_page64_register;
uint16_t es5505_bank[ES5505_VOICES];
int64_t es5505_next_tick;

int32_t es5505_volume_table[256];

const uint8_t* es5505_sample_rom;
uint32_t es5505_sample_mask;

void es5505_set_sample_rom(const uint8_t* data, size_t size) {
    es5505_sample_rom = data;
    es5505_sample_mask = uint32_t(size / 2 - 1);
}

// Exponential volume: 4-bit mantissa, 4-bit exponent.
void es5505_build_volume_table() {
    for (int i = 0; i < 256; i++)
        es5505_volume_table[i] = int32_t((0x8000u | uint32_t(i & 15) << 11) >> (16 - (i >> 4)));
}

void es5505_reset() {
    for (Es5505Voice& v : es5505_voices) {
        v = Es5505Voice{};
        v.control = ES5505_STOPPED;
        v.left_volume = 0x80;
        v.right_volume = 0x80;
    }
    es5505_page = 0;
    es5505_active_minus_one = 31;
    es5505_irq_vector = ES5505_NO_IRQ;
    es5505_page64_register = 0;
    std::memset(es5505_bank, 0, sizeof es5505_bank);
    es5505_next_tick = 0;
}

unsigned es5505_active_voices() { return (es5505_active_minus_one & 0x1Fu) + 1; }

namespace {

// The position after one step and what reaching the end of the sample does to it.
void advance_position(Es5505Voice& v) {
    const bool backwards = v.control & ES5505_BACKWARDS;
    const uint64_t next =
        (backwards ? v.position - v.frequency : v.position + v.frequency) & ES5505_ADDRESS_MASK;
    const bool past_end = backwards ? next < v.start : next > v.end;
    if (!past_end) {
        v.position = next;
        return;
    }
    if (v.control & ES5505_IRQ_ENABLE) v.control |= ES5505_IRQ_PENDING;
    switch (v.control & (ES5505_LOOP | ES5505_BIDIRECTIONAL)) {
        case ES5505_LOOP:
            v.position = (backwards ? next + v.end - v.start : next + v.start - v.end) & ES5505_ADDRESS_MASK;
            break;
        case ES5505_LOOP | ES5505_BIDIRECTIONAL:
            v.position = (backwards ? 2 * v.start - next : 2 * v.end - next) & ES5505_ADDRESS_MASK;
            v.control ^= ES5505_BACKWARDS;
            break;
        default:  // one-shot
            v.control |= ES5505_STOP0;
            v.position = next;
            break;
    }
}

void play_voice(Es5505Voice& v, unsigned index, int64_t out[8]) {
    const uint32_t bank = es5505_bank_base(index);
    const uint32_t i = uint32_t(v.position >> ES5505_FRACTION_BITS) + bank;
    const uint32_t j = uint32_t((v.position + 2048) >> ES5505_FRACTION_BITS) | bank;
    const int32_t frac = int32_t(v.position & 0x7FF);
    const int32_t x = (es5505_sample(i) * (2048 - frac) + es5505_sample(j) * frac) >> 11;

    advance_position(v);
    es5505_filter(v, x);

    int64_t* pair = out + 2 * es5505_output_pair(v.control);
    pair[0] += (int64_t(v.o4) * es5505_volume_table[v.left_volume & 0xFF]) >> 11;
    pair[1] += (int64_t(v.o4) * es5505_volume_table[v.right_volume & 0xFF]) >> 11;
}

}  // namespace

void es5505_tick() {
    int64_t out[8] = {};
    const unsigned active = es5505_active_voices();
    for (unsigned index = 0; index < active; index++) {
        Es5505Voice& v = es5505_voices[index];
        if (!(v.control & ES5505_STOPPED)) play_voice(v, index, out);
        // The lowest voice with a pending interrupt is latched while the vector is free; the sound
        // program polls it through register 14.
        if ((v.control & ES5505_IRQ_PENDING) && (es5505_irq_vector & ES5505_NO_IRQ)) {
            es5505_irq_vector = uint8_t(index);
            v.control &= ~uint32_t(ES5505_IRQ_PENDING);
        }
    }
    audio_mix(out, active);
}

void es5505_run_until(int64_t now) {
    while (es5505_next_tick <= now) {
        es5505_tick();
        es5505_next_tick += es5505_cycles_per_tick();
    }
}
