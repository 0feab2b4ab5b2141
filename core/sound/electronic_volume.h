// The board's four-channel electronic volume. Channels 2 and 3 set the left and right output level.
#pragma once

#include <cstdint>

constexpr int EVOL_CHANNELS = 4;

extern uint8_t evol_level[EVOL_CHANNELS];    // 6 bits, 0.5 dB steps below 63
extern uint8_t evol_control[EVOL_CHANNELS];  // 5 bits: bit 2 on, bit 3 -32 dB, bit 4 0 dB
extern uint8_t evol_select;
extern double evol_gain[EVOL_CHANNELS];  // derived from level and control

// `offset` is the word offset in the device (0: select and control, 2: level), `high` the byte
// written to the high lane (the only lane the device listens to).
void evol_write(unsigned offset, unsigned high);
void evol_reset();
void evol_recompute_gains();
