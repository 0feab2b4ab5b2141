// BTST, BCHG, BCLR, BSET with a register or an immediate bit number.
#include "ops.h"

namespace m68ki {
namespace {

enum Kind { TST, CHG, CLR, SET };

template <Kind K> inline uint32_t apply(uint32_t v, uint32_t mask) {
    m68ki_cpu.not_z_flag = v & mask;
    if constexpr (K == CHG) return v ^ mask;
    else if constexpr (K == CLR)
        return v & ~mask;
    else
        return v | mask;
}

// Data registers: 32 bits; on the 68000 the modifying forms take 2 cycles more for bits 16-31.
template <Model M, Kind K, bool Immediate, unsigned F> void bit_op() {
    unsigned n = Immediate ? fetch16() : dreg(ir_rx());
    if constexpr (F == EA_DN) {
        uint32_t mask = 1u << (n & 31);
        uint32_t& r = dreg(ir_ry());
        if constexpr (K == TST) {
            m68ki_cpu.not_z_flag = r & mask;
        } else {
            r = apply<K>(r, mask);
            if constexpr (M == MODEL_68000)
                if ((n & 31) >= 16) use_cycles(2);
        }
    } else {
        uint32_t mask = 1u << (n & 7);
        if constexpr (K == TST) m68ki_cpu.not_z_flag = read_ea<1, F>(ir_ry()) & mask;
        else
            modify_ea<1, F>(ir_ry(), [mask](uint32_t v) { return apply<K>(v, mask); });
    }
}

// clang-format off
#define BIT_KINDS(M, I) {M68KI_EA_ROW(bit_op, M, TST, I), M68KI_EA_ROW(bit_op, M, CHG, I), \
                         M68KI_EA_ROW(bit_op, M, CLR, I), M68KI_EA_ROW(bit_op, M, SET, I)}
// clang-format on
// [model][immediate][kind][form]
constexpr m68ki_handler bit_table[2][2][4][EA_FORM_COUNT] = {
    {BIT_KINDS(MODEL_68000, false), BIT_KINDS(MODEL_68000, true)},
    {BIT_KINDS(MODEL_68020, false), BIT_KINDS(MODEL_68020, true)}};

}  // namespace

m68ki_handler build_bit(Model m, const OpcodeInfo& info, uint16_t op) {
    bool immediate =
        info.op == Op::BtstImm || info.op == Op::BchgImm || info.op == Op::BclrImm || info.op == Op::BsetImm;
    return bit_table[model_index(m)][immediate][(op >> 6) & 3][info.ea];
}

}  // namespace m68ki
