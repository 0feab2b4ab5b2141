#include "decode.h"

#include "m68k.h"

namespace m68kdec {
namespace {

// Sets of addressing forms, one bit per EaForm.
// clang-format off
enum : uint16_t {
    F_DN = 1 << EA_DN, F_AN = 1 << EA_AN, F_AI = 1 << EA_AI, F_PI = 1 << EA_PI, F_PD = 1 << EA_PD,
    F_DI = 1 << EA_DI, F_IX = 1 << EA_IX, F_AW = 1 << EA_AW, F_AL = 1 << EA_AL, F_PCDI = 1 << EA_PCDI,
    F_PCIX = 1 << EA_PCIX, F_IMM = 1 << EA_IMM,
    ALL = 0xFFF,
    DATA = ALL & ~F_AN,
    CTRL = F_AI | F_DI | F_IX | F_AW | F_AL | F_PCDI | F_PCIX,
    ALT = F_DN | F_AN | F_AI | F_PI | F_PD | F_DI | F_IX | F_AW | F_AL,
    DATA_ALT = ALT & ~F_AN,
    MEM_ALT = F_AI | F_PI | F_PD | F_DI | F_IX | F_AW | F_AL,
    CTRL_ALT = F_AI | F_DI | F_IX | F_AW | F_AL,
    NOEA = 0,
};

// How the operand size is coded.
enum Size : uint8_t {
    SZ_NONE, SZ_B, SZ_W, SZ_L,
    SZ_67,    // bits 6-7: 00 byte, 01 word, 10 long
    SZ_6,     // bit 6: word / long (MOVEM, MOVEP)
    SZ_910,   // bits 9-10: 01 byte, 10 word, 11 long (CAS)
    SZ_910Z,  // bits 9-10: 00 byte, 01 word, 10 long (CHK2/CMP2)
    SZ_BRANCH // displacement byte: 00 word, FF long (68020), else byte
};
// clang-format on

constexpr unsigned M000 = M68K_CPU_TYPE_68000;
constexpr unsigned M020 = M68K_CPU_TYPE_68EC020;

struct Pattern {
    uint16_t mask, match;
    Op op;
    Size size;
    uint16_t ea000;  // forms allowed on the 68000 (NOEA: the low six bits are no EA field)
    uint16_t ea020;  // forms allowed on the 68020
    unsigned min_model;
};

constexpr Pattern P(uint16_t mask, uint16_t match, Op op, Size size, uint16_t ea, unsigned min = M000) {
    return {mask, match, op, size, ea, ea, min};
}
constexpr Pattern P2(uint16_t mask, uint16_t match, Op op, Size size, uint16_t ea000, uint16_t ea020) {
    return {mask, match, op, size, ea000, ea020, M000};
}

// First match wins: specific encodings come before the general ones they overlap.
// clang-format off
constexpr Pattern patterns[] = {
    // line 0
    P(0xFFFF, 0x003C, Op::OriCcr, SZ_B, NOEA), P(0xFFFF, 0x007C, Op::OriSr, SZ_W, NOEA),
    P(0xFFFF, 0x023C, Op::AndiCcr, SZ_B, NOEA), P(0xFFFF, 0x027C, Op::AndiSr, SZ_W, NOEA),
    P(0xFFFF, 0x0A3C, Op::EoriCcr, SZ_B, NOEA), P(0xFFFF, 0x0A7C, Op::EoriSr, SZ_W, NOEA),
    P(0xFFFF, 0x0CFC, Op::Cas2, SZ_W, NOEA, M020), P(0xFFFF, 0x0EFC, Op::Cas2, SZ_L, NOEA, M020),
    P(0xF9C0, 0x08C0, Op::Cas, SZ_910, MEM_ALT, M020),
    P(0xF9C0, 0x00C0, Op::Chk2Cmp2, SZ_910Z, CTRL, M020),
    P(0xFF00, 0x0E00, Op::Moves, SZ_67, MEM_ALT, M020),
    P(0xFFC0, 0x0800, Op::BtstImm, SZ_B, DATA & ~F_IMM), P(0xFFC0, 0x0840, Op::BchgImm, SZ_B, DATA_ALT),
    P(0xFFC0, 0x0880, Op::BclrImm, SZ_B, DATA_ALT), P(0xFFC0, 0x08C0, Op::BsetImm, SZ_B, DATA_ALT),
    P(0xFF00, 0x0000, Op::Ori, SZ_67, DATA_ALT), P(0xFF00, 0x0200, Op::Andi, SZ_67, DATA_ALT),
    P(0xFF00, 0x0400, Op::Subi, SZ_67, DATA_ALT), P(0xFF00, 0x0600, Op::Addi, SZ_67, DATA_ALT),
    P(0xFF00, 0x0A00, Op::Eori, SZ_67, DATA_ALT),
    P2(0xFF00, 0x0C00, Op::Cmpi, SZ_67, DATA_ALT, DATA & ~F_IMM),
    P(0xF138, 0x0108, Op::Movep, SZ_6, NOEA),
    P(0xF1C0, 0x0100, Op::Btst, SZ_B, DATA), P(0xF1C0, 0x0140, Op::Bchg, SZ_B, DATA_ALT),
    P(0xF1C0, 0x0180, Op::Bclr, SZ_B, DATA_ALT), P(0xF1C0, 0x01C0, Op::Bset, SZ_B, DATA_ALT),
    // lines 1-3
    P(0xF1C0, 0x3040, Op::Movea, SZ_W, ALL), P(0xF1C0, 0x2040, Op::Movea, SZ_L, ALL),
    P(0xF000, 0x1000, Op::Move, SZ_B, ALL), P(0xF000, 0x2000, Op::Move, SZ_L, ALL),
    P(0xF000, 0x3000, Op::Move, SZ_W, ALL),
    // line 4
    P(0xFFFF, 0x4AFC, Op::Illegal, SZ_NONE, NOEA),
    P(0xFFFF, 0x4E70, Op::Reset, SZ_NONE, NOEA), P(0xFFFF, 0x4E71, Op::Nop, SZ_NONE, NOEA),
    P(0xFFFF, 0x4E72, Op::Stop, SZ_NONE, NOEA), P(0xFFFF, 0x4E73, Op::Rte, SZ_NONE, NOEA),
    P(0xFFFF, 0x4E74, Op::Rtd, SZ_NONE, NOEA, M020), P(0xFFFF, 0x4E75, Op::Rts, SZ_NONE, NOEA),
    P(0xFFFF, 0x4E76, Op::Trapv, SZ_NONE, NOEA), P(0xFFFF, 0x4E77, Op::Rtr, SZ_NONE, NOEA),
    P(0xFFFE, 0x4E7A, Op::Movec, SZ_L, NOEA, M020),
    P(0xFFF0, 0x4E40, Op::Trap, SZ_NONE, NOEA), P(0xFFF8, 0x4E50, Op::LinkW, SZ_W, NOEA),
    P(0xFFF8, 0x4E58, Op::Unlk, SZ_NONE, NOEA), P(0xFFF8, 0x4E60, Op::MoveToUsp, SZ_L, NOEA),
    P(0xFFF8, 0x4E68, Op::MoveFromUsp, SZ_L, NOEA),
    P(0xFFC0, 0x4E80, Op::Jsr, SZ_NONE, CTRL), P(0xFFC0, 0x4EC0, Op::Jmp, SZ_NONE, CTRL),
    P(0xFFF8, 0x4880, Op::Ext, SZ_W, NOEA), P(0xFFF8, 0x48C0, Op::Ext, SZ_L, NOEA),
    P(0xFFF8, 0x49C0, Op::Extb, SZ_L, NOEA, M020),
    P(0xFF80, 0x4880, Op::MovemToMem, SZ_6, CTRL_ALT | F_PD),
    P(0xFF80, 0x4C80, Op::MovemToReg, SZ_6, CTRL | F_PI),
    P(0xFFF8, 0x4840, Op::Swap, SZ_L, NOEA), P(0xFFF8, 0x4848, Op::Bkpt, SZ_NONE, NOEA, M020),
    P(0xFFC0, 0x4840, Op::Pea, SZ_L, CTRL),
    P(0xFFF8, 0x4808, Op::LinkL, SZ_L, NOEA, M020), P(0xFFC0, 0x4800, Op::Nbcd, SZ_B, DATA_ALT),
    P(0xFFC0, 0x4C00, Op::MulL, SZ_L, DATA, M020), P(0xFFC0, 0x4C40, Op::DivL, SZ_L, DATA, M020),
    P(0xFFC0, 0x4AC0, Op::Tas, SZ_B, DATA_ALT), P2(0xFF00, 0x4A00, Op::Tst, SZ_67, DATA_ALT, ALL),
    P(0xFFC0, 0x40C0, Op::MoveFromSr, SZ_W, DATA_ALT), P(0xFF00, 0x4000, Op::Negx, SZ_67, DATA_ALT),
    P(0xFFC0, 0x42C0, Op::MoveFromCcr, SZ_W, DATA_ALT, M020), P(0xFF00, 0x4200, Op::Clr, SZ_67, DATA_ALT),
    P(0xFFC0, 0x44C0, Op::MoveToCcr, SZ_W, DATA), P(0xFF00, 0x4400, Op::Neg, SZ_67, DATA_ALT),
    P(0xFFC0, 0x46C0, Op::MoveToSr, SZ_W, DATA), P(0xFF00, 0x4600, Op::Not, SZ_67, DATA_ALT),
    P(0xF1C0, 0x4180, Op::Chk, SZ_W, DATA), P(0xF1C0, 0x4100, Op::Chk, SZ_L, DATA, M020),
    P(0xF1C0, 0x41C0, Op::Lea, SZ_L, CTRL),
    // line 5
    P(0xF0FF, 0x50FA, Op::Trapcc, SZ_W, NOEA, M020), P(0xF0FF, 0x50FB, Op::Trapcc, SZ_L, NOEA, M020),
    P(0xF0FF, 0x50FC, Op::Trapcc, SZ_NONE, NOEA, M020),
    P(0xF0F8, 0x50C8, Op::Dbcc, SZ_W, NOEA), P(0xF0C0, 0x50C0, Op::Scc, SZ_B, DATA_ALT),
    P(0xF100, 0x5000, Op::Addq, SZ_67, ALT), P(0xF100, 0x5100, Op::Subq, SZ_67, ALT),
    // line 6, 7
    P(0xFF00, 0x6000, Op::Bra, SZ_BRANCH, NOEA), P(0xFF00, 0x6100, Op::Bsr, SZ_BRANCH, NOEA),
    P(0xF000, 0x6000, Op::Bcc, SZ_BRANCH, NOEA), P(0xF100, 0x7000, Op::Moveq, SZ_L, NOEA),
    // line 8
    P(0xF1C0, 0x80C0, Op::Divu, SZ_W, DATA), P(0xF1C0, 0x81C0, Op::Divs, SZ_W, DATA),
    P(0xF1F0, 0x8100, Op::Sbcd, SZ_B, NOEA), P(0xF1F0, 0x8140, Op::Pack, SZ_NONE, NOEA, M020),
    P(0xF1F0, 0x8180, Op::Unpk, SZ_NONE, NOEA, M020),
    P(0xF100, 0x8000, Op::OrToReg, SZ_67, DATA), P(0xF100, 0x8100, Op::OrToMem, SZ_67, MEM_ALT),
    // line 9
    P(0xF1C0, 0x90C0, Op::Suba, SZ_W, ALL), P(0xF1C0, 0x91C0, Op::Suba, SZ_L, ALL),
    P(0xF130, 0x9100, Op::Subx, SZ_67, NOEA),
    P(0xF100, 0x9000, Op::SubToReg, SZ_67, ALL), P(0xF100, 0x9100, Op::SubToMem, SZ_67, MEM_ALT),
    // line B
    P(0xF1C0, 0xB0C0, Op::Cmpa, SZ_W, ALL), P(0xF1C0, 0xB1C0, Op::Cmpa, SZ_L, ALL),
    P(0xF138, 0xB108, Op::Cmpm, SZ_67, NOEA),
    P(0xF100, 0xB000, Op::Cmp, SZ_67, ALL), P(0xF100, 0xB100, Op::Eor, SZ_67, DATA_ALT),
    // line C
    P(0xF1C0, 0xC0C0, Op::Mulu, SZ_W, DATA), P(0xF1C0, 0xC1C0, Op::Muls, SZ_W, DATA),
    P(0xF1F0, 0xC100, Op::Abcd, SZ_B, NOEA),
    P(0xF1F8, 0xC140, Op::Exg, SZ_L, NOEA), P(0xF1F8, 0xC148, Op::Exg, SZ_L, NOEA),
    P(0xF1F8, 0xC188, Op::Exg, SZ_L, NOEA),
    P(0xF100, 0xC000, Op::AndToReg, SZ_67, DATA), P(0xF100, 0xC100, Op::AndToMem, SZ_67, MEM_ALT),
    // line D
    P(0xF1C0, 0xD0C0, Op::Adda, SZ_W, ALL), P(0xF1C0, 0xD1C0, Op::Adda, SZ_L, ALL),
    P(0xF130, 0xD100, Op::Addx, SZ_67, NOEA),
    P(0xF100, 0xD000, Op::AddToReg, SZ_67, ALL), P(0xF100, 0xD100, Op::AddToMem, SZ_67, MEM_ALT),
    // line E
    P(0xFFC0, 0xE8C0, Op::Bftst, SZ_NONE, CTRL | F_DN, M020),
    P(0xFFC0, 0xE9C0, Op::Bfextu, SZ_NONE, CTRL | F_DN, M020),
    P(0xFFC0, 0xEAC0, Op::Bfchg, SZ_NONE, CTRL_ALT | F_DN, M020),
    P(0xFFC0, 0xEBC0, Op::Bfexts, SZ_NONE, CTRL | F_DN, M020),
    P(0xFFC0, 0xECC0, Op::Bfclr, SZ_NONE, CTRL_ALT | F_DN, M020),
    P(0xFFC0, 0xEDC0, Op::Bfffo, SZ_NONE, CTRL | F_DN, M020),
    P(0xFFC0, 0xEEC0, Op::Bfset, SZ_NONE, CTRL_ALT | F_DN, M020),
    P(0xFFC0, 0xEFC0, Op::Bfins, SZ_NONE, CTRL_ALT | F_DN, M020),
    P(0xFEC0, 0xE0C0, Op::AsMem, SZ_W, MEM_ALT), P(0xFEC0, 0xE2C0, Op::LsMem, SZ_W, MEM_ALT),
    P(0xFEC0, 0xE4C0, Op::RoxMem, SZ_W, MEM_ALT), P(0xFEC0, 0xE6C0, Op::RoMem, SZ_W, MEM_ALT),
    P(0xF018, 0xE000, Op::AsReg, SZ_67, NOEA), P(0xF018, 0xE008, Op::LsReg, SZ_67, NOEA),
    P(0xF018, 0xE010, Op::RoxReg, SZ_67, NOEA), P(0xF018, 0xE018, Op::RoReg, SZ_67, NOEA),
};
// clang-format on

unsigned size_of(Size rule, uint16_t op, unsigned model) {
    switch (rule) {
        case SZ_NONE: return 0;
        case SZ_B: return 1;
        case SZ_W: return 2;
        case SZ_L: return 4;
        case SZ_67: {
            static constexpr uint8_t s[4] = {1, 2, 4, 0};
            return s[(op >> 6) & 3];
        }
        case SZ_6: return (op & 0x40) ? 4 : 2;
        case SZ_910: {
            static constexpr uint8_t s[4] = {0, 1, 2, 4};
            return s[(op >> 9) & 3];
        }
        case SZ_910Z: {
            static constexpr uint8_t s[4] = {1, 2, 4, 0};
            return s[(op >> 9) & 3];
        }
        case SZ_BRANCH: {
            unsigned d = op & 0xFF;
            if (d == 0) return 2;
            if (d == 0xFF && model == M020) return 4;
            return 1;
        }
    }
    return 0;
}

constexpr unsigned form_of(unsigned mode, unsigned reg) {
    if (mode < 7) return mode;
    return reg <= 4 ? unsigned(EA_AW) + reg : unsigned(EA_NONE);
}

}  // namespace

OpcodeInfo decode_opcode(unsigned model, uint16_t opcode) {
    OpcodeInfo info;
    for (const Pattern& p : patterns) {
        if ((opcode & p.mask) != p.match) continue;
        if (p.min_model > model) continue;
        unsigned size = size_of(p.size, opcode, model);
        if (p.size != SZ_NONE && size == 0) continue;
        uint16_t allowed = model == M020 ? p.ea020 : p.ea000;
        uint8_t ea = EA_NONE;
        if (allowed != NOEA) {
            unsigned f = form_of((opcode >> 3) & 7, opcode & 7);
            if (f == EA_NONE || !(allowed & (1u << f))) continue;
            if (f == EA_AN && size == 1) continue;  // no byte access to address registers
            ea = uint8_t(f);
        }
        uint8_t ea2 = EA_NONE;
        if (p.op == Op::Move) {
            unsigned f = form_of((opcode >> 6) & 7, (opcode >> 9) & 7);
            if (f == EA_NONE || !(DATA_ALT & (1u << f))) continue;
            ea2 = uint8_t(f);
        }
        if ((p.op == Op::AsReg || p.op == Op::LsReg || p.op == Op::RoxReg || p.op == Op::RoReg) && size == 0)
            continue;
        info.op = p.op;
        info.size = uint8_t(size);
        info.ea = ea;
        info.ea2 = ea2;
        return info;
    }
    unsigned line = opcode >> 12;
    info.op = line == 0xA ? Op::LineA : (line == 0xF ? Op::LineF : Op::Illegal);
    return info;
}

const char* op_name(Op op) {
    static const char* const names[] = {
        "ILLEGAL",      "LINEA",        "LINEF",       "ORI-CCR",       "ORI-SR",     "ANDI-CCR",
        "ANDI-SR",      "EORI-CCR",     "EORI-SR",     "ORI",           "ANDI",       "SUBI",
        "ADDI",         "EORI",         "CMPI",        "BTST",          "BCHG",       "BCLR",
        "BSET",         "BTST#",        "BCHG#",       "BCLR#",         "BSET#",      "MOVEP",
        "MOVES",        "CAS",          "CAS2",        "CHK2/CMP2",     "MOVE",       "MOVEA",
        "NEGX",         "MOVE-FROM-SR", "CHK",         "LEA",           "CLR",        "MOVE-FROM-CCR",
        "NEG",          "MOVE-TO-CCR",  "NOT",         "MOVE-TO-SR",    "NBCD",       "LINK.L",
        "SWAP",         "BKPT",         "PEA",         "EXT",           "EXTB",       "MOVEM-TO-MEM",
        "MOVEM-TO-REG", "TST",          "TAS",         "MULL",          "DIVL",       "TRAP",
        "LINK",         "UNLK",         "MOVE-TO-USP", "MOVE-FROM-USP", "RESET",      "NOP",
        "STOP",         "RTE",          "RTD",         "RTS",           "TRAPV",      "RTR",
        "MOVEC",        "JSR",          "JMP",         "ADDQ",          "SUBQ",       "Scc",
        "DBcc",         "TRAPcc",       "BRA",         "BSR",           "Bcc",        "MOVEQ",
        "OR-TO-REG",    "OR-TO-MEM",    "DIVU",        "DIVS",          "SBCD",       "PACK",
        "UNPK",         "SUB-TO-REG",   "SUB-TO-MEM",  "SUBA",          "SUBX",       "CMP",
        "CMPA",         "EOR",          "CMPM",        "AND-TO-REG",    "AND-TO-MEM", "MULU",
        "MULS",         "ABCD",         "EXG",         "ADD-TO-REG",    "ADD-TO-MEM", "ADDA",
        "ADDX",         "AS",           "LS",          "ROX",           "RO",         "AS-MEM",
        "LS-MEM",       "ROX-MEM",      "RO-MEM",      "BFTST",         "BFEXTU",     "BFCHG",
        "BFEXTS",       "BFCLR",        "BFFFO",       "BFSET",         "BFINS"};
    static_assert(sizeof(names) / sizeof(names[0]) == unsigned(Op::Count));
    return names[unsigned(op)];
}

namespace {

enum : uint8_t {
    CC_X = 0x10,
    CC_N = 0x08,
    CC_Z = 0x04,
    CC_V = 0x02,
    CC_C = 0x01,
    CC_ALL = 0x1F,
    CC_NZVC = 0x0F
};

// Flags each branch condition reads (T, F, HI, LS, CC, CS, NE, EQ, VC, VS, PL, MI, GE, LT, GT, LE).
constexpr uint8_t condition_reads[16] = {0,
                                         0,
                                         CC_C | CC_Z,
                                         CC_C | CC_Z,
                                         CC_C,
                                         CC_C,
                                         CC_Z,
                                         CC_Z,
                                         CC_V,
                                         CC_V,
                                         CC_N,
                                         CC_N,
                                         CC_N | CC_V,
                                         CC_N | CC_V,
                                         CC_N | CC_V | CC_Z,
                                         CC_N | CC_V | CC_Z};

}  // namespace

FlagUse flag_use(const OpcodeInfo& info, uint16_t opcode) {
    const uint8_t cc = condition_reads[(opcode >> 8) & 15];
    switch (info.op) {
        case Op::Move:
        case Op::Moveq:
        case Op::Tst:
        case Op::Clr:
        case Op::AndToReg:
        case Op::AndToMem:
        case Op::OrToReg:
        case Op::OrToMem:
        case Op::Eor:
        case Op::Not:
        case Op::Ext:
        case Op::Extb:
        case Op::Swap:
        case Op::Ori:
        case Op::Andi:
        case Op::Eori:
        case Op::Mulu:
        case Op::Muls:
        case Op::MulL:
        case Op::Tas:
        case Op::Cmp:
        case Op::Cmpa:
        case Op::Cmpi:
        case Op::Cmpm:
        case Op::Cas:
        case Op::Cas2:
        case Op::RoReg:
        case Op::RoMem:
        case Op::Bftst:
        case Op::Bfextu:
        case Op::Bfchg:
        case Op::Bfexts:
        case Op::Bfclr:
        case Op::Bfffo:
        case Op::Bfset:
        case Op::Bfins: return {0, CC_NZVC};
        case Op::AddToReg:
        case Op::AddToMem:
        case Op::SubToReg:
        case Op::SubToMem:
        case Op::Addi:
        case Op::Subi:
        case Op::Neg:
        case Op::AsMem:
        case Op::LsMem: return {0, CC_ALL};
        case Op::Addq:
        case Op::Subq: return {0, uint8_t(info.ea == EA_AN ? 0 : CC_ALL)};
        case Op::AsReg:
        case Op::LsReg:
            // A register count of 0 leaves X.
            return {0, uint8_t((opcode & 0x20) ? CC_NZVC : CC_ALL)};
        case Op::RoxReg:
        case Op::RoxMem: return {CC_X, CC_ALL};
        case Op::Addx:
        case Op::Subx:
        case Op::Negx:
        case Op::Abcd:
        case Op::Sbcd:
        case Op::Nbcd: return {CC_X | CC_Z, CC_ALL};
        case Op::Btst:
        case Op::Bchg:
        case Op::Bclr:
        case Op::Bset:
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm: return {0, CC_Z};
        case Op::Scc:
        case Op::Dbcc:
        case Op::Bcc: return {cc, 0};
        case Op::Trapcc: return {CC_ALL, 0};
        case Op::Trapv: return {CC_ALL, 0};
        case Op::Chk: return {CC_ALL, CC_NZVC};
        case Op::Chk2Cmp2: return {CC_ALL, CC_Z | CC_C};
        case Op::Divu:
        case Op::Divs:
        case Op::DivL: return {CC_ALL, 0};
        case Op::MoveToCcr:
        case Op::Rtr: return {0, CC_ALL};
        case Op::MoveToSr:
        case Op::Rte:
        case Op::Stop: return {CC_ALL, CC_ALL};  // privileged
        case Op::MoveFromSr:
        case Op::MoveFromCcr: return {CC_ALL, 0};
        case Op::OriCcr:
        case Op::AndiCcr:
        case Op::EoriCcr:
        case Op::OriSr:
        case Op::AndiSr:
        case Op::EoriSr: return {CC_ALL, CC_ALL};
        case Op::Illegal:
        case Op::LineA:
        case Op::LineF:
        case Op::Bkpt:
        case Op::Trap:
        case Op::Movec:
        case Op::Moves:
        case Op::Reset:
        case Op::MoveToUsp:
        case Op::MoveFromUsp: return {CC_ALL, 0};  // trap, or privileged: a privilege violation stacks the SR
        default:
            return {0, 0};  // MOVEA, LEA, PEA, MOVEM, MOVEP, EXG, LINK, UNLK, BRA, BSR, JMP, JSR, RTS ...
    }
}

namespace {

struct Reader {
    FetchWord fetch;
    void* context;
    uint32_t pc;
    uint16_t word() {
        uint16_t w = fetch(context, pc);
        pc += 2;
        return w;
    }
    uint32_t dword() {
        uint32_t hi = word();
        return (hi << 16) | word();
    }
};

void read_operand(Reader& r, unsigned model, Operand& o, unsigned form, unsigned reg, unsigned size) {
    o.form = uint8_t(form);
    o.reg = uint8_t(reg);
    switch (form) {
        case EA_DI:
        case EA_PCDI: o.displacement = int16_t(r.word()); break;
        case EA_AW: o.value = uint32_t(int32_t(int16_t(r.word()))); break;
        case EA_AL: o.value = r.dword(); break;
        case EA_IMM: o.value = size == 4 ? r.dword() : size == 1 ? r.word() & 0xFF : r.word(); break;
        case EA_IX:
        case EA_PCIX: {
            uint16_t ext = r.word();
            o.extension = ext;
            if (!(ext & 0x100) || model != M68K_CPU_TYPE_68EC020) {
                o.displacement = int8_t(ext & 0xFF);
                break;
            }
            o.full_extension = true;
            switch ((ext >> 4) & 3) {
                case 2: o.displacement = int16_t(r.word()); break;
                case 3: o.displacement = int32_t(r.dword()); break;
                default: break;
            }
            unsigned iis = ext & 7;
            o.memory_indirect = iis != 0;
            switch (iis & 3) {
                case 2: o.outer_displacement = int16_t(r.word()); break;
                case 3: o.outer_displacement = int32_t(r.dword()); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

}  // namespace

Instruction decode_instruction(unsigned model, uint32_t pc, FetchWord fetch, void* context) {
    Reader r{fetch, context, pc};
    Instruction in;
    in.opcode = r.word();
    in.info = decode_opcode(model, in.opcode);
    const OpcodeInfo& info = in.info;
    const uint16_t op = in.opcode;
    switch (info.op) {
        // An extension word before the effective address.
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm:
        case Op::Moves:
        case Op::Cas:
        case Op::Chk2Cmp2:
        case Op::MovemToMem:
        case Op::MovemToReg:
        case Op::MulL:
        case Op::DivL:
        case Op::Bftst:
        case Op::Bfextu:
        case Op::Bfchg:
        case Op::Bfexts:
        case Op::Bfclr:
        case Op::Bfffo:
        case Op::Bfset:
        case Op::Bfins: in.extension = r.word(); break;
        case Op::Ori:
        case Op::Andi:
        case Op::Subi:
        case Op::Addi:
        case Op::Eori:
        case Op::Cmpi:
            in.immediate = info.size == 4 ? r.dword() : info.size == 1 ? r.word() & 0xFF : r.word();
            break;
        case Op::OriCcr:
        case Op::AndiCcr:
        case Op::EoriCcr: in.immediate = r.word() & 0xFF; break;
        case Op::OriSr:
        case Op::AndiSr:
        case Op::EoriSr:
        case Op::Stop:
        case Op::Rtd:
        case Op::Movec:
        case Op::Pack:
        case Op::Unpk: in.immediate = r.word(); break;
        case Op::LinkW: in.immediate = uint32_t(int32_t(int16_t(r.word()))); break;
        case Op::LinkL: in.immediate = r.dword(); break;
        case Op::Movep:  // the memory operand is (d16,Ay)
            in.src.form = EA_DI;
            in.src.reg = uint8_t(op & 7);
            in.src.displacement = int16_t(r.word());
            break;
        case Op::Cas2:
            in.extension = r.word();
            in.extension2 = r.word();
            break;
        case Op::Trapcc:
            if (info.size == 2) in.immediate = r.word();
            else if (info.size == 4)
                in.immediate = r.dword();
            break;
        case Op::Dbcc: in.branch_displacement = int16_t(r.word()); break;
        case Op::Bra:
        case Op::Bsr:
        case Op::Bcc:
            if (info.size == 2) in.branch_displacement = int16_t(r.word());
            else if (info.size == 4)
                in.branch_displacement = int32_t(r.dword());
            else
                in.branch_displacement = int8_t(op & 0xFF);
            break;
        default: break;
    }
    if (info.ea != EA_NONE) read_operand(r, model, in.src, info.ea, op & 7, info.size);
    if (info.ea2 != EA_NONE) read_operand(r, model, in.dst, info.ea2, (op >> 9) & 7, info.size);
    in.length = uint8_t(r.pc - pc);
    return in;
}

}  // namespace m68kdec
