// Program flow: Bcc, BRA, BSR, DBcc, JMP, JSR, RTS, RTR, RTD, TRAP, TRAPV, TRAPcc, CHK.
#include "ops.h"

namespace m68ki {
namespace {

enum Disp { DISP8, DISP16, DISP32 };

template <Disp D> inline uint32_t branch_displacement() {
    if constexpr (D == DISP8) return uint32_t(int32_t(int8_t(m68ki_cpu.ir)));
    else if constexpr (D == DISP16)
        return uint32_t(int32_t(int16_t(fetch16())));
    else
        return fetch32();
}

template <Model M, unsigned CC, Disp D> void bcc() {
    uint32_t base = m68ki_cpu.pc;
    uint32_t disp = branch_displacement<D>();
    if (test_condition<CC>()) {
        m68ki_cpu.pc = base + disp;
    } else if constexpr (D == DISP8) {
        use_cycles(-2);
    } else if constexpr (M == MODEL_68000 && D == DISP16) {
        use_cycles(2);
    }
}
template <Disp D> void bsr() {
    uint32_t base = m68ki_cpu.pc;
    uint32_t disp = branch_displacement<D>();
    push32(m68ki_cpu.pc);
    m68ki_cpu.pc = base + disp;
}

template <Model M, unsigned CC> void dbcc() {
    uint32_t base = m68ki_cpu.pc;
    uint32_t disp = uint32_t(int32_t(int16_t(fetch16())));
    if (test_condition<CC>()) {
        if constexpr (M == MODEL_68000) use_cycles(2);
        return;
    }
    uint32_t& r = dreg(ir_ry());
    uint32_t count = (r - 1) & 0xFFFF;
    set_low<2>(r, count);
    if (count != 0xFFFF) m68ki_cpu.pc = base + disp;
    else
        use_cycles(4);
}

template <int S, unsigned F> void jmp() { m68ki_cpu.pc = ea_address<4, F>(ir_ry()); }
template <int S, unsigned F> void jsr() {
    uint32_t target = ea_address<4, F>(ir_ry());
    push32(m68ki_cpu.pc);
    m68ki_cpu.pc = target;
}
void rts() { m68ki_cpu.pc = pop32(); }
void rtr() {
    set_ccr(pop16());
    m68ki_cpu.pc = pop32();
}
void rtd() {
    uint32_t disp = uint32_t(int32_t(int16_t(fetch16())));
    m68ki_cpu.pc = pop32();
    areg(7) += disp;
}
void trap() { exception_trap(VEC_TRAP_BASE + (m68ki_cpu.ir & 15)); }
void trapv() {
    if (m68ki_cpu.v_flag & 0x80) exception_trap_with_address(VEC_TRAPV);
}
template <unsigned CC, int S> void trapcc() {
    if constexpr (S == 2) m68ki_cpu.pc += 2;
    else if constexpr (S == 4)
        m68ki_cpu.pc += 4;
    if (test_condition<CC>()) exception_trap_with_address(VEC_TRAPV);
}

template <int S, unsigned F> void chk() {
    int32_t bound = int32_t(sign_extend<S>(read_ea<S, F>(ir_ry())));
    int32_t v = int32_t(sign_extend<S>(dreg(ir_rx())));
    auto& c = m68ki_cpu;
    c.not_z_flag = uint32_t(v) & size_mask<S>;
    c.v_flag = c.c_flag = 0;
    c.n_flag = v < 0 ? 0x80 : 0;
    if (v > bound) {
        exception_trap_with_address(VEC_CHK);
    } else if (v < 0) {
        // The sign test comes second; it takes two cycles more unless the bound difference
        // overflowed the operand size.
        if (int32_t(sign_extend<S>(uint32_t(bound) - uint32_t(v))) >= 0) use_cycles(2);
        exception_trap_with_address(VEC_CHK);
    }
}

// clang-format off
#define BCC_CONDS(M, D)                                                                              \
    {&bcc<M, 0, D>, &bcc<M, 1, D>, &bcc<M, 2, D>, &bcc<M, 3, D>, &bcc<M, 4, D>, &bcc<M, 5, D>,        \
     &bcc<M, 6, D>, &bcc<M, 7, D>, &bcc<M, 8, D>, &bcc<M, 9, D>, &bcc<M, 10, D>, &bcc<M, 11, D>,     \
     &bcc<M, 12, D>, &bcc<M, 13, D>, &bcc<M, 14, D>, &bcc<M, 15, D>}
#define BCC_DISPS(M) {BCC_CONDS(M, DISP8), BCC_CONDS(M, DISP16), BCC_CONDS(M, DISP32)}
// clang-format on
constexpr m68ki_handler bcc_table[2][3][16] = {BCC_DISPS(MODEL_68000), BCC_DISPS(MODEL_68020)};

// clang-format off
#define COND_TABLE(fn, ...)                                                                          \
    {&fn<__VA_ARGS__, 0>, &fn<__VA_ARGS__, 1>, &fn<__VA_ARGS__, 2>, &fn<__VA_ARGS__, 3>,             \
     &fn<__VA_ARGS__, 4>, &fn<__VA_ARGS__, 5>, &fn<__VA_ARGS__, 6>, &fn<__VA_ARGS__, 7>,             \
     &fn<__VA_ARGS__, 8>, &fn<__VA_ARGS__, 9>, &fn<__VA_ARGS__, 10>, &fn<__VA_ARGS__, 11>,           \
     &fn<__VA_ARGS__, 12>, &fn<__VA_ARGS__, 13>, &fn<__VA_ARGS__, 14>, &fn<__VA_ARGS__, 15>}
// clang-format on
constexpr m68ki_handler dbcc_table[2][16] = {COND_TABLE(dbcc, MODEL_68000), COND_TABLE(dbcc, MODEL_68020)};

// clang-format off
#define TRAPCC_CONDS(S)                                                                              \
    {&trapcc<0, S>, &trapcc<1, S>, &trapcc<2, S>, &trapcc<3, S>, &trapcc<4, S>, &trapcc<5, S>,        \
     &trapcc<6, S>, &trapcc<7, S>, &trapcc<8, S>, &trapcc<9, S>, &trapcc<10, S>, &trapcc<11, S>,     \
     &trapcc<12, S>, &trapcc<13, S>, &trapcc<14, S>, &trapcc<15, S>}
// clang-format on
constexpr m68ki_handler trapcc_table[3][16] = {TRAPCC_CONDS(0), TRAPCC_CONDS(2), TRAPCC_CONDS(4)};

constexpr HandlerRow jmp_row = M68KI_EA_ROW(jmp, 4);
constexpr HandlerRow jsr_row = M68KI_EA_ROW(jsr, 4);
constexpr SizedRows chk_rows = M68KI_EA_SIZES(chk);

Disp disp_of(const OpcodeInfo& info) { return info.size == 1 ? DISP8 : info.size == 2 ? DISP16 : DISP32; }

}  // namespace

m68ki_handler build_flow(Model m, const OpcodeInfo& info, uint16_t op) {
    switch (info.op) {
        case Op::Bra:
        case Op::Bcc: return bcc_table[model_index(m)][disp_of(info)][(op >> 8) & 15];
        case Op::Bsr: {
            static constexpr m68ki_handler h[3] = {&bsr<DISP8>, &bsr<DISP16>, &bsr<DISP32>};
            return h[disp_of(info)];
        }
        case Op::Dbcc: return dbcc_table[model_index(m)][(op >> 8) & 15];
        case Op::Jmp: return jmp_row[info.ea];
        case Op::Jsr: return jsr_row[info.ea];
        case Op::Rts: return &rts;
        case Op::Rtr: return &rtr;
        case Op::Rtd: return &rtd;
        case Op::Trap: return &trap;
        case Op::Trapv: return &trapv;
        case Op::Trapcc: return trapcc_table[info.size == 0 ? 0 : info.size == 2 ? 1 : 2][(op >> 8) & 15];
        case Op::Chk: return pick(chk_rows, info);
        default: return nullptr;
    }
}

}  // namespace m68ki
