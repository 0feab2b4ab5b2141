// Shifts and rotates of data registers (immediate or register count) and of memory words.
#include "ops.h"

namespace m68ki {
namespace {

enum Kind { AS, LS, ROX, RO };

template <int S> constexpr unsigned bits = S * 8;

// A word whose bit 8 is the last bit shifted out at the top (bits above it are the neighbours).
template <int S> inline uint32_t out_left(uint32_t s, unsigned k) {
    int t = int(k) - int(bits<S> - 8);
    if (t <= 0) return s >> -t;
    return t < 32 ? s << t : 0;
}
// The same for the last bit shifted out at the bottom of a zero-extended operand.
inline uint32_t out_right(uint32_t s, unsigned k) {
    int t = 9 - int(k);
    if (t >= 0) return s << t;
    return -t < 32 ? s >> -t : 0;
}

template <Kind K, bool Left, int S> uint32_t shift(uint32_t s, unsigned k) {
    auto& c = m68ki_cpu;
    constexpr uint32_t mask = size_mask<S>;
    uint32_t r;
    if (k == 0) {
        r = s;
        c.c_flag = K == ROX ? c.x_flag & 0x100 : 0;
        c.v_flag = 0;
    } else if constexpr (K == LS || K == AS) {
        if constexpr (Left) {
            r = k < 32 ? (s << k) & mask : 0;
            c.x_flag = c.c_flag = out_left<S>(s, k);
            if constexpr (K == AS) {
                uint32_t top = k + 1 < bits<S> ? mask & ~(mask >> (k + 1)) : mask;
                uint32_t t = s & top;
                c.v_flag = (t != 0 && (k >= bits<S> || t != top)) ? 0x80 : 0;
            } else {
                c.v_flag = 0;
            }
        } else if constexpr (K == LS) {
            r = k < 32 ? s >> k : 0;
            c.x_flag = c.c_flag = out_right(s, k);
            c.v_flag = 0;
        } else {
            int32_t signed_s = int32_t(sign_extend<S>(s));
            r = uint32_t(signed_s >> (k < 32 ? k : 31)) & mask;
            c.x_flag = c.c_flag = k <= 8 ? s << (9 - k) : uint32_t(signed_s >> (k - 9 < 32 ? k - 9 : 31));
            c.v_flag = 0;
        }
    } else if constexpr (K == RO) {
        unsigned n = k & (bits<S> - 1);
        r = n == 0 ? s : ((Left ? (s << n) | (s >> (bits<S> - n)) : (s >> n) | (s << (bits<S> - n))) & mask);
        if constexpr (Left) c.c_flag = k <= 8 ? out_left<S>(s, k) : (r & 1) << 8;
        else
            c.c_flag = k <= 8 ? s << (9 - k) : (r >> (bits<S> - 1)) << 8;
        c.v_flag = 0;
    } else {
        // Rotation through X: a (bits + 1)-bit quantity.
        unsigned n = k % (bits<S> + 1);
        uint64_t full = (uint64_t(1) << (bits<S> + 1)) - 1;
        uint64_t w = (uint64_t(flag_x()) << bits<S>) | s;
        if (n) w = (Left ? (w << n) | (w >> (bits<S> + 1 - n)) : (w >> n) | (w << (bits<S> + 1 - n))) & full;
        r = uint32_t(w) & mask;
        c.x_flag = c.c_flag = uint32_t(w >> bits<S>) << 8;
        c.v_flag = 0;
    }
    c.n_flag = (K == LS && !Left && k) ? 0 : nflag_of<S>(r);
    c.not_z_flag = r;
    return r;
}

template <Model M, Kind K, bool Left, bool Immediate, int S> void shift_reg() {
    unsigned k = Immediate ? ((m68ki_cpu.ir >> 9) - 1) % 8 + 1 : dreg(ir_rx()) & 63;
    uint32_t& r = dreg(ir_ry());
    set_low<S>(r, shift<K, Left, S>(r & size_mask<S>, k));
    if constexpr (M == MODEL_68000) use_cycles(2 * k);
    else if constexpr (K == RO || K == ROX)
        use_cycles(k);
}

template <Kind K, bool Left, unsigned F> void shift_mem() {
    modify_ea<2, F>(ir_ry(), [](uint32_t s) { return shift<K, Left, 2>(s, 1); });
}

// clang-format off
#define SHIFT_SIZES(M, K, L, I) \
    {&shift_reg<M, K, L, I, 1>, &shift_reg<M, K, L, I, 2>, &shift_reg<M, K, L, I, 4>}
#define SHIFT_COUNT(M, K, L) {SHIFT_SIZES(M, K, L, true), SHIFT_SIZES(M, K, L, false)}
#define SHIFT_DIR(M, K) {SHIFT_COUNT(M, K, false), SHIFT_COUNT(M, K, true)}
#define SHIFT_KINDS(M) {SHIFT_DIR(M, AS), SHIFT_DIR(M, LS), SHIFT_DIR(M, ROX), SHIFT_DIR(M, RO)}
// clang-format on
// [model][kind][left][register count][size]
constexpr m68ki_handler shift_reg_table[2][4][2][2][3] = {SHIFT_KINDS(MODEL_68000), SHIFT_KINDS(MODEL_68020)};

// clang-format off
#define SHIFT_MEM_DIR(K) {M68KI_EA_ROW(shift_mem, K, false), M68KI_EA_ROW(shift_mem, K, true)}
// clang-format on
constexpr m68ki_handler shift_mem_table[4][2][EA_FORM_COUNT] = {SHIFT_MEM_DIR(AS), SHIFT_MEM_DIR(LS),
                                                                SHIFT_MEM_DIR(ROX), SHIFT_MEM_DIR(RO)};

}  // namespace

m68ki_handler build_shift(Model m, const OpcodeInfo& info, uint16_t op) {
    const unsigned left = (op >> 8) & 1;
    switch (info.op) {
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoxReg:
        case Op::RoReg: {
            unsigned kind = (op >> 3) & 3;
            return shift_reg_table[model_index(m)][kind][left][(op >> 5) & 1][size_index(info.size)];
        }
        default: return shift_mem_table[(op >> 9) & 3][left][info.ea];
    }
}

}  // namespace m68ki
