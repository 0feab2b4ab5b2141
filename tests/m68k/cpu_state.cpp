#include "cpu_state.h"

#include "m68k.h"
#include "single_step.h"
#include "test_memory.h"

namespace m68ktest {
namespace {

// Slot of sp[] that holds the stack pointer of a mode, by the register file's indexing rule.
unsigned bank_slot(uint32_t s_flag, uint32_t m_flag) { return s_flag | ((s_flag >> 1) & m_flag); }

unsigned current_slot() { return bank_slot(m68ki_cpu.s_flag, m68ki_cpu.m_flag); }

unsigned slot_of(Stack stack) {
    switch (stack) {
        case Stack::user: return bank_slot(0, 0);
        case Stack::interrupt: return bank_slot(4, 0);
        case Stack::master: return bank_slot(4, 2);
    }
    return 0;
}

}  // namespace

void select_model(unsigned cpu_type) {
    static bool initialised = false;
    if (!initialised) {
        m68k_init();
        initialised = true;
    }
    m68k_set_cpu_type(cpu_type);
}

uint8_t condition_codes() {
    return static_cast<uint8_t>((m68ki_cpu.x_flag & 0x100 ? 0x10 : 0) | (m68ki_cpu.n_flag & 0x80 ? 0x08 : 0) |
                                (m68ki_cpu.not_z_flag == 0 ? 0x04 : 0) |
                                (m68ki_cpu.v_flag & 0x80 ? 0x02 : 0) | (m68ki_cpu.c_flag & 0x100 ? 0x01 : 0));
}

uint16_t status_register() {
    return static_cast<uint16_t>((m68ki_cpu.t1_flag ? 0x8000 : 0) | (m68ki_cpu.t0_flag ? 0x4000 : 0) |
                                 (m68ki_cpu.s_flag ? 0x2000 : 0) | (m68ki_cpu.m_flag ? 0x1000 : 0) |
                                 (m68ki_cpu.int_mask & 0x0700) | condition_codes());
}

void set_status_register(uint16_t sr) {
    m68ki_cpu.sp[current_slot()] = m68ki_cpu.dar[15];
    m68ki_cpu.t1_flag = sr & 0x8000;
    m68ki_cpu.t0_flag = sr & 0x4000;
    m68ki_cpu.s_flag = sr & 0x2000 ? 4 : 0;
    m68ki_cpu.m_flag = sr & 0x1000 ? 2 : 0;
    m68ki_cpu.int_mask = sr & 0x0700;
    m68ki_cpu.x_flag = sr & 0x10 ? 0x100 : 0;
    m68ki_cpu.n_flag = sr & 0x08 ? 0x80 : 0;
    m68ki_cpu.not_z_flag = sr & 0x04 ? 0 : 1;
    m68ki_cpu.v_flag = sr & 0x02 ? 0x80 : 0;
    m68ki_cpu.c_flag = sr & 0x01 ? 0x100 : 0;
    m68ki_cpu.dar[15] = m68ki_cpu.sp[current_slot()];
}

uint32_t stack_pointer(Stack stack) {
    const unsigned slot = slot_of(stack);
    return slot == current_slot() ? m68ki_cpu.dar[15] : m68ki_cpu.sp[slot];
}

void set_stack_pointer(Stack stack, uint32_t value) {
    const unsigned slot = slot_of(stack);
    m68ki_cpu.sp[slot] = value;
    if (slot == current_slot()) m68ki_cpu.dar[15] = value;
}

int step() {
    const uint32_t pc = m68ki_cpu.pc;
    return m68k_single_step(pc, peek16(pc));
}

RunResult run_until_done(uint32_t pc, int max_instructions) {
    RunResult run;
    m68ki_cpu.pc = pc;
    do {
        run.cycles += step();
        ++run.instructions;
        if (peek16(m68ki_cpu.pc) == kDoneOpcode) {
            run.reached_done = true;
            break;
        }
    } while (run.instructions < max_instructions);
    return run;
}

}  // namespace m68ktest
