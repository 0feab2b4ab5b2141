// Data movement: MOVE, MOVEA, MOVEQ, MOVEM, MOVEP, LEA, PEA, EXG, SWAP, EXT, EXTB, LINK, UNLK, Scc.
#include <bit>

#include "ops.h"

namespace m68ki {
namespace {

template <int S, unsigned SF, unsigned DF> void move() {
    uint32_t v = read_ea<S, SF>(ir_ry());
    set_logic_flags<S>(v);
    write_ea<S, DF>(ir_rx(), v);
}
template <int S, unsigned F> void movea() { areg(ir_rx()) = sign_extend<S>(read_ea<S, F>(ir_ry())); }

void moveq() {
    uint32_t v = uint32_t(int32_t(int8_t(m68ki_cpu.ir)));
    dreg(ir_rx()) = v;
    set_logic_flags<4>(v);
}

// Cycles per register moved: the 68000 takes a bus cycle per word, the 68020 4 per register.
template <Model M, int S> constexpr int movem_shift = M == MODEL_68000 ? (S == 2 ? 2 : 3) : 2;

template <Model M, int S, unsigned F> void movem_to_mem() {
    uint32_t list = fetch16();
    unsigned r = ir_ry();
    if constexpr (F == EA_PD) {
        // Registers go from A7 down to D0; the 68020 stores An already decremented by one operand.
        uint32_t a = areg(r);
        uint32_t own = M == MODEL_68000 ? a : a - S;
        for (unsigned i = 0; i < 16; i++) {
            if (!(list & (1u << i))) continue;
            unsigned reg = 15 - i;
            a -= S;
            write<S>(a, reg == 8 + r ? own : m68ki_cpu.dar[reg]);
        }
        areg(r) = a;
    } else {
        uint32_t a = ea_address<S, F>(r);
        for (unsigned i = 0; i < 16; i++) {
            if (!(list & (1u << i))) continue;
            write<S>(a, m68ki_cpu.dar[i]);
            a += S;
        }
    }
    use_cycles(std::popcount(list) << movem_shift<M, S>);
}

template <Model M, int S, unsigned F> void movem_to_reg() {
    uint32_t list = fetch16();
    unsigned r = ir_ry();
    uint32_t a = F == EA_PI ? areg(r) : ea_address<S, F>(r);
    for (unsigned i = 0; i < 16; i++) {
        if (!(list & (1u << i))) continue;
        m68ki_cpu.dar[i] = sign_extend<S>(read<S>(a));
        a += S;
    }
    if constexpr (F == EA_PI) areg(r) = a;
    use_cycles(std::popcount(list) << movem_shift<M, S>);
}

template <bool ToMemory, bool Long> void movep() {
    uint32_t a = areg(ir_ry()) + uint32_t(int32_t(int16_t(fetch16())));
    uint32_t& d = dreg(ir_rx());
    constexpr unsigned bytes = Long ? 4 : 2;
    if constexpr (ToMemory) {
        for (unsigned i = 0; i < bytes; i++) write8(a + 2 * i, d >> (8 * (bytes - 1 - i)));
    } else {
        uint32_t v = 0;
        for (unsigned i = 0; i < bytes; i++) v = (v << 8) | read8(a + 2 * i);
        set_low<bytes>(d, v);
    }
}

template <int S, unsigned F> void lea() { areg(ir_rx()) = ea_address<4, F>(ir_ry()); }
template <int S, unsigned F> void pea() { push32(ea_address<4, F>(ir_ry())); }

template <unsigned X, unsigned Y> void exg() {
    uint32_t& a = m68ki_cpu.dar[X + ir_rx()];
    uint32_t& b = m68ki_cpu.dar[Y + ir_ry()];
    uint32_t t = a;
    a = b;
    b = t;
}

void swap() {
    uint32_t& r = dreg(ir_ry());
    r = (r << 16) | (r >> 16);
    set_logic_flags<4>(r);
}
void ext_w() {
    uint32_t& r = dreg(ir_ry());
    uint32_t v = sign_extend<1>(r) & 0xFFFF;
    set_low<2>(r, v);
    set_logic_flags<2>(v);
}
void ext_l() {
    uint32_t& r = dreg(ir_ry());
    r = sign_extend<2>(r);
    set_logic_flags<4>(r);
}
void extb_l() {
    uint32_t& r = dreg(ir_ry());
    r = sign_extend<1>(r);
    set_logic_flags<4>(r);
}

template <bool Long> void link() {
    unsigned r = ir_ry();
    uint32_t disp = Long ? fetch32() : uint32_t(int32_t(int16_t(fetch16())));
    uint32_t saved = areg(r);  // LINK A7 saves A7 as it was before the push
    areg(7) -= 4;
    write32(areg(7), saved);
    areg(r) = areg(7);
    areg(7) += disp;
}
void unlk() {
    unsigned r = ir_ry();
    uint32_t a = areg(r);
    uint32_t v = read32(a);
    areg(7) = a + 4;
    areg(r) = v;
}

template <Model M, unsigned CC, unsigned F> void scc() {
    bool t = test_condition<CC>();
    write_ea<1, F>(ir_ry(), t ? 0xFF : 0);
    if constexpr (M == MODEL_68000 && F == EA_DN)
        if (t) use_cycles(2);
}

// clang-format off
#define MOVE_ROWS(S)                                                                                 \
    {                                                                                              \
        M68KI_EA_ROW(move, S, EA_DN), M68KI_EA_ROW(move, S, EA_AN), M68KI_EA_ROW(move, S, EA_AI),  \
            M68KI_EA_ROW(move, S, EA_PI), M68KI_EA_ROW(move, S, EA_PD), M68KI_EA_ROW(move, S, EA_DI), \
            M68KI_EA_ROW(move, S, EA_IX), M68KI_EA_ROW(move, S, EA_AW), M68KI_EA_ROW(move, S, EA_AL), \
            M68KI_EA_ROW(move, S, EA_PCDI), M68KI_EA_ROW(move, S, EA_PCIX), M68KI_EA_ROW(move, S, EA_IMM) \
    }
// clang-format on
constexpr m68ki_handler move_table[3][EA_FORM_COUNT][EA_FORM_COUNT] = {MOVE_ROWS(1), MOVE_ROWS(2),
                                                                       MOVE_ROWS(4)};

// clang-format off
#define SCC_ROWS(M)                                                                                  \
    {                                                                                              \
        M68KI_EA_ROW(scc, M, 0), M68KI_EA_ROW(scc, M, 1), M68KI_EA_ROW(scc, M, 2),                   \
            M68KI_EA_ROW(scc, M, 3), M68KI_EA_ROW(scc, M, 4), M68KI_EA_ROW(scc, M, 5),               \
            M68KI_EA_ROW(scc, M, 6), M68KI_EA_ROW(scc, M, 7), M68KI_EA_ROW(scc, M, 8),               \
            M68KI_EA_ROW(scc, M, 9), M68KI_EA_ROW(scc, M, 10), M68KI_EA_ROW(scc, M, 11),             \
            M68KI_EA_ROW(scc, M, 12), M68KI_EA_ROW(scc, M, 13), M68KI_EA_ROW(scc, M, 14),            \
            M68KI_EA_ROW(scc, M, 15)                                                               \
    }
// clang-format on
constexpr m68ki_handler scc_table[2][16][EA_FORM_COUNT] = {SCC_ROWS(MODEL_68000), SCC_ROWS(MODEL_68020)};

constexpr SizedRows movea_rows = M68KI_EA_SIZES(movea);
constexpr SizedRows movem_to_mem_rows[2] = {M68KI_EA_SIZES(movem_to_mem, MODEL_68000),
                                            M68KI_EA_SIZES(movem_to_mem, MODEL_68020)};
constexpr SizedRows movem_to_reg_rows[2] = {M68KI_EA_SIZES(movem_to_reg, MODEL_68000),
                                            M68KI_EA_SIZES(movem_to_reg, MODEL_68020)};
constexpr HandlerRow lea_row = M68KI_EA_ROW(lea, 4);
constexpr HandlerRow pea_row = M68KI_EA_ROW(pea, 4);

}  // namespace

m68ki_handler build_move(Model m, const OpcodeInfo& info, uint16_t op) {
    switch (info.op) {
        case Op::Move: return move_table[size_index(info.size)][info.ea][info.ea2];
        case Op::Movea: return pick(movea_rows, info);
        case Op::Moveq: return &moveq;
        case Op::MovemToMem: return pick(movem_to_mem_rows[model_index(m)], info);
        case Op::MovemToReg: return pick(movem_to_reg_rows[model_index(m)], info);
        case Op::Movep: {
            static constexpr m68ki_handler h[4] = {&movep<false, false>, &movep<false, true>,
                                                   &movep<true, false>, &movep<true, true>};
            return h[(op >> 6) & 3];
        }
        case Op::Lea: return lea_row[info.ea];
        case Op::Pea: return pea_row[info.ea];
        case Op::Exg:
            switch ((op >> 3) & 0x3F) {
                case 0x28: return &exg<0, 0>;
                case 0x29: return &exg<8, 8>;
                default: return &exg<0, 8>;
            }
        case Op::Swap: return &swap;
        case Op::Ext: return info.size == 2 ? &ext_w : &ext_l;
        case Op::Extb: return &extb_l;
        case Op::LinkW: return &link<false>;
        case Op::LinkL: return &link<true>;
        case Op::Unlk: return &unlk;
        case Op::Scc: return scc_table[model_index(m)][(op >> 8) & 15][info.ea];
        default: return nullptr;
    }
}

}  // namespace m68ki
