// ADD, SUB, CMP and their address, immediate, quick and extended forms; NEG, NEGX, CLR.
#include "ops.h"

namespace m68ki {
namespace {

enum Arith { ADD, SUB };

template <Arith A, int S> inline uint32_t arith(uint32_t s, uint32_t d) {
    uint32_t r = A == ADD ? d + s : d - s;
    if constexpr (A == ADD) set_add_flags<S>(s, d, r);
    else
        set_sub_flags<S>(s, d, r);
    return r;
}

template <Arith A, int S, unsigned F> void to_reg() {
    uint32_t s = read_ea<S, F>(ir_ry());
    uint32_t& r = dreg(ir_rx());
    set_low<S>(r, arith<A, S>(s, r & size_mask<S>));
}
template <Arith A, int S, unsigned F> void to_mem() {
    uint32_t s = dreg(ir_rx()) & size_mask<S>;
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return arith<A, S>(s, d); });
}
template <Arith A, int S, unsigned F> void immediate() {
    uint32_t s = fetch_imm<S>();
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return arith<A, S>(s, d); });
}
inline uint32_t quick_data() { return ((m68ki_cpu.ir >> 9) - 1) % 8 + 1; }

template <Arith A, int S, unsigned F> void quick() {
    uint32_t s = quick_data();
    if constexpr (F == EA_AN) areg(ir_ry()) = A == ADD ? areg(ir_ry()) + s : areg(ir_ry()) - s;
    else
        modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return arith<A, S>(s, d); });
}
template <Arith A, int S, unsigned F> void address() {
    uint32_t s = sign_extend<S>(read_ea<S, F>(ir_ry()));
    areg(ir_rx()) = A == ADD ? areg(ir_rx()) + s : areg(ir_rx()) - s;
}
template <int S, unsigned F> void cmp() {
    uint32_t s = read_ea<S, F>(ir_ry());
    uint32_t d = dreg(ir_rx()) & size_mask<S>;
    set_cmp_flags<S>(s, d, d - s);
}
template <int S, unsigned F> void cmpa() {
    uint32_t s = sign_extend<S>(read_ea<S, F>(ir_ry()));
    uint32_t d = areg(ir_rx());
    set_cmp_flags<4>(s, d, d - s);
}
template <int S, unsigned F> void cmpi() {
    uint32_t s = fetch_imm<S>();
    uint32_t d = read_ea<S, F>(ir_ry());
    set_cmp_flags<S>(s, d, d - s);
}
template <int S> void cmpm() {
    uint32_t s = read<S>(ea_address<S, EA_PI>(ir_ry()));
    uint32_t d = read<S>(ea_address<S, EA_PI>(ir_rx()));
    set_cmp_flags<S>(s, d, d - s);
}

// ADDX/SUBX/NEGX: the extend bit joins the operation; Z is only ever cleared.
template <Arith A, int S> inline uint32_t extended_op(uint32_t s, uint32_t d) {
    uint32_t z = m68ki_cpu.not_z_flag;
    uint32_t r = A == ADD ? d + s + flag_x() : d - s - flag_x();
    if constexpr (A == ADD) set_add_flags<S>(s, d, r);
    else
        set_sub_flags<S>(s, d, r);
    m68ki_cpu.not_z_flag = z | (r & size_mask<S>);
    return r;
}
template <Arith A, int S, bool Memory> void extended() {
    if constexpr (Memory) {
        uint32_t s = read<S>(ea_address<S, EA_PD>(ir_ry()));
        uint32_t a = ea_address<S, EA_PD>(ir_rx());
        write<S>(a, extended_op<A, S>(s, read<S>(a)));
    } else {
        uint32_t& r = dreg(ir_rx());
        set_low<S>(r, extended_op<A, S>(dreg(ir_ry()) & size_mask<S>, r & size_mask<S>));
    }
}
template <int S, unsigned F> void neg() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) { return arith<SUB, S>(d, 0); });
}
template <int S, unsigned F> void negx() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) { return extended_op<SUB, S>(d, 0); });
}
template <int S, unsigned F> void clr() {
    write_ea<S, F>(ir_ry(), 0);
    m68ki_cpu.n_flag = m68ki_cpu.not_z_flag = m68ki_cpu.v_flag = m68ki_cpu.c_flag = 0;
}

constexpr SizedRows add_to_reg_rows = M68KI_EA_SIZES(to_reg, ADD);
constexpr SizedRows sub_to_reg_rows = M68KI_EA_SIZES(to_reg, SUB);
constexpr SizedRows add_to_mem_rows = M68KI_EA_SIZES(to_mem, ADD);
constexpr SizedRows sub_to_mem_rows = M68KI_EA_SIZES(to_mem, SUB);
constexpr SizedRows addi_rows = M68KI_EA_SIZES(immediate, ADD);
constexpr SizedRows subi_rows = M68KI_EA_SIZES(immediate, SUB);
constexpr SizedRows addq_rows = M68KI_EA_SIZES(quick, ADD);
constexpr SizedRows subq_rows = M68KI_EA_SIZES(quick, SUB);
constexpr SizedRows adda_rows = M68KI_EA_SIZES(address, ADD);
constexpr SizedRows suba_rows = M68KI_EA_SIZES(address, SUB);
constexpr SizedRows cmp_rows = M68KI_EA_SIZES(cmp);
constexpr SizedRows cmpa_rows = M68KI_EA_SIZES(cmpa);
constexpr SizedRows cmpi_rows = M68KI_EA_SIZES(cmpi);
constexpr SizedRows neg_rows = M68KI_EA_SIZES(neg);
constexpr SizedRows negx_rows = M68KI_EA_SIZES(negx);
constexpr SizedRows clr_rows = M68KI_EA_SIZES(clr);
constexpr m68ki_handler cmpm_handlers[3] = {&cmpm<1>, &cmpm<2>, &cmpm<4>};
// clang-format off
#define EXTENDED(A) {{&extended<A, 1, false>, &extended<A, 2, false>, &extended<A, 4, false>}, \
                     {&extended<A, 1, true>, &extended<A, 2, true>, &extended<A, 4, true>}}
// clang-format on
constexpr m68ki_handler addx_handlers[2][3] = EXTENDED(ADD);
constexpr m68ki_handler subx_handlers[2][3] = EXTENDED(SUB);

}  // namespace

m68ki_handler build_arith(Model, const OpcodeInfo& info, uint16_t op) {
    switch (info.op) {
        case Op::AddToReg: return pick(add_to_reg_rows, info);
        case Op::SubToReg: return pick(sub_to_reg_rows, info);
        case Op::AddToMem: return pick(add_to_mem_rows, info);
        case Op::SubToMem: return pick(sub_to_mem_rows, info);
        case Op::Addi: return pick(addi_rows, info);
        case Op::Subi: return pick(subi_rows, info);
        case Op::Addq: return pick(addq_rows, info);
        case Op::Subq: return pick(subq_rows, info);
        case Op::Adda: return pick(adda_rows, info);
        case Op::Suba: return pick(suba_rows, info);
        case Op::Cmp: return pick(cmp_rows, info);
        case Op::Cmpa: return pick(cmpa_rows, info);
        case Op::Cmpi: return pick(cmpi_rows, info);
        case Op::Neg: return pick(neg_rows, info);
        case Op::Negx: return pick(negx_rows, info);
        case Op::Clr: return pick(clr_rows, info);
        case Op::Cmpm: return cmpm_handlers[size_index(info.size)];
        case Op::Addx: return addx_handlers[(op >> 3) & 1][size_index(info.size)];
        case Op::Subx: return subx_handlers[(op >> 3) & 1][size_index(info.size)];
        default: return nullptr;
    }
}

}  // namespace m68ki
