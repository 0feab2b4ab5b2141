// The host side of the ES5510 effects processor. Its effects program is not run: the registers only
// store what the sound program writes and give it back, which is all the program checks.
#pragma once

#include <cstdint>

constexpr int ES5510_GPR_WORDS = 192;
constexpr int ES5510_INSTRUCTION_WORDS = 160;

extern uint32_t es5510_gpr_store[ES5510_GPR_WORDS];                  // 24-bit
extern uint64_t es5510_instruction_store[ES5510_INSTRUCTION_WORDS];  // 48-bit
extern uint32_t es5510_gpr_data;                                     // 24-bit transfer register
extern uint64_t es5510_instruction;                                  // 48-bit transfer register
extern uint32_t es5510_reg_a;                                        // 24-bit
extern uint32_t es5510_reg_b;
extern uint32_t es5510_reg_c;
extern uint8_t es5510_flag_byte;     // 0x260024: bit 0 written, bit 2 kept
extern uint8_t es5510_clear_c_flag;  // 0x260028: bit 7 makes a write of register A's top byte clear C
extern uint8_t es5510_byte;          // 0x260030

// r = (address - 0x260000) / 2, 0-255. Reads return the register in the low byte, 0xFF above.
unsigned es5510_read(unsigned r);
void es5510_write(unsigned r, unsigned low_byte);
void es5510_reset();
