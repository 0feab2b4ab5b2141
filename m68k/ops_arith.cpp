// ADD, SUB, CMP and their address, immediate, quick and extended forms; NEG, NEGX, CLR.
#include "ops.h"

namespace m68ki {
namespace {

template <int S> inline uint32_t add_op(uint32_t s, uint32_t d) {
    uint32_t r = d + s;
    set_add_flags<S>(s, d, r);
    return r;
}
template <int S> inline uint32_t sub_op(uint32_t s, uint32_t d) {
    uint32_t r = d - s;
    set_sub_flags<S>(s, d, r);
    return r;
}

template <int S, unsigned F> void add_to_reg() {
    uint32_t s = read_ea<S, F>(ir_ry());
    uint32_t& r = dreg(ir_rx());
    set_low<S>(r, add_op<S>(s, r & size_mask<S>));
}
template <int S, unsigned F> void sub_to_reg() {
    uint32_t s = read_ea<S, F>(ir_ry());
    uint32_t& r = dreg(ir_rx());
    set_low<S>(r, sub_op<S>(s, r & size_mask<S>));
}
template <int S, unsigned F> void add_to_mem() {
    uint32_t s = dreg(ir_rx()) & size_mask<S>;
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return add_op<S>(s, d); });
}
template <int S, unsigned F> void sub_to_mem() {
    uint32_t s = dreg(ir_rx()) & size_mask<S>;
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return sub_op<S>(s, d); });
}
template <int S, unsigned F> void addi() {
    uint32_t s = fetch_imm<S>();
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return add_op<S>(s, d); });
}
template <int S, unsigned F> void subi() {
    uint32_t s = fetch_imm<S>();
    modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return sub_op<S>(s, d); });
}
inline uint32_t quick_data() { return ((m68ki_cpu.ir >> 9) - 1) % 8 + 1; }

template <int S, unsigned F> void addq() {
    uint32_t s = quick_data();
    if constexpr (F == EA_AN) areg(ir_ry()) += s;
    else modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return add_op<S>(s, d); });
}
template <int S, unsigned F> void subq() {
    uint32_t s = quick_data();
    if constexpr (F == EA_AN) areg(ir_ry()) -= s;
    else modify_ea<S, F>(ir_ry(), [s](uint32_t d) { return sub_op<S>(s, d); });
}
template <int S, unsigned F> void adda() {
    uint32_t s = sign_extend<S>(read_ea<S, F>(ir_ry()));
    areg(ir_rx()) += s;
}
template <int S, unsigned F> void suba() {
    uint32_t s = sign_extend<S>(read_ea<S, F>(ir_ry()));
    areg(ir_rx()) -= s;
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
template <int S> inline uint32_t addx_op(uint32_t s, uint32_t d) {
    uint32_t z = m68ki_cpu.not_z_flag;
    uint32_t r = d + s + flag_x();
    set_add_flags<S>(s, d, r);
    m68ki_cpu.not_z_flag = z | (r & size_mask<S>);
    return r;
}
template <int S> inline uint32_t subx_op(uint32_t s, uint32_t d) {
    uint32_t z = m68ki_cpu.not_z_flag;
    uint32_t r = d - s - flag_x();
    set_sub_flags<S>(s, d, r);
    m68ki_cpu.not_z_flag = z | (r & size_mask<S>);
    return r;
}
template <int S, bool Memory> void addx() {
    if constexpr (Memory) {
        uint32_t s = read<S>(ea_address<S, EA_PD>(ir_ry()));
        uint32_t a = ea_address<S, EA_PD>(ir_rx());
        write<S>(a, addx_op<S>(s, read<S>(a)));
    } else {
        uint32_t& r = dreg(ir_rx());
        set_low<S>(r, addx_op<S>(dreg(ir_ry()) & size_mask<S>, r & size_mask<S>));
    }
}
template <int S, bool Memory> void subx() {
    if constexpr (Memory) {
        uint32_t s = read<S>(ea_address<S, EA_PD>(ir_ry()));
        uint32_t a = ea_address<S, EA_PD>(ir_rx());
        write<S>(a, subx_op<S>(s, read<S>(a)));
    } else {
        uint32_t& r = dreg(ir_rx());
        set_low<S>(r, subx_op<S>(dreg(ir_ry()) & size_mask<S>, r & size_mask<S>));
    }
}
template <int S, unsigned F> void neg() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) { return sub_op<S>(d, 0); });
}
template <int S, unsigned F> void negx() {
    modify_ea<S, F>(ir_ry(), [](uint32_t d) { return subx_op<S>(d, 0); });
}
template <int S, unsigned F> void clr() {
    write_ea<S, F>(ir_ry(), 0);
    m68ki_cpu.n_flag = m68ki_cpu.not_z_flag = m68ki_cpu.v_flag = m68ki_cpu.c_flag = 0;
}

constexpr SizedRows add_to_reg_rows = M68KI_EA_SIZES(add_to_reg);
constexpr SizedRows sub_to_reg_rows = M68KI_EA_SIZES(sub_to_reg);
constexpr SizedRows add_to_mem_rows = M68KI_EA_SIZES(add_to_mem);
constexpr SizedRows sub_to_mem_rows = M68KI_EA_SIZES(sub_to_mem);
constexpr SizedRows addi_rows = M68KI_EA_SIZES(addi);
constexpr SizedRows subi_rows = M68KI_EA_SIZES(subi);
constexpr SizedRows addq_rows = M68KI_EA_SIZES(addq);
constexpr SizedRows subq_rows = M68KI_EA_SIZES(subq);
constexpr SizedRows adda_rows = M68KI_EA_SIZES(adda);
constexpr SizedRows suba_rows = M68KI_EA_SIZES(suba);
constexpr SizedRows cmp_rows = M68KI_EA_SIZES(cmp);
constexpr SizedRows cmpa_rows = M68KI_EA_SIZES(cmpa);
constexpr SizedRows cmpi_rows = M68KI_EA_SIZES(cmpi);
constexpr SizedRows neg_rows = M68KI_EA_SIZES(neg);
constexpr SizedRows negx_rows = M68KI_EA_SIZES(negx);
constexpr SizedRows clr_rows = M68KI_EA_SIZES(clr);
constexpr m68ki_handler cmpm_handlers[3] = {&cmpm<1>, &cmpm<2>, &cmpm<4>};
constexpr m68ki_handler addx_handlers[2][3] = {{&addx<1, false>, &addx<2, false>, &addx<4, false>},
                                               {&addx<1, true>, &addx<2, true>, &addx<4, true>}};
constexpr m68ki_handler subx_handlers[2][3] = {{&subx<1, false>, &subx<2, false>, &subx<4, false>},
                                               {&subx<1, true>, &subx<2, true>, &subx<4, true>}};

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
