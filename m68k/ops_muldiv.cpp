// Multiply and divide: MULU.W, MULS.W, DIVU.W, DIVS.W and the 68020's long forms.
#include <bit>
#include <cstdlib>

#include "ops.h"

namespace m68ki {
namespace {

// 68000 execution times that depend on the data (effective-address time excluded).
int divu_cycles_68000(uint32_t dividend, uint32_t divisor) {
    if ((dividend >> 16) >= divisor) return 10;
    int mcycles = 38;
    uint32_t hdivisor = divisor << 16;
    for (int i = 0; i < 15; i++) {
        uint32_t before = dividend;
        dividend <<= 1;
        if (int32_t(before) < 0) {
            dividend -= hdivisor;
        } else {
            mcycles += 2;
            if (dividend >= hdivisor) {
                dividend -= hdivisor;
                mcycles--;
            }
        }
    }
    return mcycles * 2;
}

int divs_cycles_68000(int32_t dividend, int16_t divisor) {
    int mcycles = 6;
    if (dividend < 0) mcycles++;
    uint32_t adividend = dividend < 0 ? 0u - uint32_t(dividend) : uint32_t(dividend);
    uint32_t adivisor = divisor < 0 ? uint32_t(-int32_t(divisor)) : uint32_t(divisor);
    if ((adividend >> 16) >= adivisor) return (mcycles + 2) * 2;
    mcycles += 55;
    if (divisor >= 0) mcycles += dividend >= 0 ? -1 : 1;
    uint32_t aquot = adividend / adivisor;
    for (int i = 0; i < 15; i++) {
        if (int16_t(aquot) >= 0) mcycles++;
        aquot <<= 1;
    }
    return mcycles * 2;
}

void set_long_result_flags(uint32_t r) {
    auto& c = m68ki_cpu;
    c.n_flag = r >> 24;
    c.not_z_flag = r;
    c.v_flag = c.c_flag = 0;
}

template <Model M, bool Signed, int S, unsigned F> void mul_w() {
    uint32_t s = read_ea<2, F>(ir_ry());
    uint32_t& d = dreg(ir_rx());
    uint32_t r = Signed ? uint32_t(int32_t(int16_t(s)) * int32_t(int16_t(d))) : s * (d & 0xFFFF);
    d = r;
    set_long_result_flags(r);
    if constexpr (M == MODEL_68000) {
        uint32_t bits = Signed ? ((s << 1) ^ s) & 0xFFFF : s;
        use_cycles(2 * std::popcount(bits));
    }
}

// Overflow leaves the destination, sets V and clears C; the 68000 also reports N set and Z clear,
// the 68020 leaves N and Z.
void division_overflow(Model m) {
    auto& c = m68ki_cpu;
    c.v_flag = 0x80;
    c.c_flag = 0;
    if (m == MODEL_68000) {
        c.n_flag = 0x80;
        c.not_z_flag = 1;
    }
}

template <Model M> void zero_divide() {
    if constexpr (M == MODEL_68000) m68ki_cpu.c_flag = 0;
    exception_trap_with_address(VEC_ZERO_DIVIDE);
}

template <Model M, bool Signed, int S, unsigned F> void div_w() {
    uint32_t s = read_ea<2, F>(ir_ry());
    uint32_t& d = dreg(ir_rx());
    if (s == 0) {
        zero_divide<M>();
        return;
    }
    if constexpr (M == MODEL_68000)
        use_cycles(Signed ? divs_cycles_68000(int32_t(d), int16_t(s)) : divu_cycles_68000(d, s));
    uint32_t quotient, remainder;
    if constexpr (Signed) {
        int64_t q = int64_t(int32_t(d)) / int16_t(s);
        if (q < -32768 || q > 32767) {
            division_overflow(M);
            return;
        }
        quotient = uint32_t(q);
        remainder = uint32_t(int64_t(int32_t(d)) % int16_t(s));
    } else {
        quotient = d / s;
        if (quotient > 0xFFFF) {
            division_overflow(M);
            return;
        }
        remainder = d % s;
    }
    d = (quotient & 0xFFFF) | (remainder << 16);
    auto& c = m68ki_cpu;
    c.n_flag = nflag_of<2>(quotient);
    c.not_z_flag = quotient & 0xFFFF;
    c.v_flag = c.c_flag = 0;
}

template <int S, unsigned F> void mul_l() {
    uint32_t ext = fetch16();
    uint32_t s = read_ea<4, F>(ir_ry());
    uint32_t& dl = dreg((ext >> 12) & 7);
    bool is_signed = ext & 0x800;
    uint64_t product = is_signed ? uint64_t(int64_t(int32_t(s)) * int32_t(dl)) : uint64_t(s) * dl;
    uint32_t lo = uint32_t(product), hi = uint32_t(product >> 32);
    auto& c = m68ki_cpu;
    c.c_flag = 0;
    if (ext & 0x400) {
        dreg(ext & 7) = hi;
        dl = lo;
        c.n_flag = hi >> 24;
        c.not_z_flag = hi | lo;
        c.v_flag = 0;
    } else {
        dl = lo;
        c.n_flag = lo >> 24;
        c.not_z_flag = lo;
        bool fits = is_signed ? int64_t(product) == int64_t(int32_t(lo)) : hi == 0;
        c.v_flag = fits ? 0 : 0x80;
    }
}

template <int S, unsigned F> void div_l() {
    uint32_t ext = fetch16();
    uint32_t divisor = read_ea<4, F>(ir_ry());
    uint32_t& dq = dreg((ext >> 12) & 7);
    uint32_t& dr = dreg(ext & 7);
    if (divisor == 0) {
        exception_trap_with_address(VEC_ZERO_DIVIDE);
        return;
    }
    bool is_signed = ext & 0x800;
    uint64_t dividend = (ext & 0x400) ? (uint64_t(dr) << 32) | dq : dq;
    uint32_t quotient, remainder;
    if (is_signed) {
        int64_t n = (ext & 0x400) ? int64_t(dividend) : int64_t(int32_t(dq));
        int64_t dv = int32_t(divisor);
        if ((n == INT64_MIN && dv == -1) || n / dv < INT32_MIN || n / dv > INT32_MAX) {
            division_overflow(MODEL_68020);
            return;
        }
        int64_t q = n / dv;
        quotient = uint32_t(q);
        remainder = uint32_t(n % dv);
    } else {
        uint64_t q = dividend / divisor;
        if (q > 0xFFFFFFFFull) {
            division_overflow(MODEL_68020);
            return;
        }
        quotient = uint32_t(q);
        remainder = uint32_t(dividend % divisor);
    }
    dr = remainder;  // when Dr and Dq are the same register the quotient wins
    dq = quotient;
    set_long_result_flags(quotient);
}

// clang-format off
#define MUL_DIV_ROWS(fn, S) {M68KI_EA_ROW(fn, MODEL_68000, S, 2), M68KI_EA_ROW(fn, MODEL_68020, S, 2)}
// clang-format on
// [model][form]
constexpr m68ki_handler mulu_rows[2][EA_FORM_COUNT] = MUL_DIV_ROWS(mul_w, false);
constexpr m68ki_handler muls_rows[2][EA_FORM_COUNT] = MUL_DIV_ROWS(mul_w, true);
constexpr m68ki_handler divu_rows[2][EA_FORM_COUNT] = MUL_DIV_ROWS(div_w, false);
constexpr m68ki_handler divs_rows[2][EA_FORM_COUNT] = MUL_DIV_ROWS(div_w, true);
constexpr HandlerRow mul_l_row = M68KI_EA_ROW(mul_l, 4);
constexpr HandlerRow div_l_row = M68KI_EA_ROW(div_l, 4);

}  // namespace

m68ki_handler build_muldiv(Model m, const OpcodeInfo& info, uint16_t) {
    const unsigned model = model_index(m);
    switch (info.op) {
        case Op::Mulu: return mulu_rows[model][info.ea];
        case Op::Muls: return muls_rows[model][info.ea];
        case Op::Divu: return divu_rows[model][info.ea];
        case Op::Divs: return divs_rows[model][info.ea];
        case Op::MulL: return mul_l_row[info.ea];
        case Op::DivL: return div_l_row[info.ea];
        default: return nullptr;
    }
}

}  // namespace m68ki
