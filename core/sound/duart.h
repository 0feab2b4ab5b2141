// The sound board's DUART, used only for its counter/timer and the level-6 interrupt it raises.
// Times are sound-CPU cycles; callers pass the current cycle.
#pragma once

#include <cstdint>

extern uint8_t duart_aux_control;  // bit 6 timer (square wave) / counter mode, bits 4-5 clock
extern uint8_t duart_irq_mask;
extern uint8_t duart_irq_status;  // bit 3: counter/timer
extern uint8_t duart_irq_vector;
extern uint8_t duart_preset_high;
extern uint8_t duart_preset_low;
extern uint8_t duart_stored_byte;  // 0x28001A, never read back
extern uint8_t duart_toggle;       // timer mode: the square wave's level
extern int32_t duart_running;
extern int64_t duart_expiry;  // cycle of the next counter expiry while running

constexpr int DUART_IRQ_LEVEL = 6;

// r = (address - 0x280000) / 2, 0-15. Writes use only the low byte.
unsigned duart_read(unsigned r, int64_t now);
void duart_write(unsigned r, unsigned low_byte, int64_t now);

// One expiry of the running counter at duart_expiry.
void duart_expire();
// Cycles between expiries for the current preset and clock.
int64_t duart_period();

// The chip's reset pin: interrupt and mode registers cleared, counter stopped; the presets and the
// stored byte survive. duart_clear also zeroes those (power-on state).
void duart_reset();
void duart_clear();

// Sets the sound CPU's interrupt line from status and mask.
void duart_update_irq();

// Interrupt acknowledge of the sound CPU: the DUART supplies the vector of level 6.
int sound_int_ack(int level);
