// Opcode decoding shared by the interpreter's table builders and by tools that translate guest code:
// the first word of an instruction gives its operation, size and addressing forms; decode_instruction
// also walks the extension words to give the operands and the instruction's length.
#pragma once

#include <cstdint>

namespace m68kdec {

// clang-format off
enum class Op : uint8_t {
    Illegal, LineA, LineF,
    OriCcr, OriSr, AndiCcr, AndiSr, EoriCcr, EoriSr,
    Ori, Andi, Subi, Addi, Eori, Cmpi,
    Btst, Bchg, Bclr, Bset, BtstImm, BchgImm, BclrImm, BsetImm,
    Movep, Moves, Cas, Cas2, Chk2Cmp2,
    Move, Movea,
    Negx, MoveFromSr, Chk, Lea, Clr, MoveFromCcr, Neg, MoveToCcr, Not, MoveToSr,
    Nbcd, LinkL, Swap, Bkpt, Pea, Ext, Extb, MovemToMem, MovemToReg,
    Tst, Tas, MulL, DivL,
    Trap, LinkW, Unlk, MoveToUsp, MoveFromUsp, Reset, Nop, Stop, Rte, Rtd, Rts, Trapv, Rtr, Movec,
    Jsr, Jmp,
    Addq, Subq, Scc, Dbcc, Trapcc,
    Bra, Bsr, Bcc,
    Moveq,
    OrToReg, OrToMem, Divu, Divs, Sbcd, Pack, Unpk,
    SubToReg, SubToMem, Suba, Subx,
    Cmp, Cmpa, Eor, Cmpm,
    AndToReg, AndToMem, Mulu, Muls, Abcd, Exg,
    AddToReg, AddToMem, Adda, Addx,
    AsReg, LsReg, RoxReg, RoReg, AsMem, LsMem, RoxMem, RoMem,
    Bftst, Bfextu, Bfchg, Bfexts, Bfclr, Bfffo, Bfset, Bfins,
    Count
};

// Addressing forms of an effective-address field (the same numbering as the interpreter's).
enum EaForm : uint8_t {
    EA_DN, EA_AN, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_IMM,
    EA_FORM_COUNT, EA_NONE = 0xFF
};
// clang-format on

// What the first word says.
struct OpcodeInfo {
    Op op = Op::Illegal;
    uint8_t size = 0;       // operand size in bytes (0 when the operation has none)
    uint8_t ea = EA_NONE;   // form of the effective-address field in bits 0-5
    uint8_t ea2 = EA_NONE;  // MOVE: form of the destination field in bits 6-11
};

// model: M68K_CPU_TYPE_68000 or M68K_CPU_TYPE_68EC020. Opcodes the model lacks decode as Illegal
// (or LineA / LineF for those lines).
OpcodeInfo decode_opcode(unsigned model, uint16_t opcode);

const char* op_name(Op op);

// Condition codes an instruction reads and those it overwrites on every path, for flag liveness in
// translated code. Bits as in the CCR: X 0x10, N 0x08, Z 0x04, V 0x02, C 0x01. An instruction that
// can take an exception reads all five (the status register goes on the stack); one that only
// clears Z (ADDX, SUBX, NEGX and the BCD operations) reads Z.
struct FlagUse {
    uint8_t read = 0;
    uint8_t written = 0;
};
FlagUse flag_use(const OpcodeInfo& info, uint16_t opcode);

// One operand of a decoded instruction.
struct Operand {
    uint8_t form = EA_NONE;
    uint8_t reg = 0;              // register of the field (for the index forms: the base register)
    bool full_extension = false;  // 68020 full-format extension word
    bool memory_indirect = false;
    uint16_t extension = 0;    // the (first) extension word of an indexed form
    int32_t displacement = 0;  // d16 / d8 / base displacement
    int32_t outer_displacement = 0;
    uint32_t value = 0;  // immediate data or absolute address
};

// A whole instruction.
struct Instruction {
    OpcodeInfo info;
    uint16_t opcode = 0;
    uint8_t length = 0;  // in bytes, opcode word included
    uint16_t extension =
        0;        // the instruction's own extension word (bit ops, MOVEM mask, MULL, bit fields ...)
    Operand src;  // the effective-address operand (for MOVE: the source)
    Operand dst;  // MOVE: the destination
    int32_t branch_displacement = 0;  // Bcc/BRA/BSR/DBcc
    uint32_t immediate =
        0;  // immediate operand of the immediate forms (ORI, ADDI, CMPI, TRAPcc, LINK, STOP, RTD ...)
    uint16_t extension2 = 0;  // CAS2: the second extension word
};

// Reads words through fetch(address) starting at pc (the opcode's address).
using FetchWord = uint16_t (*)(void* context, uint32_t address);
Instruction decode_instruction(unsigned model, uint32_t pc, FetchWord fetch, void* context);

}  // namespace m68kdec
