// Base cycles of the 68EC020 (cache case of its timing tables): the operation's time plus the time
// to fetch or calculate its effective address. Run-time extras (branches not taken, DBcc expiry,
// MOVEM registers, rotate counts, full-format extension words, CAS writes, MOVES) come from the
// handlers.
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

unsigned cycles(const OpcodeInfo& in, uint16_t op) {
    const unsigned s = in.size, f = in.ea;
    const unsigned ea = fea(f, s);
    switch (in.op) {
        case Op::Illegal:
        case Op::LineA:
        case Op::LineF:
        case Op::Bkpt: return 0;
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
        case Op::Movep: return s == 4 ? 24 : 16;
        case Op::Moves: return 5 + ea;
        case Op::Cas: return 15 + ea;
        case Op::Cas2: return 25;
        case Op::Chk2Cmp2: return 18 + ea;
        case Op::Move: return ea + (memory(in.ea2) ? fea(in.ea2, s) : 2);
        case Op::Movea: return 2 + ea;
        case Op::Moveq: return 2;
        case Op::Negx:
        case Op::Neg:
        case Op::Not:
        case Op::Clr: return f == EA_DN ? 2 : 4 + ea;
        case Op::MoveFromSr:
        case Op::MoveFromCcr: return f == EA_DN ? 4 : 4 + ea;
        case Op::MoveToCcr: return 4 + ea;
        case Op::MoveToSr: return 8 + ea;
        case Op::Chk: return 8 + ea;
        case Op::Lea: return 2 + ea;
        case Op::Pea: return 5 + ea;
        case Op::Nbcd: return f == EA_DN ? 6 : 8 + ea;
        case Op::LinkW: return 5;
        case Op::LinkL: return 6;
        case Op::Swap:
        case Op::Ext:
        case Op::Extb: return 4;
        case Op::MovemToMem: return 4 + (f == EA_PD ? 0 : ea);
        case Op::MovemToReg: return 8 + (f == EA_PI ? 0 : ea);
        case Op::Tst: return 2 + ea;
        case Op::Tas: return f == EA_DN ? 4 : 12 + ea;
        case Op::MulL: return 43 + ea;
        case Op::DivL: return 78 + ea;
        case Op::Trap: return 4;
        case Op::Unlk: return 5;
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
        case Op::Movec: return 12;
        case Op::Jsr:
        case Op::Jmp: return ea;
        case Op::Addq:
        case Op::Subq: return memory(f) ? 4 + ea : 2;
        case Op::Scc: return f == EA_DN ? 4 : 6 + ea;
        case Op::Dbcc: return 6;
        case Op::Trapcc: return 4;
        case Op::Bra: return 10;
        case Op::Bsr: return 7;
        case Op::Bcc: return 6;
        case Op::Divu: return 44 + ea;
        case Op::Divs: return 56 + ea;
        case Op::Mulu:
        case Op::Muls: return 27 + ea;
        case Op::Abcd:
        case Op::Sbcd: return (op & 8) ? 16 : 4;
        case Op::Pack:
        case Op::Unpk: return (op & 8) ? 13 : 6;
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
        case Op::Addx: return (op & 8) ? 10 : 2;
        case Op::Cmpm: return 8;
        case Op::Exg: return 2;
        case Op::LsReg: return 4;
        case Op::AsReg: return (op & 0x100) ? 8 : 6;
        case Op::RoReg: return 8;
        case Op::RoxReg: return 12;
        case Op::LsMem: return 4 + ea;
        case Op::AsMem:
        case Op::RoMem: return 6 + ea;
        case Op::RoxMem: return 8 + ea;
        case Op::Bftst:
        case Op::Bfchg:
        case Op::Bfclr:
        case Op::Bfset: return f == EA_DN ? 8 : 12 + ea;
        case Op::Bfextu:
        case Op::Bfexts:
        case Op::Bfins: return f == EA_DN ? 10 : 14 + ea;
        case Op::Bfffo: return f == EA_DN ? 18 : 24 + ea;
        default: return 0;
    }
}

}  // namespace

uint8_t cycles_68020(const OpcodeInfo& info, uint16_t opcode) { return uint8_t(cycles(info, opcode)); }

void build_exception_cycles_68020(uint8_t* table) {
    for (unsigned v = 0; v < 256; v++) table[v] = 30;  // interrupts
    table[VEC_RESET_SP] = 40;
    table[VEC_BUS_ERROR] = table[VEC_ADDRESS_ERROR] = 50;
    table[VEC_ILLEGAL] = table[VEC_PRIVILEGE] = table[VEC_LINE_A] = table[VEC_LINE_F] = 20;
    table[VEC_TRACE] = 25;
    table[VEC_FORMAT_ERROR] = 20;
    table[VEC_ZERO_DIVIDE] = 38;
    table[VEC_CHK] = 40;
    table[VEC_TRAPV] = 20;
    for (unsigned v = VEC_TRAP_BASE; v < VEC_TRAP_BASE + 16; v++) table[v] = 20;
}

}  // namespace m68ki
