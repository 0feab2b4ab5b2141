// 68020 additions: CAS, CAS2, CHK2/CMP2, MOVES.
#include "ops.h"

namespace m68ki {
namespace {

template <int S, unsigned F> void cas() {
    uint32_t ext = fetch16();
    uint32_t a = ea_address<S, F>(ir_ry());
    uint32_t d = read<S>(a);
    uint32_t& dc = dreg(ext & 7);
    uint32_t c = dc & size_mask<S>;
    set_cmp_flags<S>(c, d, d - c);
    if (d == c) {
        write<S>(a, dreg((ext >> 6) & 7));
        use_cycles(3);
    } else {
        set_low<S>(dc, d);
    }
}

template <int S> void cas2() {
    uint32_t ext1 = fetch16();
    uint32_t ext2 = fetch16();
    uint32_t a1 = m68ki_cpu.dar[ext1 >> 12];
    uint32_t a2 = m68ki_cpu.dar[ext2 >> 12];
    uint32_t m1 = read<S>(a1);
    uint32_t m2 = read<S>(a2);
    uint32_t c1 = dreg(ext1 & 7) & size_mask<S>;
    uint32_t c2 = dreg(ext2 & 7) & size_mask<S>;
    set_cmp_flags<S>(c1, m1, m1 - c1);
    if (m1 == c1) {
        set_cmp_flags<S>(c2, m2, m2 - c2);
        if (m2 == c2) {
            write<S>(a1, dreg((ext1 >> 6) & 7));
            write<S>(a2, dreg((ext2 >> 6) & 7));
            use_cycles(3);
            return;
        }
    }
    // With one register for both compare operands, memory operand 1 is what it keeps.
    set_low<S>(dreg(ext2 & 7), m2);
    set_low<S>(dreg(ext1 & 7), m1);
}

// Bounds are compared unsigned when they are ordered that way, else signed; an address register
// is compared on 32 bits against sign-extended bounds.
template <int S, unsigned F> void chk2_cmp2() {
    uint32_t ext = fetch16();
    uint32_t a = ea_address<S, F>(ir_ry());
    uint32_t lower = read<S>(a);
    uint32_t upper = read<S>(a + S);
    uint32_t value;
    bool is_address = ext & 0x8000;
    if (is_address) {
        lower = sign_extend<S>(lower);
        upper = sign_extend<S>(upper);
        value = m68ki_cpu.dar[ext >> 12];
    } else {
        value = m68ki_cpu.dar[ext >> 12] & size_mask<S>;
    }
    bool out;
    if (lower <= upper) {
        out = value < lower || value > upper;
    } else {
        uint32_t sl = is_address ? lower : sign_extend<S>(lower);
        uint32_t su = is_address ? upper : sign_extend<S>(upper);
        uint32_t sv = is_address ? value : sign_extend<S>(value);
        out = int32_t(sv) < int32_t(sl) || int32_t(sv) > int32_t(su);
    }
    auto& c = m68ki_cpu;
    c.not_z_flag = (value == lower || value == upper) ? 0 : 1;
    c.c_flag = out ? 0x100 : 0;
    if (out && (ext & 0x800)) exception_trap_with_address(VEC_CHK);
}

template <int S, unsigned F> void moves() {
    if (!is_supervisor()) {
        exception_privilege();
        return;
    }
    uint32_t ext = fetch16();
    uint32_t a = ea_address<S, F>(ir_ry());
    uint32_t& r = m68ki_cpu.dar[ext >> 12];
    if (ext & 0x800) {
        write<S>(a, r);
    } else {
        uint32_t v = read<S>(a);
        if (ext & 0x8000) r = sign_extend<S>(v);
        else
            set_low<S>(r, v);
    }
    use_cycles(2);
}

constexpr SizedRows cas_rows = M68KI_EA_SIZES(cas);
constexpr SizedRows chk2_rows = M68KI_EA_SIZES(chk2_cmp2);
constexpr SizedRows moves_rows = M68KI_EA_SIZES(moves);

}  // namespace

m68ki_handler build_020(Model, const OpcodeInfo& info, uint16_t) {
    switch (info.op) {
        case Op::Cas: return pick(cas_rows, info);
        case Op::Cas2: return info.size == 2 ? &cas2<2> : &cas2<4>;
        case Op::Chk2Cmp2: return pick(chk2_rows, info);
        case Op::Moves: return pick(moves_rows, info);
        default: return nullptr;
    }
}

}  // namespace m68ki
