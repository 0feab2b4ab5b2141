// Decimal arithmetic: ABCD, SBCD, NBCD, and the 68020's PACK and UNPK.
#include "ops.h"

namespace m68ki {
namespace {

// Binary sum or difference first, then the decimal correction; V reports bit 7 changed by the
// correction, N follows bit 7 of the result, Z is only ever cleared.
void set_bcd_flags(uint32_t result, bool carry, uint32_t v) {
    auto& c = m68ki_cpu;
    c.x_flag = c.c_flag = carry ? 0x100 : 0;
    c.n_flag = result & 0xFF;
    c.v_flag = v & 0x80;
    c.not_z_flag |= result & 0xFF;
}

uint32_t bcd_add(uint32_t s, uint32_t d) {
    uint32_t x = flag_x();
    uint32_t binary = d + s + x;
    uint32_t r = binary;
    if ((d & 0xF) + (s & 0xF) + x > 9) r += 6;
    bool carry = binary > 0x99;
    if (carry) r += 0x60;
    set_bcd_flags(r, carry, ~binary & r);
    return r & 0xFF;
}

uint32_t bcd_sub(uint32_t s, uint32_t d) {
    uint32_t x = flag_x();
    uint32_t binary = d - s - x;
    uint32_t r = binary;
    if (int32_t(d & 0xF) - int32_t(s & 0xF) - int32_t(x) < 0) r -= 6;
    bool carry = (binary & 0x100) || (r & 0x100);
    if (binary & 0x100) r -= 0x60;
    set_bcd_flags(r, carry, binary & ~r);
    return r & 0xFF;
}

template <bool Add, bool Memory> void bcd_op() {
    auto op = [](uint32_t s, uint32_t d) { return Add ? bcd_add(s, d) : bcd_sub(s, d); };
    if constexpr (Memory) {
        uint32_t s = read8(ea_address<1, EA_PD>(ir_ry()));
        uint32_t a = ea_address<1, EA_PD>(ir_rx());
        write8(a, op(s, read8(a)));
    } else {
        uint32_t& r = dreg(ir_rx());
        set_low<1>(r, op(dreg(ir_ry()) & 0xFF, r & 0xFF));
    }
}

template <int S, unsigned F> void nbcd() {
    modify_ea<1, F>(ir_ry(), [](uint32_t d) { return bcd_sub(d, 0); });
}

template <bool Memory> void pack() {
    if constexpr (Memory) {
        uint32_t lo = read8(ea_address<1, EA_PD>(ir_ry()));
        uint32_t hi = read8(ea_address<1, EA_PD>(ir_ry()));
        uint32_t v = ((hi << 8) | lo) + fetch16();
        write8(ea_address<1, EA_PD>(ir_rx()), ((v >> 4) & 0xF0) | (v & 0x0F));
    } else {
        uint32_t v = dreg(ir_ry()) + fetch16();
        set_low<1>(dreg(ir_rx()), ((v >> 4) & 0xF0) | (v & 0x0F));
    }
}

template <bool Memory> void unpk() {
    if constexpr (Memory) {
        uint32_t s = read8(ea_address<1, EA_PD>(ir_ry()));
        uint32_t v = (((s << 4) & 0x0F00) | (s & 0x0F)) + fetch16();
        write8(ea_address<1, EA_PD>(ir_rx()), v);
        write8(ea_address<1, EA_PD>(ir_rx()), v >> 8);
    } else {
        uint32_t s = dreg(ir_ry());
        set_low<2>(dreg(ir_rx()), (((s << 4) & 0x0F00) | (s & 0x0F)) + fetch16());
    }
}

constexpr HandlerRow nbcd_row = M68KI_EA_ROW(nbcd, 1);

}  // namespace

m68ki_handler build_bcd(Model, const OpcodeInfo& info, uint16_t op) {
    const bool memory = op & 8;
    switch (info.op) {
        case Op::Abcd: return memory ? &bcd_op<true, true> : &bcd_op<true, false>;
        case Op::Sbcd: return memory ? &bcd_op<false, true> : &bcd_op<false, false>;
        case Op::Nbcd: return nbcd_row[info.ea];
        case Op::Pack: return memory ? &pack<true> : &pack<false>;
        case Op::Unpk: return memory ? &unpk<true> : &unpk<false>;
        default: return nullptr;
    }
}

}  // namespace m68ki
