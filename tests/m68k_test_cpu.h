// Shared set-up for the interpreter tests: a fresh CPU of one model over the flat test memory.
#pragma once

#include <cstdint>
#include <string>

#include "m68k.h"
#include "m68k_test_memory.h"
#include "test_binaries.h"

namespace testsupport {

inline void start_cpu(unsigned model, const std::string& program = {}) {
    memory_clear();
    m68k_init();
    m68k_set_cpu_type(model);
    if (!program.empty()) memory_load(0, load_test_binary(program));
    m68k_pulse_reset();
}

// One instruction the way the board's hand-off runs it; returns base cost plus the handler's extras.
inline int step() {
    auto& c = m68ki_cpu;
    m68ki_remaining_cycles = 1000000;
    c.ppc = c.pc;
    c.ir = peek16(c.pc & 0xFFFFFF);
    c.pc += 2;
    m68ki_instruction_jump_table[c.ir]();
    return c.cyc_instruction[c.ir] + (1000000 - m68ki_remaining_cycles);
}

inline uint32_t sr() {
    const auto& c = m68ki_cpu;
    return c.t1_flag | c.t0_flag | (c.s_flag << 11) | (c.m_flag << 11) | c.int_mask |
           ((c.x_flag >> 4) & 0x10) | ((c.n_flag >> 4) & 8) | (c.not_z_flag ? 0 : 4) |
           ((c.v_flag >> 6) & 2) | ((c.c_flag >> 8) & 1);
}

}  // namespace testsupport
