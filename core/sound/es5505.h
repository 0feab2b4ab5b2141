// Ensoniq ES5505 sample player: 32 voices reading 16-bit samples with linear interpolation, a
// four-stage filter and two volumes each, summed into four stereo output pairs. One tick produces one
// output sample of every active voice; ticks fall every 16 x (active voices) sound-CPU cycles.
//
// Every piece of state is a plain global in the width the save state stores it.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int ES5505_VOICES = 32;
constexpr uint64_t ES5505_ADDRESS_MASK = 0x7FFFFFFF;  // start, end, position: 31 bits, 11 fraction bits
constexpr int ES5505_FRACTION_BITS = 11;
constexpr uint8_t ES5505_NO_IRQ = 0x80;  // interrupt vector value while no voice is latched

// Voice control bits.
enum : uint32_t {
    ES5505_STOP0 = 0x0001,
    ES5505_STOP1 = 0x0002,
    ES5505_STOPPED = ES5505_STOP0 | ES5505_STOP1,  // either bit stops the voice
    ES5505_LOOP = 0x0008,
    ES5505_BIDIRECTIONAL = 0x0010,
    ES5505_IRQ_ENABLE = 0x0020,
    ES5505_BACKWARDS = 0x0040,
    ES5505_IRQ_PENDING = 0x0080,
};

inline unsigned es5505_output_pair(uint32_t control) { return (control >> 8) & 3; }
inline unsigned es5505_filter_mode(uint32_t control) { return (control >> 10) & 3; }

struct Es5505Voice {
    uint32_t control;
    uint64_t frequency;  // position increment per tick
    uint64_t start;
    uint64_t end;
    uint64_t position;
    uint32_t left_volume;  // indices into es5505_volume_table
    uint32_t right_volume;
    uint32_t k1;  // filter coefficients; the filter uses their top 12 bits
    uint32_t k2;
    int32_t o4;  // filter stages; o4 is the voice's output
    int32_t o3;
    int32_t o3_prev;
    int32_t o2;
    int32_t o2_prev;
    int32_t o1;
};

extern Es5505Voice es5505_voices[ES5505_VOICES];
extern uint8_t es5505_page;                  // 7 bits: 0-31 voice registers, 32-63 filter state, 64+ other
extern uint8_t es5505_active_minus_one;      // 5 bits
extern uint8_t es5505_irq_vector;            // voice whose interrupt is latched, ES5505_NO_IRQ when none
extern uint16_t es5505_page64_register;      // the register 8 of pages 64-127
extern uint16_t es5505_bank[ES5505_VOICES];  // bits 0-1 select the 1M-sample bank of each voice
extern int64_t es5505_next_tick;             // sound-CPU cycle of the next tick

extern int32_t es5505_volume_table[256];

// The sample image: big-endian signed 16-bit words, mask = word count - 1 (a power of two).
extern const uint8_t* es5505_sample_rom;
extern uint32_t es5505_sample_mask;

void es5505_set_sample_rom(const uint8_t* data, size_t size);
void es5505_build_volume_table();
void es5505_reset();

// Register file as the sound CPU sees it: reg = (address >> 1) & 15, lanes 0xFF00 / 0x00FF / 0xFFFF.
unsigned es5505_read(unsigned reg);
void es5505_write(unsigned reg, unsigned data, unsigned lanes);

unsigned es5505_active_voices();
inline int64_t es5505_cycles_per_tick() { return 16 * int64_t(es5505_active_voices()); }

// One output sample of every active voice, mixed and resampled into the audio ring.
void es5505_tick();
// Runs every tick that falls due at or before the sound-CPU cycle `now`.
void es5505_run_until(int64_t now);

inline int32_t es5505_sample(uint32_t word_index) {
    const uint8_t* p = es5505_sample_rom + 2 * size_t(word_index & es5505_sample_mask);
    return int16_t(uint16_t(p[0] << 8 | p[1]));
}

inline uint32_t es5505_bank_base(unsigned voice) { return uint32_t(es5505_bank[voice] & 3) << 20; }
