#include "timing/interrupts.h"

#include "runtime/rc_runtime.h"

uint32_t main_irq_pending;

namespace {

constexpr uint32_t AUTOVECTOR_BASE = 24;
constexpr uint32_t UNINITIALISED_VECTOR = 15;
constexpr uint32_t FORMAT_THROWAWAY = 0x1000;
constexpr uint32_t SR_S = 0x2000;
constexpr uint32_t STOP_BIT = 1;

// Bank slots of the stack pointers as the interpreter indexes them: 0 user, 4 interrupt, 6 master.
constexpr int SP_INTERRUPT = 4;
constexpr int SP_MASTER = 6;

int highest_pending_level() {
    for (int level = 7; level >= 1; --level)
        if (main_irq_pending & (1u << level)) return level;
    return 0;
}

int sp_slot() { return int(m68ki_cpu.s_flag | ((m68ki_cpu.s_flag >> 1) & m68ki_cpu.m_flag)); }

uint32_t& a7() { return m68ki_cpu.dar[15]; }

void push16(uint32_t value) {
    a7() -= 2;
    rc_write16(a7() & m68ki_cpu.address_mask, value);
}

void push32(uint32_t value) {
    a7() -= 4;
    rc_write32(a7() & m68ki_cpu.address_mask, value);
}

// Format word (format in bits 12-15, vector offset below), return address, status register.
void push_frame(uint32_t format_word, uint32_t sr) {
    push16(format_word);
    push32(m68ki_cpu.pc);
    push16(sr);
}

uint32_t vector_address(uint32_t vector) {
    return rc_read32((m68ki_cpu.vbr + vector * 4) & m68ki_cpu.address_mask);
}

}  // namespace

void raise_irq(int level) {
    if (level > 0) main_irq_pending |= 1u << level;
}

void take_interrupt() {
    const int level = highest_pending_level();
    if (level == 0) return;
    if (int(m68ki_cpu.int_mask >> 8) >= level) return;
    m68ki_cpu.stopped &= ~STOP_BIT;
    if (m68ki_cpu.stopped) return;  // halted

    main_irq_pending &= ~(1u << level);
    const uint32_t vector = AUTOVECTOR_BASE + uint32_t(level);
    const uint32_t sr = m68k_get_sr();
    const bool master = m68ki_cpu.m_flag != 0;

    m68ki_cpu.t1_flag = 0;
    m68ki_cpu.t0_flag = 0;
    m68ki_cpu.sp[sp_slot()] = a7();
    m68ki_cpu.s_flag = 4;
    a7() = m68ki_cpu.sp[sp_slot()];
    m68ki_cpu.int_mask = uint32_t(level) << 8;

    uint32_t new_pc = vector_address(vector);
    if (new_pc == 0) new_pc = vector_address(UNINITIALISED_VECTOR);

    push_frame(vector * 4, sr);
    if (master) {
        // The 68020 leaves a throwaway frame on the interrupt stack and continues there.
        m68ki_cpu.sp[SP_MASTER] = a7();
        m68ki_cpu.m_flag = 0;
        a7() = m68ki_cpu.sp[SP_INTERRUPT];
        push_frame(FORMAT_THROWAWAY | vector * 4, sr | SR_S);
    }
    m68ki_cpu.pc = new_pc;
    rc_cycles += m68ki_cpu.cyc_exception[vector];
}
