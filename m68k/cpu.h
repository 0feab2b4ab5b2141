// Internal helpers shared by the interpreter's handlers: register access, memory access through the
// board callbacks, the flag encoding, the status register and exception entry points.
#pragma once

#include <cstdint>

#include "decode.h"
#include "m68k.h"

namespace m68ki {

enum Model : unsigned { MODEL_68000 = M68K_CPU_TYPE_68000, MODEL_68020 = M68K_CPU_TYPE_68EC020 };

inline uint32_t& dreg(unsigned n) { return m68ki_cpu.dar[n]; }
inline uint32_t& areg(unsigned n) { return m68ki_cpu.dar[8 + n]; }
inline unsigned ir_rx() { return (m68ki_cpu.ir >> 9) & 7; }
inline unsigned ir_ry() { return m68ki_cpu.ir & 7; }

template <int S> constexpr uint32_t size_mask = S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu;

template <int S> inline uint32_t sign_extend(uint32_t v) {
    if constexpr (S == 1) return uint32_t(int32_t(int8_t(v)));
    else if constexpr (S == 2)
        return uint32_t(int32_t(int16_t(v)));
    else
        return v;
}

// Replaces the low S bytes of a register.
template <int S> inline void set_low(uint32_t& r, uint32_t v) {
    if constexpr (S == 4) r = v;
    else
        r = (r & ~size_mask<S>) | (v & size_mask<S>);
}

// ---- memory -------------------------------------------------------------------------------------
// Both models drive a 24-bit address bus (the value of address_mask); a constant spares a load per
// access.
constexpr uint32_t ADDRESS_MASK = 0x00FFFFFF;

inline uint32_t read8(uint32_t a) { return m68k_read_memory_8(a & ADDRESS_MASK); }
inline uint32_t read16(uint32_t a) { return m68k_read_memory_16(a & ADDRESS_MASK); }
inline uint32_t read32(uint32_t a) { return m68k_read_memory_32(a & ADDRESS_MASK); }
inline void write8(uint32_t a, uint32_t v) { m68k_write_memory_8(a & ADDRESS_MASK, v & 0xFF); }
inline void write16(uint32_t a, uint32_t v) { m68k_write_memory_16(a & ADDRESS_MASK, v & 0xFFFF); }
inline void write32(uint32_t a, uint32_t v) { m68k_write_memory_32(a & ADDRESS_MASK, v); }

template <int S> inline uint32_t read(uint32_t a) {
    if constexpr (S == 1) return read8(a);
    else if constexpr (S == 2)
        return read16(a);
    else
        return read32(a);
}
template <int S> inline void write(uint32_t a, uint32_t v) {
    if constexpr (S == 1) write8(a, v);
    else if constexpr (S == 2)
        write16(a, v);
    else
        write32(a, v);
}

inline uint32_t fetch16() {
    uint32_t v = m68k_read_memory_16(m68ki_cpu.pc & ADDRESS_MASK);
    m68ki_cpu.pc += 2;
    return v;
}
inline uint32_t fetch32() {
    uint32_t v = m68k_read_memory_32(m68ki_cpu.pc & ADDRESS_MASK);
    m68ki_cpu.pc += 4;
    return v;
}
template <int S> inline uint32_t fetch_imm() {
    if constexpr (S == 1) return fetch16() & 0xFF;
    else if constexpr (S == 2)
        return fetch16();
    else
        return fetch32();
}

inline void push16(uint32_t v) {
    areg(7) -= 2;
    write16(areg(7), v);
}
inline void push32(uint32_t v) {
    areg(7) -= 4;
    write32(areg(7), v);
}
inline uint32_t pop16() {
    uint32_t v = read16(areg(7));
    areg(7) += 2;
    return v;
}
inline uint32_t pop32() {
    uint32_t v = read32(areg(7));
    areg(7) += 4;
    return v;
}

// ---- flags --------------------------------------------------------------------------------------
// X and C in bit 8, N and V in bit 7, Z when not_z_flag is 0. The words stored are the raw
// intermediate values below; only the named bits are ever tested.

template <int S> inline uint32_t nflag_of(uint32_t r) {
    if constexpr (S == 1) return r;
    else if constexpr (S == 2)
        return r >> 8;
    else
        return r >> 24;
}

template <int S> inline void set_logic_flags(uint32_t r) {
    m68ki_cpu.n_flag = nflag_of<S>(r);
    m68ki_cpu.not_z_flag = r & size_mask<S>;
    m68ki_cpu.v_flag = 0;
    m68ki_cpu.c_flag = 0;
}

// Add class: r is the unmasked 32-bit sum of the zero-extended operands.
template <int S> inline void set_add_flags(uint32_t s, uint32_t d, uint32_t r) {
    m68ki_cpu.n_flag = nflag_of<S>(r);
    m68ki_cpu.v_flag = nflag_of<S>((s ^ r) & (d ^ r));
    if constexpr (S == 4) m68ki_cpu.x_flag = m68ki_cpu.c_flag = ((s & d) | (~r & (s | d))) >> 23;
    else
        m68ki_cpu.x_flag = m68ki_cpu.c_flag = (S == 1) ? r : r >> 8;
    m68ki_cpu.not_z_flag = r & size_mask<S>;
}

// Sub/cmp class: r = d - s (unmasked). Sets N, Z, V and C; X is the caller's choice.
template <int S> inline void set_cmp_flags(uint32_t s, uint32_t d, uint32_t r) {
    m68ki_cpu.n_flag = nflag_of<S>(r);
    m68ki_cpu.v_flag = nflag_of<S>((s ^ d) & (r ^ d));
    if constexpr (S == 4) m68ki_cpu.c_flag = ((s & r) | (~d & (s | r))) >> 23;
    else
        m68ki_cpu.c_flag = (S == 1) ? r : r >> 8;
    m68ki_cpu.not_z_flag = r & size_mask<S>;
}
template <int S> inline void set_sub_flags(uint32_t s, uint32_t d, uint32_t r) {
    set_cmp_flags<S>(s, d, r);
    m68ki_cpu.x_flag = m68ki_cpu.c_flag;
}

inline bool flag_x() { return (m68ki_cpu.x_flag >> 8) & 1; }

// The sixteen branch conditions.
template <unsigned CC> inline bool test_condition() {
    const auto& c = m68ki_cpu;
    if constexpr (CC == 0) return true;
    else if constexpr (CC == 1)
        return false;
    else if constexpr (CC == 2)
        return !(c.c_flag & 0x100) && c.not_z_flag;
    else if constexpr (CC == 3)
        return (c.c_flag & 0x100) || !c.not_z_flag;
    else if constexpr (CC == 4)
        return !(c.c_flag & 0x100);
    else if constexpr (CC == 5)
        return c.c_flag & 0x100;
    else if constexpr (CC == 6)
        return c.not_z_flag;
    else if constexpr (CC == 7)
        return !c.not_z_flag;
    else if constexpr (CC == 8)
        return !(c.v_flag & 0x80);
    else if constexpr (CC == 9)
        return c.v_flag & 0x80;
    else if constexpr (CC == 10)
        return !(c.n_flag & 0x80);
    else if constexpr (CC == 11)
        return c.n_flag & 0x80;
    else if constexpr (CC == 12)
        return !((c.n_flag ^ c.v_flag) & 0x80);
    else if constexpr (CC == 13)
        return (c.n_flag ^ c.v_flag) & 0x80;
    else if constexpr (CC == 14)
        return !((c.n_flag ^ c.v_flag) & 0x80) && c.not_z_flag;
    else
        return ((c.n_flag ^ c.v_flag) & 0x80) || !c.not_z_flag;
}

// ---- status register ----------------------------------------------------------------------------

inline uint32_t get_ccr() {
    const auto& c = m68ki_cpu;
    return ((c.x_flag >> 4) & 0x10) | ((c.n_flag >> 4) & 0x08) | (c.not_z_flag ? 0 : 0x04) |
           ((c.v_flag >> 6) & 0x02) | ((c.c_flag >> 8) & 0x01);
}
inline void set_ccr(uint32_t v) {
    auto& c = m68ki_cpu;
    c.x_flag = (v << 4) & 0x100;
    c.n_flag = (v << 4) & 0x80;
    c.not_z_flag = !(v & 4);
    c.v_flag = (v << 6) & 0x80;
    c.c_flag = (v << 8) & 0x100;
}
inline uint32_t get_sr() {
    const auto& c = m68ki_cpu;
    return c.t1_flag | c.t0_flag | (c.s_flag << 11) | (c.m_flag << 11) | c.int_mask | get_ccr();
}
// Switches supervisor/master state and the active stack pointer: s is 0 or 4, m is 0 or 2.
void set_sm(uint32_t s, uint32_t m);
// Writes the whole status register (masked by the model's implemented bits).
void set_sr(uint32_t v);

// ---- exceptions ---------------------------------------------------------------------------------

enum Vector : uint32_t {
    VEC_RESET_SP = 0,
    VEC_RESET_PC = 1,
    VEC_BUS_ERROR = 2,
    VEC_ADDRESS_ERROR = 3,
    VEC_ILLEGAL = 4,
    VEC_ZERO_DIVIDE = 5,
    VEC_CHK = 6,
    VEC_TRAPV = 7,
    VEC_PRIVILEGE = 8,
    VEC_TRACE = 9,
    VEC_LINE_A = 10,
    VEC_LINE_F = 11,
    VEC_FORMAT_ERROR = 14,
    VEC_UNINITIALIZED_INTERRUPT = 15,
    VEC_SPURIOUS = 24,
    VEC_AUTOVECTOR_BASE = 24,
    VEC_TRAP_BASE = 32,
};

// Exceptions raised by an instruction after it has run (TRAP #n: format 0, stacking the next PC).
void exception_trap(uint32_t vector);
// CHK, CHK2, TRAPcc, TRAPV, zero divide: next PC stacked; on the 68020 a format 2 frame that also
// holds the address of the instruction.
void exception_trap_with_address(uint32_t vector);
// Exceptions that stop the instruction before it runs (the instruction's address is stacked).
void exception_at_instruction(uint32_t vector);
void exception_illegal();
void exception_privilege();
void exception_line_a();
void exception_line_f();
// Interrupt entry for the execute loop: acknowledges through cpu_int_ack.
void take_interrupt(uint32_t level);
// Whether the execute loop takes an interrupt before the next instruction. Level 7 is
// edge-triggered (taken once when raised, whatever the mask); lower levels are taken while they
// exceed the mask.
inline bool interrupt_due() {
    const auto& c = m68ki_cpu;
    return c.nmi_pending || (c.int_level > c.int_mask && c.int_level != 0x0700);
}

inline bool is_supervisor() { return m68ki_cpu.s_flag != 0; }

// Charges run-time extras to the countdown.
inline void use_cycles(int n) { m68ki_remaining_cycles -= n; }

// ---- effective addresses ------------------------------------------------------------------------

// Handlers are specialised on the addressing forms of the decoder.
using m68kdec::EA_DN, m68kdec::EA_AN, m68kdec::EA_AI, m68kdec::EA_PI, m68kdec::EA_PD, m68kdec::EA_DI,
    m68kdec::EA_IX, m68kdec::EA_AW, m68kdec::EA_AL, m68kdec::EA_PCDI, m68kdec::EA_PCIX, m68kdec::EA_IMM,
    m68kdec::EA_FORM_COUNT, m68kdec::EA_NONE;

// Indexed address: reads the brief or (68020) full extension word at pc, with memory indirection.
uint32_t indexed_address(uint32_t base);

template <int S> constexpr uint32_t step_of(unsigned reg) { return (S == 1 && reg == 7) ? 2 : S; }

// Address of a memory operand; applies the (An)+ / -(An) update.
template <int S, unsigned F> inline uint32_t ea_address(unsigned reg) {
    if constexpr (F == EA_AI) return areg(reg);
    else if constexpr (F == EA_PI) {
        uint32_t a = areg(reg);
        areg(reg) = a + step_of<S>(reg);
        return a;
    } else if constexpr (F == EA_PD) {
        return areg(reg) -= step_of<S>(reg);
    } else if constexpr (F == EA_DI) {
        uint32_t base = areg(reg);
        return base + uint32_t(int32_t(int16_t(fetch16())));
    } else if constexpr (F == EA_IX) {
        return indexed_address(areg(reg));
    } else if constexpr (F == EA_AW) {
        return uint32_t(int32_t(int16_t(fetch16())));
    } else if constexpr (F == EA_AL) {
        return fetch32();
    } else if constexpr (F == EA_PCDI) {
        uint32_t base = m68ki_cpu.pc;
        return base + uint32_t(int32_t(int16_t(fetch16())));
    } else if constexpr (F == EA_PCIX) {
        return indexed_address(m68ki_cpu.pc);
    } else {
        return 0;  // register and immediate forms have no address
    }
}

template <unsigned F> constexpr bool is_memory_form = F >= EA_AI&& F <= EA_PCIX;

// Reads an operand of size S, zero-extended.
template <int S, unsigned F> inline uint32_t read_ea(unsigned reg) {
    if constexpr (F == EA_DN) return dreg(reg) & size_mask<S>;
    else if constexpr (F == EA_AN)
        return areg(reg) & size_mask<S>;
    else if constexpr (F == EA_IMM)
        return fetch_imm<S>();
    else
        return read<S>(ea_address<S, F>(reg));
}

// Writes an operand of size S (data register: low bytes only).
template <int S, unsigned F> inline void write_ea(unsigned reg, uint32_t v) {
    if constexpr (F == EA_DN) set_low<S>(dreg(reg), v);
    else if constexpr (F == EA_AN)
        areg(reg) = v;
    else if constexpr (is_memory_form<F> && F != EA_PCDI && F != EA_PCIX)
        write<S>(ea_address<S, F>(reg), v);
}

// Read-modify-write of an operand: fn receives the zero-extended value and returns the result.
template <int S, unsigned F, class Fn> inline void modify_ea(unsigned reg, Fn fn) {
    if constexpr (F == EA_DN) {
        uint32_t& r = dreg(reg);
        set_low<S>(r, fn(r & size_mask<S>));
    } else if constexpr (is_memory_form<F> && F != EA_PCDI && F != EA_PCIX) {
        uint32_t a = ea_address<S, F>(reg);
        write<S>(a, fn(read<S>(a)));
    }
}

}  // namespace m68ki
