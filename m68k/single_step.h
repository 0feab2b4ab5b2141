// One instruction through the jump table, for a host that drives the interpreter instruction by
// instruction instead of under m68k_execute: the caller presets ppc, pc + 2 and ir, the handler reads
// its extension words and charges its run-time extras to the countdown.
#pragma once

#include <cstdint>

#include "m68k.h"

// Runs the instruction `opcode` at `pc` and returns the cycles it took: the model's base cost for the
// opcode plus what the handler charged.
inline int m68k_single_step(uint32_t pc, uint32_t opcode) {
    // Large enough that no handler runs out; what it used is read back from the countdown.
    constexpr int budget = 1000000;
    m68ki_remaining_cycles = budget;
    m68ki_cpu.ppc = pc;
    m68ki_cpu.pc = pc + 2;
    m68ki_cpu.ir = opcode;
    m68ki_instruction_jump_table[opcode]();
    int extra = 0;
    if (m68ki_cpu.stopped == 0) {
        // Outside these bounds the handler counted no real work (STOP or a halt uses up the rest).
        const int used = budget - m68ki_remaining_cycles;
        if (used >= -1000 && used <= 100000) extra = used;
    }
    return m68ki_cpu.cyc_instruction[opcode] + extra;
}
