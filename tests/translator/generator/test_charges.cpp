// The charges the generator reads from the interpreter, held against the costs the documentation
// of the 68EC020 program states. A shared table would hide an error in it, so the expected values
// are written out here.
#include <gtest/gtest.h>

#include "charges.h"
#include "program_words.h"

namespace {

TEST(Charges, MatchTheDocumentedCosts) {
    // Every case is placed at the same address, 0x1000, in an otherwise zero ROM image, so
    // PC-relative and branch cases resolve alike each time.
    constexpr uint32_t AT = 0x1000;
    const struct {
        const char* what;
        // Opcode first, then its extension words in order, each written big-endian by image_with.
        std::initializer_list<uint16_t> words;
        // The rows bear their own arithmetic: MOVEM.L to -(A7) costs 20 for four registers and 64
        // for fifteen, 4 per register over a base of 4. From (A7)+ it costs 28 for five and 68 for
        // fifteen, 4 per register over 8. ROR.L adds one cycle per count, 11 for #3 and 15 for #7.
        int straight, not_taken, expired;  // taken / looping; not taken / condition true; count run out
    } cases[] = {
        {"MOVEQ #1,D0", {0x7001}, 2, 0, 0},
        {"MOVE.W #imm,D0", {0x303C, 0x1234}, 4, 0, 0},
        {"MOVE.L #imm,D0", {0x203C, 0x0000, 0x0001}, 6, 0, 0},
        {"MOVE.W (d16,A0),D0", {0x3028, 0x0010}, 7, 0, 0},
        {"MOVE.B (d16,A0),D0", {0x1028, 0x0010}, 7, 0, 0},
        {"MOVE.L D0,-(A7)", {0x2F00}, 5, 0, 0},
        {"MOVE.W D0,(A0)+", {0x30C0}, 4, 0, 0},
        {"MOVE.L D0,(A0)+", {0x20C0}, 4, 0, 0},
        {"MOVE.L D0,(d16,A0)", {0x2140, 0x0010}, 5, 0, 0},
        {"MOVE.W #imm,(d16,A0)", {0x317C, 0x1234, 0x0010}, 7, 0, 0},
        {"MOVE.L #imm,(d16,A0)", {0x217C, 0x0000, 0x0001, 0x0010}, 9, 0, 0},
        {"CLR.W (A0)+", {0x4258}, 8, 0, 0},
        {"CLR.W (xxx).L", {0x4279, 0x0040, 0x0000}, 8, 0, 0},
        {"CLR.L (d16,A0)", {0x42A8, 0x0010}, 9, 0, 0},
        {"ANDI.B #imm,(xxx).L", {0x0239, 0x000F, 0x0040, 0x0000}, 8, 0, 0},
        {"TST.W D0", {0x4A40}, 2, 0, 0},
        {"TST.L (d16,A0)", {0x4AA8, 0x0010}, 7, 0, 0},
        {"CMPI.W #imm,D0", {0x0C40, 0x0005}, 2, 0, 0},
        {"CMPI.L #imm,(d16,A0)", {0x0CA8, 0x0000, 0x0001, 0x0010}, 7, 0, 0},
        {"ADDQ.W #1,(d16,A0)", {0x5268, 0x0010}, 9, 0, 0},
        {"ADDI.L #imm,D0", {0x0680, 0x0000, 0x0001}, 2, 0, 0},
        {"SUB.L (d16,A0),D0", {0x90A8, 0x0010}, 7, 0, 0},
        {"ADD.L D0,(d16,A0)", {0xD1A8, 0x0010}, 9, 0, 0},
        {"SUBI.L #imm,(d16,A0)", {0x04A8, 0x0000, 0x0001, 0x0010}, 9, 0, 0},
        {"BTST D0,(d16,A0)", {0x0128, 0x0010}, 9, 0, 0},
        {"ST (d16,A0)", {0x50E8, 0x0010}, 11, 0, 0},
        {"SMI (d16,A0)", {0x5BE8, 0x0010}, 11, 0, 0},
        {"LEA (xxx).L,A0", {0x41F9, 0x0040, 0x0000}, 6, 0, 0},
        {"LEA (d16,A0),A0", {0x41E8, 0x0010}, 7, 0, 0},
        {"MOVEA.L #imm,A0", {0x207C, 0x0040, 0x0000}, 6, 0, 0},
        {"EXT.W D0", {0x4880}, 4, 0, 0},
        {"MULS.W D1,D0", {0xC1C1}, 27, 0, 0},
        {"MULS.W (d16,A0),D0", {0xC1E8, 0x0010}, 32, 0, 0},
        {"ASR.L #8,D0", {0xE080}, 6, 0, 0},
        {"ROR.L #3,D0", {0xE698}, 11, 0, 0},
        {"ROR.L #7,D0", {0xEE98}, 15, 0, 0},
        {"MOVEM.L D0-D3,-(A7)", {0x48E7, 0xF000}, 20, 0, 0},
        {"MOVEM.L D0-D7/A0-A6,-(A7)", {0x48E7, 0xFFFE}, 64, 0, 0},
        {"MOVEM.L (A7)+,D0-D4", {0x4CDF, 0x001F}, 28, 0, 0},
        {"MOVEM.L (A7)+,D0-D7/A0-A6", {0x4CDF, 0x7FFF}, 68, 0, 0},
        {"MOVEM.L (d16,A0),D0-D1", {0x4CE8, 0x0003, 0x0010}, 21, 0, 0},
        {"MOVE.B (d8,PC,D0.W),(d16,A0)", {0x117B, 0x0004, 0x0010}, 12, 0, 0},
        {"MOVE.B (bd16,PC,D0.W),D1", {0x123B, 0x0120, 0x0010}, 11, 0, 0},
        {"MOVE.L (bd16,PC,D0.W*4),(d16,A0)", {0x217B, 0x0520, 0x0010, 0x0010}, 14, 0, 0},
        {"MOVEA.L (bd16,PC,D0.W*4),A0", {0x207B, 0x0520, 0x0010}, 11, 0, 0},
        // A pushed code address: in the full extension format the interpreter adds the extra for the
        // base displacement to PEA's base cost, and so does the page.
        {"PEA (d8,PC,D0.W)", {0x487B, 0x0004}, 12, 0, 0},
        {"PEA (bd16,PC) full format", {0x487B, 0x0160, 0x0010}, 14, 0, 0},
        {"PEA (bd32,PC) full format", {0x487B, 0x0170, 0x0000, 0x0010}, 18, 0, 0},
        {"BEQ.S", {0x6702}, 6, 4, 0},
        {"BEQ.W", {0x6700, 0x0004}, 6, 6, 0},
        {"BRA.S", {0x6002}, 10, 0, 0},
        {"BSR.W", {0x6100, 0x0010}, 7, 0, 0},
        {"DBF D0", {0x51C8, 0xFFFE}, 6, 0, 10},
        {"JSR (xxx).L", {0x4EB9, 0x0000, 0x2000}, 4, 0, 0},
        {"JSR (d16,PC)", {0x4EBA, 0x0010}, 5, 0, 0},
        {"JSR (d8,PC,D0.W)", {0x4EBB, 0x0004}, 7, 0, 0},
        {"JSR (A0)", {0x4E90}, 4, 0, 0},
        {"JMP (xxx).L", {0x4EF9, 0x0000, 0x2000}, 4, 0, 0},
        {"JMP (A0)", {0x4ED0}, 4, 0, 0},
        {"RTS", {0x4E75}, 10, 0, 0},
    };
    // Each case is decoded at AT and must come out translated, since only a translated instruction
    // has charges to hold against the table. The straight charge is always compared, the not-taken
    // charge only for conditional branches and the expired charge only for DBcc. The zeros in
    // other rows are therefore never compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const rcgen::ProgramImage image = image_with(AT, c.words);
        const rcgen::Insn insn = rcgen::decode_insn(image, AT);
        // An ASSERT failure returns from the whole test, so the cases after a failing one are not
        // checked.
        ASSERT_EQ(insn.handling, rcgen::Handling::Translate);
        // An empty result means the generator found no charges for this instruction.
        const std::optional<rcgen::Charges> ch = rcgen::charges_of(image, insn);
        ASSERT_TRUE(ch.has_value());
        EXPECT_EQ(ch->straight, c.straight);
        // Braces: an assertion macro is an if-else of its own.
        if (insn.flow == rcgen::Flow::Branch) {
            // BEQ.S is 6 taken and 4 not taken, while BEQ.W is 6 either way.
            EXPECT_EQ(ch->not_taken, c.not_taken);
        }
        if (insn.flow == rcgen::Flow::Dbcc) {
            // DBF D0 is 6 while it loops and 10 when the count runs out.
            EXPECT_EQ(ch->expired, c.expired);
        }
    }
}

}  // namespace
