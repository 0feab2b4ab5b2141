// One guest instruction as the generator sees it: the interpreter's decoding of the ROM bytes, where
// its operands' extension words lie, how it moves control, and whether the page translates it or
// hands it to the interpreter (and in which form).
#pragma once

#include <cstdint>

#include "decode.h"
#include "program_image.h"

namespace rcgen {

enum class Flow : uint8_t {
    Straight,      // goes on at the next instruction
    Branch,        // Bcc: the target or the next instruction
    Jump,          // BRA, JMP to a constant
    Call,          // BSR, JSR to a constant
    Dbcc,          // the target, or the next instruction when the condition holds or the count runs out
    JumpComputed,  // JMP through registers
    CallComputed,  // JSR through registers
    Return,        // RTS
};

// What the page does with the instruction.
enum class Handling : uint8_t {
    Translate,
    Continue,  // hand-off in the continue form: go on when the interpreter returns the next PC
    Tail,      // hand-off as the last act of a path
};

struct Insn {
    uint32_t pc = 0;
    m68kdec::Instruction in;
    bool valid = false;  // a real instruction wholly inside the program ROM
    Flow flow = Flow::Straight;
    uint32_t target = 0;  // Branch, Jump, Call, Dbcc
    Handling handling = Handling::Tail;
    const char* why = "";  // why it is handed over
    uint8_t src_ext = 0;   // offset from pc of the source operand's first extension word
    uint8_t dst_ext = 0;   // the same for MOVE's destination

    uint32_t next() const { return pc + in.length; }
    // A control transfer that ends the page's block (everything but Straight).
    bool transfers() const { return flow != Flow::Straight; }
};

// The form a hand-off of this instruction takes when the page does not translate it: the tail form
// for the opcodes after which the interpreter marks a safe point, the continue form otherwise.
Handling handoff_form(const Insn& i);

// Decodes and classifies the instruction at pc (any address; odd or outside the ROM is invalid).
Insn decode_insn(const ProgramImage& image, uint32_t pc);

}  // namespace rcgen
