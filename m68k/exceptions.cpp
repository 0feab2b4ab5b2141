// Exception processing: stack frames of each model, vectors through VBR, interrupt acknowledge.
#include "cpu.h"

namespace m68ki {
namespace {

bool is_68000() { return m68ki_cpu.cpu_type == M68K_CPU_TYPE_68000; }

// Enters supervisor state (keeping M) and returns the status register from before.
uint32_t enter_supervisor() {
    uint32_t sr = get_sr();
    m68ki_cpu.t1_flag = m68ki_cpu.t0_flag = 0;
    set_sm(4, m68ki_cpu.m_flag);
    return sr;
}

// Format 0 on the 68020 (the 68000 has no format word).
void push_short_frame(uint32_t vector, uint32_t pc, uint32_t sr, uint32_t format = 0) {
    if (!is_68000()) push16((format << 12) | (vector << 2));
    push32(pc);
    push16(sr);
}

void jump_to_vector(uint32_t vector) {
    auto& c = m68ki_cpu;
    vector &= 0xFF;
    c.pc = read32(c.vbr + (vector << 2));
    use_cycles(c.cyc_exception[vector]);
}

void exception_with_pc(uint32_t vector, uint32_t pc) {
    uint32_t sr = enter_supervisor();
    push_short_frame(vector, pc, sr);
    jump_to_vector(vector);
}

}  // namespace

void exception_trap(uint32_t vector) { exception_with_pc(vector, m68ki_cpu.pc); }

void exception_trap_with_address(uint32_t vector) {
    if (is_68000()) {
        exception_with_pc(vector, m68ki_cpu.pc);
        return;
    }
    uint32_t sr = enter_supervisor();
    push32(m68ki_cpu.ppc);
    push_short_frame(vector, m68ki_cpu.pc, sr, 2);
    jump_to_vector(vector);
}

// The instruction does not run, so its own base cost is given back.
void exception_at_instruction(uint32_t vector) {
    use_cycles(-int(m68ki_cpu.cyc_instruction[m68ki_cpu.ir & 0xFFFF]));
    exception_with_pc(vector, m68ki_cpu.ppc);
}
void exception_illegal() { exception_at_instruction(VEC_ILLEGAL); }
void exception_privilege() { exception_at_instruction(VEC_PRIVILEGE); }
void exception_line_a() { exception_at_instruction(VEC_LINE_A); }
void exception_line_f() { exception_at_instruction(VEC_LINE_F); }

void take_interrupt(uint32_t level) {
    auto& c = m68ki_cpu;
    c.stopped &= ~1u;
    if (c.stopped) return;  // halted: nothing runs until reset
    int ack = cpu_int_ack(int(level));
    uint32_t vector;
    if (uint32_t(ack) == M68K_INT_ACK_AUTOVECTOR) vector = VEC_AUTOVECTOR_BASE + level;
    else if (uint32_t(ack) == M68K_INT_ACK_SPURIOUS)
        vector = VEC_SPURIOUS;
    else
        vector = uint32_t(ack) & 0xFF;
    uint32_t sr = enter_supervisor();
    c.int_mask = level << 8;
    push_short_frame(vector, c.pc, sr);
    if (c.m_flag) {
        // The 68020 moves to the interrupt stack and leaves a throwaway frame there.
        set_sm(4, 0);
        push_short_frame(vector, c.pc, sr | 0x2000, 1);
    }
    jump_to_vector(vector);
}

}  // namespace m68ki
