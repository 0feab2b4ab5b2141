// AND, OR, EOR (register, memory and immediate forms), NOT, TST, TAS.
#include "ops.h"

namespace m68ki {
namespace {

enum Logic { AND, OR, EOR };

template <Logic L> inline uint32_t apply(uint32_t a, uint32_t b) {
    if constexpr (L == AND) return a & b;
    else if constexpr (L == OR)
        return a | b;
    else
        return a ^ b;
}

template <Logic L, int S, unsigned F> void to_reg() {
    uint32_t s = read_ea<S, F>(ir_ry());
    uint32_t& r = dreg(ir_rx());
    uint32_t v = apply<L>(r, s) & size_mask<S>;
    set_logic_flags<S>(v);
    set_low<S>(r, v);
}
template <Logic L, int S, unsigned F> void to_mem() {
    uint32_t s = dreg(ir_rx());
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) {
        uint32_t v = apply<L>(d, s) & size_mask<S>;
        set_logic_flags<S>(v);
        return v;
    });
}
template <Logic L, int S, unsigned F> void immediate() {
    uint32_t s = fetch_imm<S>();
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) {
        uint32_t v = apply<L>(d, s);
        set_logic_flags<S>(v);
        return v;
    });
}
template <int S, unsigned F> void not_() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) {
        uint32_t v = ~d & size_mask<S>;
        set_logic_flags<S>(v);
        return v;
    });
}
template <int S, unsigned F> void tst() { set_logic_flags<S>(read_ea<S, F>(ir_ry())); }
template <int S, unsigned F> void tas() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) {
        set_logic_flags<1>(d);
        return d | 0x80;
    });
}

constexpr SizedRows and_to_reg = M68KI_EA_SIZES(to_reg, AND);
constexpr SizedRows or_to_reg = M68KI_EA_SIZES(to_reg, OR);
constexpr SizedRows and_to_mem = M68KI_EA_SIZES(to_mem, AND);
constexpr SizedRows or_to_mem = M68KI_EA_SIZES(to_mem, OR);
constexpr SizedRows eor_to_mem = M68KI_EA_SIZES(to_mem, EOR);
constexpr SizedRows andi = M68KI_EA_SIZES(immediate, AND);
constexpr SizedRows ori = M68KI_EA_SIZES(immediate, OR);
constexpr SizedRows eori = M68KI_EA_SIZES(immediate, EOR);
constexpr SizedRows not_rows = M68KI_EA_SIZES(not_);
constexpr SizedRows tst_rows = M68KI_EA_SIZES(tst);
constexpr HandlerRow tas_row = M68KI_EA_ROW(tas, 1);

}  // namespace

m68ki_handler build_logic(Model, const OpcodeInfo& info, uint16_t) {
    switch (info.op) {
        case Op::AndToReg: return pick(and_to_reg, info);
        case Op::OrToReg: return pick(or_to_reg, info);
        case Op::AndToMem: return pick(and_to_mem, info);
        case Op::OrToMem: return pick(or_to_mem, info);
        case Op::Eor: return pick(eor_to_mem, info);
        case Op::Andi: return pick(andi, info);
        case Op::Ori: return pick(ori, info);
        case Op::Eori: return pick(eori, info);
        case Op::Not: return pick(not_rows, info);
        case Op::Tst: return pick(tst_rows, info);
        case Op::Tas: return tas_row[info.ea];
        default: return nullptr;
    }
}

}  // namespace m68ki
