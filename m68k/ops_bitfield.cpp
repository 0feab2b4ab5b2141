// The 68020's bit-field instructions on data registers and memory.
#include "ops.h"

namespace m68ki {
namespace {

enum Kind { TST, EXTU, CHG, EXTS, CLR, FFO, SET, INS };

struct Field {
    int32_t offset;
    unsigned width;  // 1..32
};

Field field_of(uint32_t ext) {
    Field f;
    f.offset = (ext & 0x800) ? int32_t(dreg((ext >> 6) & 7)) : int32_t((ext >> 6) & 31);
    unsigned w = (ext & 0x20) ? dreg(ext & 7) : ext;
    f.width = ((w - 1) & 31) + 1;
    return f;
}

// Applies the operation to the field value; returns the new value for the modifying kinds.
template <Kind K> uint32_t operate(uint32_t ext, uint32_t value, const Field& f) {
    auto& c = m68ki_cpu;
    uint32_t top_aligned = value << (32 - f.width);
    uint32_t width_mask = f.width == 32 ? 0xFFFFFFFFu : (1u << f.width) - 1;
    uint32_t& reg = dreg((ext >> 12) & 7);
    uint32_t flags_from = value;
    uint32_t result = value;
    if constexpr (K == INS) {
        result = reg & width_mask;
        flags_from = result;
        top_aligned = result << (32 - f.width);
    }
    c.n_flag = top_aligned >> 24;
    c.not_z_flag = flags_from;
    c.v_flag = c.c_flag = 0;
    if constexpr (K == EXTU) reg = value;
    else if constexpr (K == EXTS)
        reg = uint32_t(int32_t(top_aligned) >> (32 - f.width));
    else if constexpr (K == FFO) {
        unsigned i = 0;
        while (i < f.width && !(top_aligned & (0x80000000u >> i))) i++;
        reg = uint32_t(f.offset) + i;
    } else if constexpr (K == CHG)
        result = ~value & width_mask;
    else if constexpr (K == CLR)
        result = 0;
    else if constexpr (K == SET)
        result = width_mask;
    return result;
}

template <Kind K> constexpr bool modifies = K == CHG || K == CLR || K == SET || K == INS;

template <Kind K, int S, unsigned F> void bitfield() {
    uint32_t ext = fetch16();
    Field f = field_of(ext);
    if constexpr (F == EA_DN) {
        uint32_t& d = dreg(ir_ry());
        unsigned rot = unsigned(f.offset) & 31;
        uint32_t v = rot ? (d << rot) | (d >> (32 - rot)) : d;  // field now at the top
        uint32_t r = operate<K>(ext, v >> (32 - f.width), f);
        if constexpr (modifies<K>) {
            uint32_t mask = f.width == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> f.width);
            v = (v & ~mask) | (r << (32 - f.width));
            d = rot ? (v >> rot) | (v << (32 - rot)) : v;
        }
    } else {
        uint32_t a = ea_address<1, F>(ir_ry()) + uint32_t(f.offset >> 3);
        unsigned bit = unsigned(f.offset) & 7;
        unsigned bytes = (bit + f.width + 7) / 8;
        uint64_t raw = 0;
        for (unsigned i = 0; i < bytes; i++) raw |= uint64_t(read8(a + i)) << (56 - 8 * i);
        unsigned shift = 64 - bit - f.width;
        uint64_t mask = ((~uint64_t(0)) >> (64 - f.width)) << shift;
        uint32_t r = operate<K>(ext, uint32_t((raw & mask) >> shift), f);
        if constexpr (modifies<K>) {
            raw = (raw & ~mask) | (uint64_t(r) << shift);
            for (unsigned i = 0; i < bytes; i++) write8(a + i, uint32_t(raw >> (56 - 8 * i)));
        }
    }
}

constexpr m68ki_handler bitfield_table[8][EA_FORM_COUNT] = {
    M68KI_EA_ROW(bitfield, TST, 4),  M68KI_EA_ROW(bitfield, EXTU, 4), M68KI_EA_ROW(bitfield, CHG, 4),
    M68KI_EA_ROW(bitfield, EXTS, 4), M68KI_EA_ROW(bitfield, CLR, 4),  M68KI_EA_ROW(bitfield, FFO, 4),
    M68KI_EA_ROW(bitfield, SET, 4),  M68KI_EA_ROW(bitfield, INS, 4)};

}  // namespace

m68ki_handler build_bitfield(Model, const OpcodeInfo& info, uint16_t op) {
    return bitfield_table[(op >> 8) & 7][info.ea];
}

}  // namespace m68ki
