// The 68020's additional integer instructions on the 68EC020 model, with results worked out from the
// MC68020 user's manual and the 68000-family programmer's reference manual. Condition codes are
// XNZVC in bits 4..0; each case sets them to a known value first (see the program).

#include "cpu_fixture.h"

namespace m68ktest {
namespace {

constexpr uint8_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

class M68020Instructions : public CpuTest {
protected:
    void SetUp() override { start("m68020_instructions"); }
};

// ccr is compared with the whole condition-code byte, so the X present in every row must come
// through unchanged from the program's preset.
struct RegisterCase {
    const char* label;
    int reg;  // the data register holding the result
    uint32_t expected;
    uint8_t ccr;
};

TEST_F(M68020Instructions, BitFieldsInRegistersAndExtractedFromMemory) {
    // Bit-field offsets count from the most significant bit. In a register, a field runs past bit
    // 0 and continues at bit 31. In memory, a field may span five bytes or start before the base
    // address when the offset is negative. BFFFO reports offset plus position as a signed long, so
    // a result of 0xFFFFFFFF is -1.
    const RegisterCase cases[] = {
        {"bfextu_register", 0, 0x00000023, X},
        {"bfexts_register", 0, 0xFFFFFFF8, X | N},
        {"bfextu_wraps_in_register", 0, 0x00000081, X | N},  // bits 3-0, then 31-28
        {"bfextu_full_width", 0, 0x34567812, X},             // width 0 is 32
        {"bfextu_offset_and_width_in_registers", 0, 0x00000023, X},
        {"bfextu_negative_offset_in_register", 0, 0x00000081, X | N},
        {"bfextu_memory", 0, 0x00000045, X},
        {"bfextu_memory_five_bytes", 0, 0x23456789, X},
        {"bfexts_memory_negative_offset", 0, 0xFFFFFF89, X | N},
        {"bfextu_memory_large_offset", 0, 0x000000D5, X | N},
        {"bfins_register", 1, 0xFFABCFFF, X | N},  // N and Z from the inserted value
        {"bfins_wraps_in_register", 1, 0x5000000A, X | N},
        {"bfins_zero_field", 1, 0x0000FFFF, X | Z},
        {"bfffo_register", 0, 19, X},               // field offset 8 plus position 11 of the first one
        {"bfffo_empty_field", 0, 24, X | Z},        // offset + width when no bit is set
        {"bfffo_wraps_in_register", 0, 28 + 5, X},  // offsets are not reduced modulo 32
        {"bfffo_memory_negative_offset", 0, 0xFFFFFFFF, X},
        {"bfset_register", 1, 0xFFFFFFFF, X | Z},  // flags from the field before the change
        {"bfchg_wraps_in_register", 1, 0xC0000003, X | Z},
    };
    for (const RegisterCase& c : cases) {
        SetUp();
        run(c.label);
        EXPECT_EQ(d(c.reg), c.expected) << c.label;
        EXPECT_EQ(condition_codes(), c.ccr) << c.label;
    }
}

TEST_F(M68020Instructions, BitFieldsChangeOnlyTheirBitsInMemory) {
    const uint32_t target = label("bf_target");
    run("bfins_memory");
    EXPECT_EQ(peek32(target), 0xF1234FFFu);
    EXPECT_EQ(condition_codes(), X);

    SetUp();
    run("bfclr_memory");
    EXPECT_EQ(peek32(target), 0xF00FFFFFu);
    EXPECT_EQ(condition_codes(), X | N);

    SetUp();
    run("bfchg_memory_five_bytes");
    // The field spans five bytes of bf_zero: 4 untouched high bits, then 28 ones through the first
    // long and 4 more at the top of the fifth byte, 32 bits in all. Z reports the all-zero field
    // as it was before the change.
    EXPECT_EQ(peek32(label("bf_zero")), 0x0FFFFFFFu);
    EXPECT_EQ(peek16(label("bf_zero") + 4), 0xF000);
    EXPECT_EQ(condition_codes(), X | Z);

    SetUp();
    run("bftst_memory");
    EXPECT_EQ(condition_codes(), X | N);
    // BFTST only reads. bus_writes lists every byte address the CPU wrote, so it must be empty.
    EXPECT_TRUE(bus_writes().empty());
}

TEST_F(M68020Instructions, CasWritesTheUpdateOnlyWhenTheOperandMatches) {
    const uint32_t data = label("cas_data");
    run("cas_long_equal");
    // Memory matched the compare value 0x1000, so the update 0x2000 was stored, D1 kept its value,
    // and the equal compare set Z.
    EXPECT_EQ(peek32(data), 0x2000u);
    EXPECT_EQ(d(1), 0x1000u);
    EXPECT_EQ(condition_codes(), X | Z);

    SetUp();
    run("cas_word_different");  // 0x1234 - 0x5678: negative, borrow
    EXPECT_EQ(d(1), 0xAAAA1234u) << "the operand is loaded into the compare register's low word";
    // There is no V, because 4660 - 22136 = -17476 fits in a signed word. The memory word is left
    // as 0x1234.
    EXPECT_EQ(peek16(data + 4), 0x1234);
    EXPECT_EQ(condition_codes(), X | N | C);

    SetUp();
    run("cas_byte_equal");
    EXPECT_EQ(peek8(data + 6), 0x7F);
    EXPECT_EQ(condition_codes(), X | Z);
}

TEST_F(M68020Instructions, Cas2UpdatesBothOperandsOrLoadsBoth) {
    const uint32_t data = label("cas2_data");
    run("cas2_long_equal");
    // Both memory longs matched their compare registers, so both update values were stored.
    EXPECT_EQ(peek32(data), 0x11u);
    EXPECT_EQ(peek32(data + 4), 0x22u);
    EXPECT_EQ(condition_codes(), X | Z);

    SetUp();
    run("cas2_long_second_differs");  // flags of 3 - 2
    // When the second operand differs, both memory operands are loaded into the compare registers:
    // D1 = 1 from cas2_data and D2 = 3 from cas2_data + 8. Memory keeps its values.
    EXPECT_EQ(d(1), 1u);
    EXPECT_EQ(d(2), 3u);
    EXPECT_EQ(peek32(data), 1u);
    EXPECT_EQ(peek32(data + 8), 3u);
    EXPECT_EQ(condition_codes(), X);

    SetUp();
    run("cas2_word_first_differs");  // flags of the first compare, 5 - 6
    // D1's upper word 0xFFFF survives; only its low word takes the memory word 5.
    EXPECT_EQ(d(1), 0xFFFF0005u);
    EXPECT_EQ(d(2), 7u);
    EXPECT_EQ(peek16(data + 12), 5);
    EXPECT_EQ(condition_codes(), X | N | C);

    SetUp();
    run("cas2_word_one_compare_register");  // flags of the second compare, 7 - 5
    EXPECT_EQ(d(1), 5u) << "one register for both compare operands keeps memory operand 1";
    EXPECT_EQ(peek16(data + 12), 5);
    EXPECT_EQ(peek16(data + 14), 7);
    EXPECT_EQ(condition_codes(), X);
}

TEST_F(M68020Instructions, Cmp2SetsZAtABoundAndCOutsideTheBounds) {
    // N and V are undefined after CMP2; X is kept.
    struct Bounds {
        const char* label;
        int reg;  // 1: d1, 9: a1
        uint32_t value;
        uint8_t z_c;
    } cases[] = {
        {"cmp2_byte", 1, 0xFFFFFF15, 0},  // only the low byte is compared
        {"cmp2_byte", 1, 0x00000010, Z},
        {"cmp2_byte", 1, 0x00000020, Z},
        {"cmp2_byte", 1, 0x00000021, C},
        {"cmp2_byte", 1, 0x0000000F, C},
        {"cmp2_word_signed", 1, 0x0000FFCE, 0},  // -50 in -100..100
        {"cmp2_word_signed", 1, 0x00000065, C},
        {"cmp2_word_signed", 1, 0x0000FF9B, C},  // -101
        {"cmp2_word_address_register", 9, 0xFFFFFF9C, Z},
        {"cmp2_word_address_register", 9, 0x0000FF9C, C},  // bounds sign-extended, all 32 bits compared
        {"cmp2_long", 1, 0x00000FFF, C},
        {"cmp2_long", 1, 0x00001800, 0},
        {"cmp2_long", 1, 0x00002000, Z},
    };
    // Address-register rows compare all 32 bits against sign-extended bounds. 0xFFFFFF9C is -100,
    // the lower bound, so it gives Z; 0x0000FF9C is 65436, above the bounds, so it gives C.
    for (const Bounds& c : cases) {
        SetUp();
        m68ki_cpu.dar[c.reg] = c.value;
        run(c.label);
        // Only Z and C are checked, plus X. The byte rows show bounds 0x10..0x20 with Z at either
        // end, and 0xFFFFFF15 passes because its low byte 0x15 lies inside them.
        EXPECT_EQ(condition_codes() & (X | Z | C), X | c.z_c) << c.label << " with " << std::hex << c.value;
    }
}

TEST_F(M68020Instructions, Chk2WithinBoundsContinues) {
    const RunResult result = run("chk2_within_bounds");
    // Three instructions ran, so CHK2 did not trap. Z set with C clear means the value sat on a
    // bound.
    EXPECT_EQ(result.instructions, 3);
    EXPECT_EQ(condition_codes() & (Z | C), Z);
}

struct ArithmeticCase {
    const char* label;
    uint32_t d0, d1, d2, d3;          // operands
    uint32_t out_d0, out_d2, out_d3;  // results
    uint8_t ccr;
    uint8_t ccr_mask;  // flags the manual defines for this outcome
};

constexpr uint8_t kAll = X | N | Z | V | C;
constexpr uint8_t kOverflowDefined = X | V | C;  // after a division overflow N and Z are undefined

TEST_F(M68020Instructions, LongMultiplyGives32Or64BitProducts) {
    // mulu_long keeps only the low 32 bits, so 0x10001 * 0x10001 = 0x100020001 leaves 0x00020001
    // and sets V. The _64 rows put the high long in D2 and the low long in D3. 0xFFFFFFFF squared
    // is 0xFFFFFFFE_00000001, and 0x40000000 * -2 is 0xFFFFFFFF_80000000, with N taken from bit
    // 63. The 0x1234 in D2 is overwritten by the zero high long.
    const ArithmeticCase cases[] = {
        {"mulu_long", 0x10000, 0xFFFF, 0, 0, 0xFFFF0000, 0, 0, X | N, kAll},
        {"mulu_long", 0x10001, 0x10001, 0, 0, 0x00020001, 0, 0, X | V, kAll},
        {"mulu_long_64", 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 0xFFFFFFFE, 0x00000001, X | N, kAll},
        {"muls_long", 0xFFFFFFFD, 7, 0, 0, 0xFFFFFFEB, 0, 0, X | N, kAll},
        {"muls_long", 0x7FFFFFFF, 3, 0, 0, 0x7FFFFFFD, 0, 0, X | V, kAll},
        {"muls_long_64", 0, 0x40000000, 0, 0xFFFFFFFE, 0, 0xFFFFFFFF, 0x80000000, X | N, kAll},
        {"muls_long_64", 0, 5, 0x1234, 0, 0, 0, 0, X | Z, kAll},
    };
    for (const ArithmeticCase& c : cases) {
        SetUp();
        d(0) = c.d0, d(1) = c.d1, d(2) = c.d2, d(3) = c.d3;
        run(c.label);
        EXPECT_EQ(d(0), c.out_d0) << c.label;
        EXPECT_EQ(d(2), c.out_d2) << c.label;
        EXPECT_EQ(d(3), c.out_d3) << c.label;
        EXPECT_EQ(condition_codes() & c.ccr_mask, c.ccr) << c.label;
    }
}

TEST_F(M68020Instructions, LongDivideGivesQuotientRemainderOrOverflow) {
    // The _64 rows divide D2:D0, leaving the quotient in D0 and the remainder in D2. 1:0 is 2^32,
    // giving 0x55555555 remainder 1. 5:0 / 2 is 5 * 2^31, which is too big, so V is set and the
    // operands stay. 0x80000000 / -1 overflows too. divul writes the remainder 2 of 100 / 7 over
    // 0xDEAD. Signed quotients round toward zero: -100 / 7 is -14 remainder -2.
    const ArithmeticCase cases[] = {
        {"divu_long", 100, 7, 0, 0, 14, 0, 0, X, kAll},
        {"divu_long", 5, 7, 0, 0, 0, 0, 0, X | Z, kAll},
        {"divul_long", 100, 7, 0xDEAD, 0, 14, 2, 0, X, kAll},
        {"divu_long_64", 0, 3, 1, 0, 0x55555555, 1, 0, X, kAll},         // 2^32 / 3
        {"divu_long_64", 0, 2, 5, 0, 0, 5, 0, X | V, kOverflowDefined},  // operands unchanged
        {"divs_long", 0x80000000, 0xFFFFFFFF, 0, 0, 0x80000000, 0, 0, X | V, kOverflowDefined},
        {"divsl_long", 0xFFFFFF9C, 7, 0, 0, 0xFFFFFFF2, 0xFFFFFFFE, 0, X | N, kAll},  // -100 / 7
        {"divs_long_64", 100, 0xFFFFFFF9, 0, 0, 0xFFFFFFF2, 2, 0, X | N,
         kAll},  // remainder takes the dividend's sign
        {"divs_long_64", 0xFFFFFFF9, 2, 0xFFFFFFFF, 0, 0xFFFFFFFD, 0xFFFFFFFF, 0, X | N, kAll},
        {"divs_long_64", 0, 0xFFFFFFFE, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0, X | V,
         kOverflowDefined},  // -2^32 / -2
    };
    for (const ArithmeticCase& c : cases) {
        SetUp();
        d(0) = c.d0, d(1) = c.d1, d(2) = c.d2, d(3) = c.d3;
        run(c.label);
        EXPECT_EQ(d(0), c.out_d0) << c.label << " of " << std::hex << c.d2 << ":" << c.d0 << " by " << c.d1;
        EXPECT_EQ(d(2), c.out_d2) << c.label << " of " << std::hex << c.d2 << ":" << c.d0 << " by " << c.d1;
        EXPECT_EQ(condition_codes() & c.ccr_mask, c.ccr) << c.label;
    }
}

TEST_F(M68020Instructions, PackAndUnpackLeaveTheFlagsAlone) {
    run("pack_register");  // 0x3335 + 0x1234 = 0x4569: digits 5 and 9
    // The packed byte replaces only D1's low byte, and all the flags set beforehand are unchanged.
    EXPECT_EQ(d(1), 0xFFFFFF59u);
    EXPECT_EQ(condition_codes(), kAll);

    SetUp();
    run("pack_memory");  // the bytes 0x33 0x37 become 0x37
    EXPECT_EQ(peek16(label("pack_target")), 0x37EE);
    // With predecrement, A0 drops two bytes for the two unpacked bytes it reads, and A1 drops one
    // for the packed byte. That byte lands at pack_target and leaves the 0xEE after it untouched.
    EXPECT_EQ(a(0), label("pack_target") - 2);
    EXPECT_EQ(a(1), label("pack_target"));
    EXPECT_EQ(condition_codes(), kAll);

    SetUp();
    run("unpk_register");  // 0x0509 + 0x3030
    EXPECT_EQ(d(1), 0xFFFF3539u);
    EXPECT_EQ(condition_codes(), kAll);

    SetUp();
    run("unpk_memory");
    EXPECT_EQ(peek16(label("unpk_target")), 0x3539);
    EXPECT_EQ(a(0), label("unpk_target") - 2);
    EXPECT_EQ(a(1), label("unpk_target"));
    EXPECT_EQ(condition_codes(), kAll);
}

TEST_F(M68020Instructions, ExtbSignExtendsAByteToALong) {
    // EXTB copies bit 7 into bits 31..8 whatever the upper bytes held: 0x80 becomes 0xFFFFFF80
    // with N set.
    d(0) = 0x12345680;
    run("extb");
    EXPECT_EQ(d(0), 0xFFFFFF80u);
    EXPECT_EQ(condition_codes(), X | N);

    SetUp();
    d(0) = 0xFFFFFF7F;
    run("extb");
    EXPECT_EQ(d(0), 0x0000007Fu);
    EXPECT_EQ(condition_codes(), X);
}

TEST_F(M68020Instructions, LinkLongTakesA32BitDisplacement) {
    run("link_long");
    // The old A6, 0xAAAAAAAA, is pushed at 0x2FFFC and A6 points there. The 32-bit displacement
    // then moves A7 on to 0x1FFFC, which is 0x10000 lower.
    EXPECT_EQ(peek32(0x2FFFC), 0xAAAAAAAAu);
    EXPECT_EQ(a(6), 0x0002FFFCu);
    EXPECT_EQ(a(7), 0x0001FFFCu);
}

TEST_F(M68020Instructions, RtdReturnsAndDropsTheArguments) {
    const RunResult result = run("rtd");
    // A7 back at the stack top shows that RTD dropped the pushed arguments as well as the return
    // address.
    EXPECT_EQ(result.instructions, 4) << "returned past the instruction after RTD";
    EXPECT_EQ(a(7), kInterruptStack);
    EXPECT_EQ(d(0), 0u);
}

TEST_F(M68020Instructions, TrapccWithAFalseConditionSkipsItsOperand) {
    // Five instructions ran and D0 = 1, so the untaken TRAPcc skipped its operand words and did
    // not execute them as instructions.
    const RunResult result = run("trapcc_not_taken");
    EXPECT_EQ(result.instructions, 5);
    EXPECT_EQ(d(0), 1u);
}

}  // namespace
}  // namespace m68ktest
