// Base cycles of the 68000 from its instruction timing tables; effective-address time included.
// Data-dependent parts (shift counts, MOVEM registers, MULU/MULS bits, DIVU/DIVS, branch outcomes,
// bit numbers 16-31) are added by the handlers.
#include "cpu.h"
#include "tables.h"

namespace m68ki {
namespace {

using m68kdec::Op;
using m68kdec::OpcodeInfo;

// Effective-address calculation time (extension words and operand read).
unsigned ea_time(unsigned form, unsigned size) {
    static constexpr uint8_t word[EA_FORM_COUNT] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 4};
    static constexpr uint8_t lng[EA_FORM_COUNT] = {0, 0, 8, 8, 10, 12, 14, 12, 16, 12, 14, 8};
    if (form >= EA_FORM_COUNT) return 0;
    return size == 4 ? lng[form] : word[form];
}

// MOVE destination time.
unsigned move_destination_time(unsigned form, unsigned size) {
    static constexpr uint8_t word[EA_FORM_COUNT] = {0, 0, 4, 4, 4, 8, 10, 8, 12, 0, 0, 0};
    static constexpr uint8_t lng[EA_FORM_COUNT] = {0, 0, 8, 8, 8, 12, 14, 12, 16, 0, 0, 0};
    return size == 4 ? lng[form] : word[form];
}

// Control-mode instructions, by form: (An), (d16,An), (d8,An,Xn), abs.W, abs.L, (d16,PC), (d8,PC,Xn).
unsigned control_time(unsigned form, const uint8_t (&t)[7]) {
    switch (form) {
        case EA_AI: return t[0];
        case EA_DI: return t[1];
        case EA_IX: return t[2];
        case EA_AW: return t[3];
        case EA_AL: return t[4];
        case EA_PCDI: return t[5];
        case EA_PCIX: return t[6];
        default: return 0;
    }
}

bool is_register(unsigned form) { return form == EA_DN || form == EA_AN; }

unsigned cycles(const OpcodeInfo& in, uint16_t op) {
    const unsigned s = in.size, f = in.ea;
    const bool lng = s == 4;
    const unsigned ea = ea_time(f, s);
    switch (in.op) {
        case Op::Illegal:
        case Op::LineA:
        case Op::LineF:
        case Op::Bkpt: return 0;
        case Op::OriCcr:
        case Op::AndiCcr:
        case Op::EoriCcr:
        case Op::OriSr:
        case Op::AndiSr:
        case Op::EoriSr: return 20;
        case Op::Ori:
        case Op::Andi:
        case Op::Subi:
        case Op::Addi:
        case Op::Eori: return f == EA_DN ? (lng ? 16 : 8) : (lng ? 20 : 12) + ea;
        case Op::Cmpi: return f == EA_DN ? (lng ? 14 : 8) : (lng ? 12 : 8) + ea;
        case Op::Btst: return f == EA_DN ? 6 : f == EA_IMM ? 10 : 4 + ea;
        case Op::Bchg:
        case Op::Bset: return f == EA_DN ? 6 : 8 + ea;
        case Op::Bclr: return f == EA_DN ? 8 : 8 + ea;
        case Op::BtstImm: return f == EA_DN ? 10 : 8 + ea;
        case Op::BchgImm:
        case Op::BsetImm: return f == EA_DN ? 10 : 12 + ea;
        case Op::BclrImm: return f == EA_DN ? 12 : 12 + ea;
        case Op::Movep: return lng ? 24 : 16;
        case Op::Move: return 4 + ea + move_destination_time(in.ea2, s);
        case Op::Movea: return 4 + ea;
        case Op::Moveq: return 4;
        case Op::Negx:
        case Op::Neg:
        case Op::Not:
        case Op::Clr: return f == EA_DN ? (lng ? 6 : 4) : (lng ? 12 : 8) + ea;
        case Op::MoveFromSr: return f == EA_DN ? 6 : 8 + ea;
        case Op::MoveToCcr:
        case Op::MoveToSr: return 12 + ea;
        case Op::Chk: return 10 + ea;
        case Op::Lea: return control_time(f, {4, 8, 12, 8, 12, 8, 12});
        case Op::Pea: return control_time(f, {12, 16, 20, 16, 20, 16, 20});
        case Op::Nbcd: return f == EA_DN ? 6 : 8 + ea;
        case Op::Swap:
        case Op::Ext: return 4;
        case Op::MovemToMem: return f == EA_PD ? 8 : control_time(f, {8, 12, 14, 12, 16, 0, 0});
        case Op::MovemToReg: return f == EA_PI ? 12 : control_time(f, {12, 16, 18, 16, 20, 16, 18});
        case Op::Tst: return 4 + ea;
        case Op::Tas: return f == EA_DN ? 4 : 10 + ea;
        case Op::Trap: return 0;
        case Op::LinkW: return 16;
        case Op::Unlk: return 12;
        case Op::MoveToUsp:
        case Op::MoveFromUsp: return 4;
        case Op::Reset: return 132;
        case Op::Nop: return 4;
        case Op::Stop: return 4;
        case Op::Rte: return 20;
        case Op::Rts: return 16;
        case Op::Trapv: return 4;
        case Op::Rtr: return 20;
        case Op::Jsr: return control_time(f, {16, 18, 22, 18, 20, 18, 22});
        case Op::Jmp: return control_time(f, {8, 10, 14, 10, 12, 10, 14});
        case Op::Addq:
        case Op::Subq:
            if (f == EA_DN) return lng ? 8 : 4;
            if (f == EA_AN) return 8;
            return (lng ? 12 : 8) + ea;
        case Op::Scc: return f == EA_DN ? 4 : 8 + ea;
        case Op::Dbcc: return 10;
        case Op::Bra:
        case Op::Bcc: return 10;
        case Op::Bsr: return 18;
        case Op::Divu:
        case Op::Divs: return ea;
        case Op::Mulu:
        case Op::Muls: return 38 + ea;
        case Op::Abcd:
        case Op::Sbcd: return (op & 8) ? 18 : 6;
        case Op::OrToReg:
        case Op::AndToReg:
        case Op::SubToReg:
        case Op::AddToReg: return lng ? 6 + ea + ((is_register(f) || f == EA_IMM) ? 2 : 0) : 4 + ea;
        case Op::Cmp: return (lng ? 6 : 4) + ea;
        case Op::OrToMem:
        case Op::AndToMem:
        case Op::SubToMem:
        case Op::AddToMem: return (lng ? 12 : 8) + ea;
        case Op::Eor: return f == EA_DN ? (lng ? 8 : 4) : (lng ? 12 : 8) + ea;
        case Op::Suba:
        case Op::Adda: return lng ? 6 + ea + ((is_register(f) || f == EA_IMM) ? 2 : 0) : 8 + ea;
        case Op::Cmpa: return 6 + ea;
        case Op::Subx:
        case Op::Addx: return (op & 8) ? (lng ? 30 : 18) : (lng ? 8 : 4);
        case Op::Cmpm: return lng ? 20 : 12;
        case Op::Exg: return 6;
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoxReg:
        case Op::RoReg: return lng ? 8 : 6;
        case Op::AsMem:
        case Op::LsMem:
        case Op::RoxMem:
        case Op::RoMem: return 8 + ea;
        default: return 0;  // 68020 operations do not exist on the 68000
    }
}

}  // namespace

uint8_t cycles_68000(const OpcodeInfo& info, uint16_t opcode) { return uint8_t(cycles(info, opcode)); }

void build_exception_cycles_68000(uint8_t* table) {
    for (unsigned v = 0; v < 256; v++) table[v] = 44;  // interrupts: autovectored or device vectors
    table[VEC_RESET_SP] = 40;
    table[VEC_BUS_ERROR] = table[VEC_ADDRESS_ERROR] = 50;
    table[VEC_ILLEGAL] = table[VEC_PRIVILEGE] = table[VEC_TRACE] = 34;
    table[VEC_LINE_A] = table[VEC_LINE_F] = table[VEC_FORMAT_ERROR] = 34;
    table[VEC_ZERO_DIVIDE] = 38;
    table[VEC_CHK] = 28;    // after CHK's own 10
    table[VEC_TRAPV] = 30;  // after TRAPV's own 4
    for (unsigned v = VEC_TRAP_BASE; v < VEC_TRAP_BASE + 16; v++) table[v] = 34;
}

}  // namespace m68ki
