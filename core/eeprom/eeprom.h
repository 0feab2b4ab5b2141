// The board's 93C46-style serial EEPROM: 64 words of 16 bits holding high scores and operator
// settings. The game drives chip select, clock and data in, and reads data out.
#pragma once

#include <cstdint>

constexpr int EEPROM_WORD_COUNT = 64;

// Protocol states (ee_state).
enum : int32_t {
    EE_IDLE = 0,        // not selected
    EE_WAIT_START = 1,  // selected, leading zeros until the start bit
    EE_COMMAND = 2,     // receiving 2 opcode and 6 address bits
    EE_READING = 3,     // shifting a word out
    EE_DATA_IN = 4,     // receiving 16 data bits for WRITE or WRAL
    EE_DONE = 5,        // command finished, waiting to be deselected
};

// Data-in commands (ee_mode).
enum : int32_t {
    EE_MODE_WRITE = 1,      // one word
    EE_MODE_WRITE_ALL = 2,  // WRAL
};

extern uint16_t eeprom_words[EEPROM_WORD_COUNT];  // host order
extern int32_t ee_state;
extern int32_t ee_cs;     // last chip-select level seen
extern int32_t ee_clk;    // last clock level seen
extern int32_t ee_di;     // current data-in level
extern int32_t ee_count;  // bits counted in the current phase
extern int32_t ee_shift;  // command bits after the start bit
extern int32_t ee_addr;   // word address of the current command
extern int32_t ee_mode;
extern uint32_t ee_out;            // read data in bits 16-31, written data in bits 0-15
extern int32_t ee_write_disabled;  // erase and write commands refused until EWEN

// One write of the pin byte; each level 0 or 1.
void eeprom_pins(int di, int cs, int clk);
// The data-out line, 0 or 1.
int eeprom_data_out();
// Serial interface back to power-on (idle, pins low, writes disabled); the contents stay.
void eeprom_reset();
// Every word 0xFFFF: the erased chip.
void eeprom_fill();
