// The exact 32-bit words the interpreter leaves in x_flag, n_flag, not_z_flag, v_flag and c_flag.
// Translated code computes the same words and save states hold them, so for these instruction
// classes every bit counts, not only the flag bits. A field an instruction leaves alone must keep its
// whole word: the fields start from distinct sentinels.

#include "cpu_fixture.h"

#include <sstream>

namespace m68ktest {
namespace {

constexpr uint32_t kX = 0x5A5A5A5A, kN = 0x3C3C3C3C, kZ = 0x0F0F0F0F, kV = 0x69696969, kC = 0x96969696;
constexpr uint32_t kMemory = 0x40000;  // a0 points here; the byte there is set per case

struct FlagCase {
    const char* label;
    uint32_t d0, d1;
    uint32_t x_in;  // ADDX and SUBX read X
    uint32_t result;
    uint32_t x, n, not_z, v, c;
    uint32_t d3 = 0;
    uint8_t memory_byte = 0;
};

class FlagWordTable : public CpuTest {
protected:
    void SetUp() override { start("flag_words"); }

    void check(const FlagCase& c) {
        SetUp();
        d(0) = c.d0;
        d(1) = c.d1;
        d(3) = c.d3;
        a(0) = kMemory;
        poke8(kMemory, c.memory_byte);
        m68ki_cpu.x_flag = c.x_in;
        m68ki_cpu.n_flag = kN;
        m68ki_cpu.not_z_flag = kZ;
        m68ki_cpu.v_flag = kV;
        m68ki_cpu.c_flag = kC;
        run(c.label);
        std::ostringstream what_text;
        what_text << c.label << " of " << std::hex << c.d0 << ", " << c.d1;
        const std::string what = what_text.str();
        EXPECT_EQ(d(0), c.result) << what;
        EXPECT_EQ(m68ki_cpu.x_flag, c.x) << what << ": x_flag";
        EXPECT_EQ(m68ki_cpu.n_flag, c.n) << what << ": n_flag";
        EXPECT_EQ(m68ki_cpu.not_z_flag, c.not_z) << what << ": not_z_flag";
        EXPECT_EQ(m68ki_cpu.v_flag, c.v) << what << ": v_flag";
        EXPECT_EQ(m68ki_cpu.c_flag, c.c) << what << ": c_flag";
    }
};

TEST_F(FlagWordTable, AddSubCompareAndNegate) {
    const FlagCase cases[] = {
        {"add_l", 0xFFFFFFFF, 1, kX, 0, 0x1FF, 0, 0, 0, 0x1FF},
        {"add_b", 0x80, 0x80, kX, 0x00, 0x100, 0x100, 0, 0x180, 0x100},
        {"add_b", 0x123456FF, 1, kX, 0x12345600, 0x100, 0x100, 0, 0x101, 0x100},
        {"add_w", 0x7FFF, 1, kX, 0x8000, 0x80, 0x80, 0x8000, 0x80, 0x80},
        {"sub_w", 0, 1, kX, 0xFFFF, 0x00FFFFFF, 0x00FFFFFF, 0xFFFF, 0, 0x00FFFFFF},
        {"sub_b", 0x10, 0x40, kX, 0xD0, 0xFFFFFFD0, 0xFFFFFFD0, 0xD0, 0x40, 0xFFFFFFD0},
        {"subq_w", 0, 0, kX, 0xFFFF, 0x00FFFFFF, 0x00FFFFFF, 0xFFFF, 0, 0x00FFFFFF},
        {"cmp_l", 5, 7, kX, 5, kX, 0xFF, 0xFFFFFFFE, 0, 0x1FF},
        {"cmp_w", 0x8000, 1, kX, 0x8000, kX, 0x7F, 0x7FFF, 0x80, 0x7F},
        {"cmpi_b_zero", 0xC3, 0, kX, 0xC3, kX, 0xC3, 0xC3, 0, 0xC3},
        {"neg_b", 0x80, 0, kX, 0x80, 0xFFFFFF80, 0xFFFFFF80, 0x80, 0x80, 0xFFFFFF80},
        {"neg_b", 0, 0, kX, 0, 0, 0, 0, 0, 0},
        {"neg_l", 0x80000000, 0, kX, 0x80000000, 0x100, 0x80, 0x80000000, 0x80, 0x100},
        {"neg_w", 0x00000001, 0, kX, 0xFFFF, 0x00FFFFFF, 0x00FFFFFF, 0xFFFF, 0, 0x00FFFFFF},
        // X is added or subtracted; a zero result leaves not_z_flag as it was (ORed with the result).
        {"addx_b", 0xFF, 0, 0x100, 0x00, 0x100, 0x100, kZ, 0x100, 0x100},
        {"subx_b", 0, 0, 0x100, 0xFF, 0xFFFFFFFF, 0xFFFFFFFF, kZ | 0xFF, 0, 0xFFFFFFFF},
    };
    for (const FlagCase& c : cases) check(c);
}

TEST_F(FlagWordTable, NegOfARegisterWithUpperBitsSetsTheSameFlags) {
    // The upper word of the register reaches v_flag only in bits that are never tested.
    SetUp();
    d(0) = 0x12340001;
    run("neg_w");
    EXPECT_EQ(d(0), 0x1234FFFFu);
    EXPECT_EQ(m68ki_cpu.x_flag, 0x00FFFFFFu);
    EXPECT_EQ(m68ki_cpu.n_flag, 0x00FFFFFFu);
    EXPECT_EQ(m68ki_cpu.not_z_flag, 0xFFFFu);
    EXPECT_EQ(m68ki_cpu.v_flag & 0x80, 0u);
    EXPECT_EQ(m68ki_cpu.c_flag, 0x00FFFFFFu);
}

TEST_F(FlagWordTable, MovesAndLogicalOperations) {
    const FlagCase cases[] = {
        {"move_b_immediate", 0x12345678, 0, kX, 0x12345680, kX, 0x80, 0x80, 0, 0},
        {"move_w_immediate", 0xAAAA0000, 0, kX, 0xAAAA4884, kX, 0x48, 0x4884, 0, 0},
        {"moveq_minus_one", 0, 0, kX, 0xFFFFFFFF, kX, 0xFF, 0xFFFFFFFF, 0, 0},
        {"moveq_one", 0, 0, kX, 1, kX, 0, 1, 0, 0},
        {"tst_b", 0xC3, 0, kX, 0xC3, kX, 0xC3, 0xC3, 0, 0},
        {"tst_l", 0x80000000, 0, kX, 0x80000000, kX, 0x80, 0x80000000, 0, 0},
        {"clr_w", 0x12345678, 0, kX, 0x12340000, kX, 0, 0, 0, 0},
        {"ext_l", 0x12348000, 0, kX, 0xFFFF8000, kX, 0xFF, 0xFFFF8000, 0, 0},
        {"swap", 0x0000FFFF, 0, kX, 0xFFFF0000, kX, 0xFF, 0xFFFF0000, 0, 0},
        {"muls_w", 0xFFFF, 2, kX, 0xFFFFFFFE, kX, 0xFF, 0xFFFFFFFE, 0, 0},
        {"muls_w", 0x8000, 0x8000, kX, 0x40000000, kX, 0x40, 0x40000000, 0, 0},
        {"andi_w", 0x1234FFFE, 0, kX, 0x12340006, kX, 0, 6, 0, 0},
    };
    for (const FlagCase& c : cases) check(c);
}

TEST_F(FlagWordTable, ShiftsAndRotates) {
    // X and C of a shift carry the neighbouring bits of the last bit out; ROR leaves X alone.
    const FlagCase cases[] = {
        {"asr_l_5", 0x80000020, 0, kX, 0xFC000001, 0x200, 0xFC, 0xFC000001, 0, 0x200},
        {"asr_l_5", 0x0000001F, 0, kX, 0, 0x1F0, 0, 0, 0, 0x1F0},
        {"asr_w_3", 0x55558000, 0, kX, 0x5555F000, 0x200000, 0xF0, 0xF000, 0, 0x200000},
        {"lsr_w_1", 0xABCD0001, 0, kX, 0xABCD0000, 0x100, 0, 0, 0, 0x100},
        {"lsr_w_1", 0x00008001, 0, kX, 0x4000, 0x800100, 0, 0x4000, 0, 0x800100},
        {"lsr_b_4", 0x123456FF, 0, kX, 0x1234560F, 0x1FE0, 0, 0x0F, 0, 0x1FE0},
        {"lsl_b_4", 0x9C, 0, kX, 0xC0, 0x9C0, 0xC0, 0xC0, 0, 0x9C0},
        {"lsl_l_2", 0x40000001, 0, kX, 4, 0x100, 0, 4, 0, 0x100},
        {"asl_l_2", 0x40000001, 0, kX, 4, 0x100, 0, 4, 0x80, 0x100},
        {"asl_l_2", 0x1FFFFFFF, 0, kX, 0x7FFFFFFC, 0x7F, 0x7F, 0x7FFFFFFC, 0, 0x7F},
        {"asl_l_2", 0xE0000000, 0, kX, 0x80000000, 0x380, 0x80, 0x80000000, 0, 0x380},
        {"asl_l_8", 0x01800000, 0, kX, 0x80000000, 0x180, 0x80, 0x80000000, 0x80, 0x180},
        {"ror_l_3", 0x0000000F, 0, kX, 0xE0000001, kX, 0xE0, 0xE0000001, 0, 0x3C0},
    };
    for (const FlagCase& c : cases) check(c);
}

TEST_F(FlagWordTable, BitOperationsWriteOnlyNotZ) {
    // BTST of a memory byte takes the bit number modulo 8: bit 11 is bit 3.
    const FlagCase cases[] = {
        {"bclr_3", 0xFFFFFFF7, 0, kX, 0xFFFFFFF7, kX, kN, 0, kV, kC},
        {"btst_register_memory", 0, 0, kX, 0, kX, kN, 8, kV, kC, 11, 0x08},
        {"btst_register_memory", 0, 0, kX, 0, kX, kN, 0, kV, kC, 11, 0xF7},
    };
    for (const FlagCase& c : cases) check(c);
}

}  // namespace
}  // namespace m68ktest
