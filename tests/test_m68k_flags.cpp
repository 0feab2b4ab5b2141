// The exact words that instructions leave in the five flag fields (translated code stores the same
// words, and save states hold them): X and C in bit 8, N and V in bit 7, Z when not_z_flag is 0.
#include <gtest/gtest.h>

#include <vector>

#include "m68k_test_cpu.h"

using namespace testsupport;

namespace {

constexpr uint32_t KEEP = 0xDEAD;  // preset in every field; a field left alone keeps it

struct Case {
    const char* name;
    std::vector<uint16_t> code;
    uint32_t d0, d1;
    uint32_t result;  // D0 afterwards
    uint32_t x, n, not_z, v, c;
};

const Case cases[] = {
    {"ADD.L 1 to 0xFFFFFFFF", {0xD081}, 0xFFFFFFFF, 1, 0, 0x1FF, 0, 0, 0, 0x1FF},
    {"ADD.B 0x80 + 0x80", {0xD001}, 0x80, 0x80, 0, 0x100, 0x100, 0, 0x180, 0x100},
    {"ADD.W 1 to 0x7FFF", {0xD041}, 0x7FFF, 1, 0x8000, 0x80, 0x80, 0x8000, 0x80, 0x80},
    {"SUB.W 1 from 0", {0x9041}, 0, 1, 0xFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFF, 0, 0xFFFFFF},
    {"SUB.B 0x40 from 0x10", {0x9001}, 0x10, 0x40, 0xD0, 0xFFFFFFD0, 0xFFFFFFD0, 0xD0, 0x40, 0xFFFFFFD0},
    {"CMP.L 7 with 5", {0xB081}, 5, 7, 5, KEEP, 0xFF, 0xFFFFFFFE, 0, 0x1FF},
    {"NEG.B 0x80", {0x4400}, 0x80, 0, 0x80, 0xFFFFFF80, 0xFFFFFF80, 0x80, 0x80, 0xFFFFFF80},
    {"NEG.L 0x80000000", {0x4480}, 0x80000000, 0, 0x80000000, 0x100, 0x80, 0x80000000, 0x80, 0x100},
    {"NEG.W keeps the upper word out of V", {0x4440}, 0x12340001, 0, 0x1234FFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFF, 0, 0xFFFFFF},
    {"MOVE.B 0x80", {0x1001}, 0x12345678, 0x80, 0x12345680, KEEP, 0x80, 0x80, 0, 0},
    {"MOVEQ #-1", {0x70FF}, 0, 0, 0xFFFFFFFF, KEEP, 0xFF, 0xFFFFFFFF, 0, 0},
    {"SWAP 0x0000FFFF", {0x4840}, 0xFFFF, 0, 0xFFFF0000, KEEP, 0xFF, 0xFFFF0000, 0, 0},
    {"CLR.W", {0x4240}, 0xABCD1234, 0, 0xABCD0000, KEEP, 0, 0, 0, 0},
    {"EXT.L 0x8000", {0x48C0}, 0x12348000, 0, 0xFFFF8000, KEEP, 0xFF, 0xFFFF8000, 0, 0},
    {"TST.L 0x80000000", {0x4A80}, 0x80000000, 0, 0x80000000, KEEP, 0x80, 0x80000000, 0, 0},
    {"ANDI.W #7 of 0xFFFE", {0x0240, 0x0007}, 0x5555FFFE, 0, 0x55550006, KEEP, 0, 6, 0, 0},
    {"MULS.W -1 by 2", {0xC1C1}, 0xFFFF, 2, 0xFFFFFFFE, KEEP, 0xFF, 0xFFFFFFFE, 0, 0},
    {"ASR.L #5, bits 31 and 5", {0xEA80}, 0x80000020, 0, 0xFC000001, 0x200, 0xFC, 0xFC000001, 0, 0x200},
    {"ASR.L #5 of 0x1F", {0xEA80}, 0x1F, 0, 0, 0x1F0, 0, 0, 0, 0x1F0},
    {"LSR.W #1 of 0x0001", {0xE248}, 0xABCD0001, 0, 0xABCD0000, 0x100, 0, 0, 0, 0x100},
    {"LSR.B #4 of 0xFF", {0xE808}, 0xFF, 0, 0x0F, 0x1FE0, 0, 0x0F, 0, 0x1FE0},
    {"ASR.W #3 of 0x8000", {0xE640}, 0x8000, 0, 0xF000, 0x200000, 0xF0, 0xF000, 0, 0x200000},
    {"LSL.B #4 of 0x9C", {0xE908}, 0x9C, 0, 0xC0, 0x9C0, 0xC0, 0xC0, 0, 0x9C0},
    {"LSL.L #2 of 0x40000001", {0xE588}, 0x40000001, 0, 4, 0x100, 0, 4, 0, 0x100},
    {"ASL.L #2 of 0x40000001", {0xE580}, 0x40000001, 0, 4, 0x100, 0, 4, 0x80, 0x100},
    {"ROR.L #3", {0xE698}, 0x12345678, 0, 0x02468ACF, KEEP, 0x02, 0x02468ACF, 0, 0x8D159E00},
};

TEST(FlagWords, MatchTheTranslatorsFormulas) {
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        start_cpu(M68K_CPU_TYPE_68EC020);
        for (size_t i = 0; i < t.code.size(); i++) poke16(0x1000 + 2 * uint32_t(i), t.code[i]);
        auto& c = m68ki_cpu;
        c.pc = 0x1000;
        c.dar[0] = t.d0;
        c.dar[1] = t.d1;
        c.x_flag = c.n_flag = c.not_z_flag = c.v_flag = c.c_flag = KEEP;
        step();
        EXPECT_EQ(c.dar[0], t.result);
        EXPECT_EQ(c.x_flag, t.x);
        EXPECT_EQ(c.n_flag, t.n);
        EXPECT_EQ(c.not_z_flag, t.not_z);
        EXPECT_EQ(c.v_flag, t.v);
        EXPECT_EQ(c.c_flag, t.c);
    }
}

TEST(FlagWords, BitTestsWriteOnlyZ) {
    start_cpu(M68K_CPU_TYPE_68EC020);
    poke16(0x1000, 0x0710);  // BTST D3,(A0)
    poke16(0x1002, 0x0710);
    poke16(0x2000, 0x08F7);
    auto& c = m68ki_cpu;
    c.pc = 0x1000;
    c.dar[3] = 11;  // bit 11 of a memory byte is bit 3
    c.dar[8] = 0x2000;
    c.x_flag = c.n_flag = c.v_flag = c.c_flag = KEEP;
    step();
    EXPECT_EQ(c.not_z_flag, 8u);
    c.dar[8] = 0x2001;
    step();
    EXPECT_EQ(c.not_z_flag, 0u);
    EXPECT_EQ(c.x_flag, KEEP);
    EXPECT_EQ(c.n_flag, KEEP);
    EXPECT_EQ(c.v_flag, KEEP);
    EXPECT_EQ(c.c_flag, KEEP);
}

TEST(FlagWords, ExtendedArithmeticOnlyClearsZ) {
    start_cpu(M68K_CPU_TYPE_68EC020);
    poke16(0x1000, 0xD101);  // ADDX.B D1,D0
    poke16(0x1002, 0xD101);
    auto& c = m68ki_cpu;
    c.pc = 0x1000;
    c.x_flag = 0;
    c.not_z_flag = 0;
    step();  // 0 + 0 + 0: Z stays set
    EXPECT_EQ(c.not_z_flag, 0u);
    c.dar[1] = 5;
    step();
    EXPECT_NE(c.not_z_flag, 0u);
}

}  // namespace
