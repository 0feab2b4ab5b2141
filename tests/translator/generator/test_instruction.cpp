// How the generator sees one instruction: its length and operands from the interpreter's decoder,
// where its extension words lie, how it moves control, and whether it is translated or handed over.
#include <gtest/gtest.h>

#include "instruction.h"
#include "program_words.h"

namespace {

using rcgen::Flow;
using rcgen::Handling;

TEST(Instruction, DecodesLengthFlowTargetAndHandling) {
    // All cases are decoded at 0x1000, so branch targets below are offsets from it.
    constexpr uint32_t AT = 0x1000;
    const struct {
        const char* what;
        std::initializer_list<uint16_t> words;
        unsigned length;
        Flow flow;
        // A branch target is the address behind the opcode plus the displacement: BEQ.S +4 gives
        // AT+2+4 = AT+6, BRA.W with 0xFFFE gives AT+2-2 = AT, and JMP (d16,PC) with 0x100 gives
        // AT+0x102. Computed flows and returns carry 0 and are never compared.
        uint32_t target;
        // Operands can change the handling: mask 0x8001 names D0 and A7 both in predecrement order
        // (bit 15 is D0, bit 0 is A7) and in postincrement order. That puts the stack register in
        // its own list, so the instruction continues in the interpreter, while 0x8002 (D0 and A6)
        // is translated.
        Handling handling;
        // Empty for every translated case and compared as text, so a handed-over instruction must
        // give exactly this reason.
        const char* why;
    } cases[] = {
        {"MOVEQ #5,D0", {0x7005}, 2, Flow::Straight, 0, Handling::Translate, ""},
        {"MOVE.L (d16,PC),(d16,A0)", {0x217A, 0x0010, 0x0020}, 6, Flow::Straight, 0, Handling::Translate, ""},
        {"BEQ.S +4", {0x6704}, 2, Flow::Branch, AT + 6, Handling::Translate, ""},
        {"BRA.W -2", {0x6000, 0xFFFE}, 4, Flow::Jump, AT, Handling::Translate, ""},
        {"BSR.L +0x100", {0x61FF, 0x0000, 0x0100}, 6, Flow::Call, AT + 0x102, Handling::Translate, ""},
        {"DBF D0,-2", {0x51C8, 0xFFFE}, 4, Flow::Dbcc, AT, Handling::Translate, ""},
        {"JSR (xxx).L", {0x4EB9, 0x0002, 0x4000}, 6, Flow::Call, 0x24000, Handling::Translate, ""},
        {"JMP (d16,PC)", {0x4EFA, 0x0100}, 4, Flow::Jump, AT + 0x102, Handling::Translate, ""},
        {"JSR (A0)", {0x4E90}, 2, Flow::CallComputed, 0, Handling::Translate, ""},
        {"JMP (d8,PC,D0.W)", {0x4EFB, 0x0004}, 4, Flow::JumpComputed, 0, Handling::Translate, ""},
        {"RTS", {0x4E75}, 2, Flow::Return, 0, Handling::Translate, ""},
        {"BRA.S to an odd address", {0x6001}, 2, Flow::Jump, AT + 3, Handling::Tail, "odd target"},
        {"JMP beyond the ROM",
         {0x4EF9, 0x0040, 0x0000},
         6,
         Flow::Jump,
         0x400000,
         Handling::Tail,
         "target outside the program ROM"},
        {"JSR ([A0]) memory-indirect",
         {0x4EB0, 0x0151},
         4,
         Flow::CallComputed,
         0,
         Handling::Tail,
         "memory-indirect operand"},
        {"LSL.L D1,D0", {0xE3A8}, 2, Flow::Straight, 0, Handling::Continue, "shift count in a register"},
        {"MOVEM.L D0/A7,-(A7)",
         {0x48E7, 0x8001},
         4,
         Flow::Straight,
         0,
         Handling::Continue,
         "MOVEM with its address register in the list"},
        {"MOVEM.L (A7)+,D0/A7",
         {0x4CDF, 0x8001},
         4,
         Flow::Straight,
         0,
         Handling::Continue,
         "MOVEM with its address register in the list"},
        {"MOVEM.L D0/A6,-(A7)", {0x48E7, 0x8002}, 4, Flow::Straight, 0, Handling::Translate, ""},
        {"DIVU.W D1,D0",
         {0x80C1},
         2,
         Flow::Straight,
         0,
         Handling::Continue,
         "no translation of this operation"},
        {"ADDX.L D1,D0",
         {0xD181},
         2,
         Flow::Straight,
         0,
         Handling::Continue,
         "no translation of this operation"},
        {"TRAP #0", {0x4E40}, 2, Flow::Straight, 0, Handling::Tail, "no translation of this operation"},
        {"MOVE.W D0,SR", {0x46C0}, 2, Flow::Straight, 0, Handling::Tail, "no translation of this operation"},
        {"RTE", {0x4E73}, 2, Flow::Straight, 0, Handling::Tail, "no translation of this operation"},
        {"ILLEGAL", {0x4AFC}, 2, Flow::Straight, 0, Handling::Tail, "not a valid instruction"},
    };
    // Each case gets a fresh zero ROM with its words at AT, so no neighbouring bytes from another
    // case affect the decode.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const rcgen::ProgramImage image = image_with(AT, c.words);
        const rcgen::Insn i = rcgen::decode_insn(image, AT);
        EXPECT_EQ(i.in.length, c.length);
        EXPECT_EQ(i.flow, c.flow);
        // Only flows with a fixed target are checked for it.
        if (c.flow == Flow::Branch || c.flow == Flow::Jump || c.flow == Flow::Call || c.flow == Flow::Dbcc) {
            EXPECT_EQ(i.target, c.target);
        }
        EXPECT_EQ(i.handling, c.handling);
        EXPECT_STREQ(i.why, c.why);
    }
}

// A PC-relative operand is based on the address of its own extension word, behind any immediate
// or extension the instruction reads first.
TEST(Instruction, FindsTheExtensionWordsOfEachOperand) {
    const struct {
        const char* what;
        std::initializer_list<uint16_t> words;
        // Byte offsets from the instruction start. An immediate is read first, so the PC-relative
        // word comes after it: in CMPI.L the immediate fills +2 to +5 and the d16 lies at +6.
        // dst_ext then points just past it, at the end, 8.
        unsigned src_ext, dst_ext;
    } cases[] = {
        {"MOVE.L (d16,PC),(d16,A0)", {0x217A, 0x0010, 0x0020}, 2, 4},
        {"CMPI.W #5,(d16,PC)", {0x0C7A, 0x0005, 0x0010}, 4, 6},
        {"CMPI.L #5,(d16,PC)", {0x0CBA, 0x0000, 0x0005, 0x0010}, 6, 8},
        {"BTST #3,(d16,PC)", {0x083A, 0x0003, 0x0010}, 4, 6},
        {"MOVEM.L (d16,PC),D0", {0x4CFA, 0x0001, 0x0010}, 4, 6},
        {"MOVE.L (bd16,PC,D0.W*4),(d16,A0)", {0x217B, 0x0520, 0x0010, 0x0008}, 2, 6},
        {"MOVE.L #imm,(d16,A0)", {0x217C, 0x0000, 0x0001, 0x0010}, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Decoded straight from a new image; no Insn is kept between cases.
        const rcgen::Insn i = rcgen::decode_insn(image_with(0x1000, c.words), 0x1000);
        EXPECT_EQ(i.src_ext, c.src_ext);
        EXPECT_EQ(i.dst_ext, c.dst_ext);
    }
}

TEST(Instruction, AnInstructionRunningPastTheRomIsNone) {
    // Only the opcode word fits before the end of the ROM, so the four immediate bytes MOVE.L
    // needs would lie beyond it.
    const rcgen::ProgramImage image = image_with(rcgen::ROM_SIZE - 2, {0x203C});  // MOVE.L #imm,D0
    const rcgen::Insn i = rcgen::decode_insn(image, rcgen::ROM_SIZE - 2);
    EXPECT_FALSE(i.valid);
    // An instruction that cannot be decoded is still given the tail handling.
    EXPECT_EQ(i.handling, Handling::Tail);
    // An odd address is not a valid instruction start.
    EXPECT_FALSE(rcgen::decode_insn(image, 0x1001).valid);
    // Decoding exactly at ROM_SIZE starts past the last byte.
    EXPECT_FALSE(rcgen::decode_insn(image, rcgen::ROM_SIZE).valid);
}

}  // namespace
