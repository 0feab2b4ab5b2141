// Per-model handler and cycle tables, built once by m68k_init from the opcode decoder.
#pragma once

#include <cstdint>

#include "decode.h"
#include "m68k.h"

namespace m68ki {

// The handlers of every model; m68k_set_cpu_type copies one row into m68ki_instruction_jump_table.
extern m68ki_handler model_handlers[M68K_CPU_TYPE_COUNT][0x10000];

void build_jump_tables();
// Base cycles of one opcode (effective-address time included) on each model.
uint8_t cycles_68000(const m68kdec::OpcodeInfo& info, uint16_t opcode);
uint8_t cycles_68020(const m68kdec::OpcodeInfo& info, uint16_t opcode);
void build_exception_cycles_68000(uint8_t* table);
void build_exception_cycles_68020(uint8_t* table);

}  // namespace m68ki
