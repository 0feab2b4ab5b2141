// The board's I/O block at 0x4A0000-0x4A001F (inputs, EEPROM pins, two latches) and the control
// latch at 0x4C0000.
#pragma once

#include <cstdint>

// Written by the adapter before every frame; a set bit means held. Word 0 is player 1 and the
// cabinet switches, word 1 player 2.
enum : uint16_t {
    INPUT_UP = 0x0001,
    INPUT_DOWN = 0x0002,
    INPUT_LEFT = 0x0004,
    INPUT_RIGHT = 0x0008,
    INPUT_BUTTON_A = 0x0010,
    INPUT_BUTTON_B = 0x0020,
    INPUT_EXTRA_1 = 0x0040,  // wired on the board, set by no input of this game
    INPUT_START = 0x0080,
    INPUT_COIN = 0x0100,
    INPUT_SERVICE = 0x0200,
    INPUT_TEST = 0x0400,
    INPUT_EXTRA_2 = 0x0800,  // wired, unused
    INPUT_EXTRA_3 = 0x1000,  // wired, unused
};
extern uint16_t input_words[2];

extern uint16_t io_latch_lo;    // high word of the long at 0x4A0004
extern uint16_t io_latch_hi;    // high word of the long at 0x4A0014
extern uint32_t control_latch;  // the long at 0x4C0000; write only

// `offset` is the aligned long's offset in the block (0x00-0x1C); every input bit reads 0 when held.
uint32_t io_read(uint32_t offset);
void io_write(uint32_t offset, uint32_t value, uint32_t mask);

void control_latch_write(uint32_t value, uint32_t mask);

// The latches back to power-on; the inputs stay as the adapter set them.
void io_ports_reset();
