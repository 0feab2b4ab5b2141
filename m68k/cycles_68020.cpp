// Base cycles of the 68EC020: the operation's time plus the time to fetch or calculate its effective
// address, as the reference cycle table that translated code shares with the interpreter counts them
// (mostly the cache case of the processor's timing tables, with that table's own values where they
// differ; tests/m68k compares every opcode word with it). Run-time extras (branches not taken, DBcc
// expiry, MOVEM registers, rotate counts, full-format extension words, CAS writes, MOVES) come from
// the handlers.
#include "cpu.h"
#include "tables.h"

namespace m68ki {
namespace {

using m68kdec::Op;
using m68kdec::OpcodeInfo;

// Fetch effective address.
unsigned fea(unsigned form, unsigned size) {
    static constexpr uint8_t t[EA_FORM_COUNT] = {0, 0, 4, 4, 5, 5, 7, 4, 4, 5, 7, 2};
    if (form >= EA_FORM_COUNT) return 0;
    if (form == EA_IMM && size == 4) return 4;
    return t[form];
}

bool memory(unsigned form) { return form != EA_DN && form != EA_AN; }

// Line F raises its exception on the 68EC020, but the reference table keeps the base counts of the
// coprocessor instructions it knows: 8 for those of coprocessor 0 (memory management), nothing for
// coprocessor 1 (floating point) and for two 68040 words, 4 for every other word. Type 1 with mode 1
// or 7 (the DBcc, TRAPcc and absolute Scc forms) falls outside both.
unsigned line_f(uint16_t op) {
    const unsigned coprocessor = (op >> 9) & 7, type = (op >> 6) & 7, mode = (op >> 3) & 7;
    if (op == 0xF518 || (op & 0xFFF8) == 0xF620) return 0;
    if (coprocessor > 1 || (type == 1 && (mode == 1 || mode == 7))) return 4;
    return coprocessor == 0 ? 8 : 0;
}

unsigned cycles(const OpcodeInfo& in, uint16_t op) {
    const unsigned s = in.size, f = in.ea;
    const unsigned ea = fea(f, s);
    switch (in.op) {
        // The exception time comes on top. Words no instruction decodes to (CALLM and RTM among
        // them) count nothing of their own; the ILLEGAL instruction does.
        case Op::Illegal: return op == 0x4AFC ? 4 : 0;
        case Op::LineA: return 4;
        case Op::LineF: return line_f(op);
        case Op::Bkpt: return 10;
        case Op::OriCcr:
        case Op::AndiCcr:
        case Op::EoriCcr: return 12;
        case Op::OriSr:
        case Op::AndiSr:
        case Op::EoriSr: return 12;
        case Op::Ori:
        case Op::Andi:
        case Op::Subi:
        case Op::Addi:
        case Op::Eori: return f == EA_DN ? 2 : 4 + ea;
        case Op::Cmpi: return f == EA_DN ? 2 : 2 + ea;
        case Op::Btst:
        case Op::BtstImm:
        case Op::Bchg:
        case Op::BchgImm:
        case Op::Bclr:
        case Op::BclrImm:
        case Op::Bset:
        case Op::BsetImm: return f == EA_DN ? 4 : 4 + ea;
        case Op::Movep: return (s == 4 ? 17 : 11) + ((op & 0x80) ? 0 : 1);  // register to memory: 1 less
        case Op::Moves: return 5 + ea;
        case Op::Cas: return 12 + ea;
        case Op::Cas2: return 12;
        case Op::Chk2Cmp2:
            return 18 + (f == EA_PCIX ? fea(EA_PCDI, s) : ea);  // (d8,PC,Xn) as (d16,PC)
        // A long absolute destination costs 2 more than as a source.
        case Op::Move: return ea + (memory(in.ea2) ? fea(in.ea2, s) + (in.ea2 == EA_AL ? 2 : 0) : 2);
        case Op::Movea: return 2 + ea;
        case Op::Moveq: return 2;
        case Op::Negx:
        case Op::Neg:
        case Op::Not:
        case Op::Clr: return f == EA_DN ? 2 : 4 + ea;
        case Op::MoveFromSr: return f == EA_DN ? 8 : 8 + ea;
        case Op::MoveFromCcr: return f == EA_DN ? 4 : 4 + ea;
        case Op::MoveToCcr: return 4 + ea;
        case Op::MoveToSr: return 8 + ea;
        case Op::Chk: return 8 + ea;
        case Op::Lea: return 2 + ea;
        case Op::Pea: return 5 + ea;
        case Op::Nbcd: return f == EA_DN ? 6 : 6 + ea;
        case Op::LinkW: return 5;
        case Op::LinkL: return 6;
        case Op::Swap:
        case Op::Ext:
        case Op::Extb: return 4;
        case Op::MovemToMem: return 4 + (f == EA_PD ? 0 : ea);
        // From memory: PC-relative sources cost 4 less than the others.
        case Op::MovemToReg: return f == EA_PI ? 8 : (f == EA_PCDI || f == EA_PCIX ? 4 : 8) + ea;
        case Op::Tst: return f == EA_IMM ? 6 : 2 + ea;
        case Op::Tas: return f == EA_DN ? 4 : 12 + ea;
        case Op::MulL: return 43 + ea;
        case Op::DivL: return 84 + ea;
        case Op::Trap: return 4;
        case Op::Unlk: return 6;
        case Op::MoveToUsp:
        case Op::MoveFromUsp: return 2;
        case Op::Reset: return 0;  // the handler charges all 518
        case Op::Nop: return 2;
        case Op::Stop: return 8;
        case Op::Rte: return 20;
        case Op::Rtd: return 10;
        case Op::Rts: return 10;
        case Op::Trapv: return 4;
        case Op::Rtr: return 14;
        case Op::Movec: return (op & 1) ? 12 : 6;  // to a control register: 12
        case Op::Jsr:
        case Op::Jmp: return ea;
        case Op::Addq:
        case Op::Subq: return memory(f) ? 4 + ea : 2;
        case Op::Scc: return f == EA_DN ? 4 : 6 + ea;
        case Op::Dbcc: return 6;
        case Op::Trapcc: return 4 + s;  // an operand word or long adds 2 or 4
        case Op::Bra: return 10;
        case Op::Bsr: return 7;
        case Op::Bcc: return 6;
        case Op::Divu: return 44 + ea;
        case Op::Divs: return 56 + ea;
        case Op::Mulu:
        case Op::Muls: return 27 + ea;
        case Op::Abcd:
        case Op::Sbcd: return (op & 8) ? 16 : 4;
        case Op::Pack: return (op & 8) ? 13 : 6;
        case Op::Unpk: return (op & 8) ? 13 : 8;
        case Op::OrToReg:
        case Op::AndToReg:
        case Op::SubToReg:
        case Op::AddToReg:
        case Op::Cmp: return 2 + ea;
        case Op::OrToMem:
        case Op::AndToMem:
        case Op::SubToMem:
        case Op::AddToMem: return 4 + ea;
        case Op::Eor: return f == EA_DN ? 2 : 4 + ea;
        case Op::Suba:
        case Op::Adda: return 2 + ea;
        case Op::Cmpa: return 4 + ea;
        case Op::Subx:
        case Op::Addx: return (op & 8) ? 12 : 2;
        case Op::Cmpm: return 9;
        case Op::Exg: return 2;
        case Op::LsReg: return (op & 0x20) ? 6 : 4;  // count in a register: 6
        case Op::AsReg: return (op & 0x100) ? 8 : 6;
        case Op::RoReg: return 8;
        case Op::RoxReg: return 12;
        case Op::AsMem: return ((op & 0x100) ? 6 : 5) + ea;  // ASL: 1 more
        case Op::LsMem:
        case Op::RoxMem: return 5 + ea;
        case Op::RoMem: return 7 + ea;
        case Op::Bftst: return f == EA_DN ? 6 : 13 + ea;
        case Op::Bfextu:
        case Op::Bfexts: return f == EA_DN ? 8 : 15 + ea;
        case Op::Bfchg:
        case Op::Bfclr:
        case Op::Bfset: return f == EA_DN ? 12 : 20 + ea;
        case Op::Bfins: return f == EA_DN ? 10 : 17 + ea;
        case Op::Bfffo: return f == EA_DN ? 18 : 28 + ea;
        default: return 0;
    }
}

}  // namespace

uint8_t cycles_68020(const OpcodeInfo& info, uint16_t opcode) { return uint8_t(cycles(info, opcode)); }

// Reset and the vectors the reference table gives no time of their own (the reserved and unassigned
// ones, format error, the coprocessor and user vectors) count 4.
void build_exception_cycles_68020(uint8_t* table) {
    for (unsigned v = 0; v < 256; v++) table[v] = 4;
    table[VEC_BUS_ERROR] = table[VEC_ADDRESS_ERROR] = 50;
    table[VEC_ILLEGAL] = table[VEC_LINE_A] = table[VEC_LINE_F] = 20;
    table[VEC_ZERO_DIVIDE] = 38;
    table[VEC_CHK] = 40;
    table[VEC_TRAPV] = 20;
    table[VEC_PRIVILEGE] = 34;
    table[VEC_TRACE] = 25;
    table[VEC_UNINITIALIZED_INTERRUPT] = 30;
    table[VEC_SPURIOUS] = 30;
    for (unsigned v = VEC_AUTOVECTOR_BASE + 1; v < VEC_AUTOVECTOR_BASE + 8; v++) table[v] = 30;
    for (unsigned v = VEC_TRAP_BASE; v < VEC_TRAP_BASE + 16; v++) table[v] = 20;
}

}  // namespace m68ki
