// Status register and system control: CCR/SR immediates and moves, MOVE USP, MOVEC, RESET, NOP,
// STOP, RTE, and the illegal, line A / line F and breakpoint traps.
#include "ops.h"

namespace m68ki {
namespace {

// Privileged instructions check the S bit before anything else.
#define REQUIRE_SUPERVISOR()   \
    if (!is_supervisor()) {    \
        exception_privilege(); \
        return;                \
    }

void ori_ccr() { set_ccr(get_ccr() | fetch16()); }
void andi_ccr() { set_ccr(get_ccr() & fetch16()); }
void eori_ccr() { set_ccr(get_ccr() ^ fetch16()); }
void ori_sr() {
    REQUIRE_SUPERVISOR();
    set_sr(get_sr() | fetch16());
}
void andi_sr() {
    REQUIRE_SUPERVISOR();
    set_sr(get_sr() & fetch16());
}
void eori_sr() {
    REQUIRE_SUPERVISOR();
    set_sr(get_sr() ^ fetch16());
}

template <Model M, int S, unsigned F> void move_from_sr() {
    if constexpr (M != MODEL_68000) REQUIRE_SUPERVISOR();
    write_ea<2, F>(ir_ry(), get_sr());
}
template <int S, unsigned F> void move_from_ccr() { write_ea<2, F>(ir_ry(), get_ccr()); }
template <int S, unsigned F> void move_to_ccr() { set_ccr(read_ea<2, F>(ir_ry())); }
template <int S, unsigned F> void move_to_sr() {
    REQUIRE_SUPERVISOR();
    set_sr(read_ea<2, F>(ir_ry()));
}

void move_to_usp() {
    REQUIRE_SUPERVISOR();
    m68ki_cpu.sp[0] = areg(ir_ry());
}
void move_from_usp() {
    REQUIRE_SUPERVISOR();
    areg(ir_ry()) = m68ki_cpu.sp[0];
}

// The 68020's 518 cycles exceed a table byte, so its handler charges them.
template <Model M> void reset() {
    REQUIRE_SUPERVISOR();
    if constexpr (M == MODEL_68020) use_cycles(518);
}
void nop() {}

void stop() {
    REQUIRE_SUPERVISOR();
    set_sr(fetch16());
    m68ki_cpu.stopped |= 1;
    // The processor idles until an interrupt; one already above the new mask is taken at once.
    if (!interrupt_due()) m68ki_remaining_cycles = 0;
}

template <Model M> void rte() {
    REQUIRE_SUPERVISOR();
    if constexpr (M == MODEL_68000) {
        uint32_t sr = pop16();
        m68ki_cpu.pc = pop32();
        set_sr(sr);
    } else {
        for (;;) {
            uint32_t format = read16(areg(7) + 6) >> 12;
            if (format != 0 && format != 1 && format != 2) {
                exception_at_instruction(VEC_FORMAT_ERROR);
                return;
            }
            uint32_t sr = pop16();
            uint32_t pc = pop32();
            pop16();
            if (format == 2) pop32();
            set_sr(sr);
            if (format != 1) {
                m68ki_cpu.pc = pc;
                return;
            }
            // A throwaway frame: the real frame follows on the stack that the restored SR selects.
        }
    }
}

// Control registers of the 68EC020.
uint32_t* control_register(uint32_t code) {
    auto& c = m68ki_cpu;
    switch (code) {
        case 0x000: return &c.sfc;
        case 0x001: return &c.dfc;
        case 0x002: return &c.cacr;
        case 0x800: return &c.sp[0];
        case 0x801: return &c.vbr;
        case 0x802: return &c.caar;
        case 0x803: return (c.s_flag && c.m_flag) ? &c.dar[15] : &c.sp[6];
        case 0x804: return (c.s_flag && !c.m_flag) ? &c.dar[15] : &c.sp[4];
        default: return nullptr;
    }
}

template <bool ToControl> void movec() {
    REQUIRE_SUPERVISOR();
    uint32_t ext = fetch16();
    uint32_t* reg = control_register(ext & 0xFFF);
    if (!reg) {
        exception_illegal();
        return;
    }
    uint32_t& general = m68ki_cpu.dar[ext >> 12];
    if constexpr (ToControl) {
        uint32_t v = general;
        switch (ext & 0xFFF) {
            case 0x000:
            case 0x001: v &= 7; break;
            case 0x002: v &= 3; break;  // the cache clear bits read as zero
            default: break;
        }
        *reg = v;
    } else {
        general = *reg;
    }
}

void illegal() { exception_illegal(); }
void line_a() { exception_line_a(); }
void line_f() { exception_line_f(); }

constexpr SizedRows move_from_sr_rows[2] = {M68KI_EA_SIZES(move_from_sr, MODEL_68000),
                                            M68KI_EA_SIZES(move_from_sr, MODEL_68020)};
constexpr HandlerRow move_from_ccr_row = M68KI_EA_ROW(move_from_ccr, 2);
constexpr HandlerRow move_to_ccr_row = M68KI_EA_ROW(move_to_ccr, 2);
constexpr HandlerRow move_to_sr_row = M68KI_EA_ROW(move_to_sr, 2);

}  // namespace

m68ki_handler build_system(Model m, const OpcodeInfo& info, uint16_t op) {
    const bool m000 = m == MODEL_68000;
    switch (info.op) {
        case Op::OriCcr: return &ori_ccr;
        case Op::AndiCcr: return &andi_ccr;
        case Op::EoriCcr: return &eori_ccr;
        case Op::OriSr: return &ori_sr;
        case Op::AndiSr: return &andi_sr;
        case Op::EoriSr: return &eori_sr;
        case Op::MoveFromSr: return pick(move_from_sr_rows[model_index(m)], info);
        case Op::MoveFromCcr: return move_from_ccr_row[info.ea];
        case Op::MoveToCcr: return move_to_ccr_row[info.ea];
        case Op::MoveToSr: return move_to_sr_row[info.ea];
        case Op::MoveToUsp: return &move_to_usp;
        case Op::MoveFromUsp: return &move_from_usp;
        case Op::Reset: return m000 ? &reset<MODEL_68000> : &reset<MODEL_68020>;
        case Op::Nop: return &nop;
        case Op::Stop: return &stop;
        case Op::Rte: return m000 ? &rte<MODEL_68000> : &rte<MODEL_68020>;
        case Op::Movec: return (op & 1) ? &movec<true> : &movec<false>;
        case Op::LineA: return &line_a;
        case Op::LineF: return &line_f;
        default: return &illegal;  // ILLEGAL, BKPT (no debugger answers) and undefined opcodes
    }
}

}  // namespace m68ki
