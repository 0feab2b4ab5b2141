// Exceptions raised inside instruction handlers: each model's stack frame, the stacked PC, the
// vector, and RTE's unwinding of 68020 frame formats.
#include <gtest/gtest.h>

#include <vector>

#include "m68k_test_cpu.h"

using namespace testsupport;

namespace {

constexpr uint32_t CODE = 0x1000, STACK = 0x8000, HANDLER = 0x5000;

void place(const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); i++) poke16(CODE + 2 * uint32_t(i), words[i]);
}

// Every vector points at HANDLER + 4 * vector; the CPU starts at CODE in supervisor state.
void start_at_code(unsigned model) {
    memory_clear();
    poke32(0, STACK);
    poke32(4, CODE);
    for (uint32_t v = 2; v < 256; v++) poke32(4 * v, HANDLER + 4 * v);
    m68k_init();
    m68k_set_cpu_type(model);
    m68k_pulse_reset();
}

struct Case {
    const char* name;
    std::vector<uint16_t> code;
    uint32_t d1;        // preset D1 (CHK bound)
    bool overflow;      // preset V
    uint32_t vector;
    uint32_t stacked_pc;
    int format;         // 68020 frame format (0 or 2)
};

const Case cases_020[] = {
    {"TRAP #5", {0x4E45}, 0, false, 37, CODE + 2, 0},
    {"ILLEGAL", {0x4AFC}, 0, false, 4, CODE, 0},
    {"line A", {0xA123}, 0, false, 10, CODE, 0},
    {"line F (no coprocessor)", {0xF200, 0x0000}, 0, false, 11, CODE, 0},
    {"BKPT", {0x484A}, 0, false, 4, CODE, 0},
    {"CHK.W D1,D0 above the bound", {0x4181}, 5, false, 6, CODE + 2, 2},
    {"DIVU.W #0,D0", {0x80FC, 0x0000}, 0, false, 5, CODE + 4, 2},
    {"TRAPV with V set", {0x4E76}, 0, true, 7, CODE + 2, 2},
    {"TRAPT.W", {0x50FA, 0x1234}, 0, false, 7, CODE + 4, 2},
    {"CHK2.W (A0),D0 outside", {0x02D0, 0x0800}, 0, false, 6, CODE + 4, 2},
};

TEST(Exceptions68020, FramesVectorsAndStackedAddresses) {
    for (const Case& c : cases_020) {
        SCOPED_TRACE(c.name);
        start_at_code(M68K_CPU_TYPE_68EC020);
        place(c.code);
        m68ki_cpu.dar[0] = 10;
        m68ki_cpu.dar[1] = c.d1;
        m68ki_cpu.dar[8] = 0x3000;  // CHK2 bounds 20..30 exclude D0 = 10
        poke16(0x3000, 20);
        poke16(0x3002, 30);
        m68ki_cpu.v_flag = c.overflow ? 0x80 : 0;
        uint32_t sr_before = sr();
        step();
        EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * c.vector);
        uint32_t sp = m68ki_cpu.dar[15];
        EXPECT_EQ(sp, STACK - (c.format == 2 ? 12u : 8u));
        EXPECT_EQ(peek16(sp) & 0xFF00, sr_before & 0xFF00) << "stacked system byte";
        EXPECT_EQ(peek32(sp + 2), c.stacked_pc);
        EXPECT_EQ(peek16(sp + 6), uint32_t(c.format << 12 | c.vector * 4));
        if (c.format == 2) {
            EXPECT_EQ(peek32(sp + 8), CODE) << "address of the instruction";
        }
    }
}

TEST(Exceptions68020, PrivilegeViolationEntersSupervisorOnTheInterruptStack) {
    start_at_code(M68K_CPU_TYPE_68EC020);
    place({0x46C0});  // MOVE D0,SR
    m68ki_cpu.sp[4] = STACK;
    m68ki_cpu.s_flag = 0;  // user mode, user stack at 0x7000
    m68ki_cpu.dar[15] = 0x7000;
    step();
    EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * 8);
    EXPECT_EQ(m68ki_cpu.s_flag, 4u);
    EXPECT_EQ(m68ki_cpu.dar[15], STACK - 8);
    EXPECT_EQ(m68ki_cpu.sp[0], 0x7000u) << "user stack pointer saved";
    EXPECT_EQ(peek32(STACK - 6), CODE) << "stacks the offending instruction";
    EXPECT_EQ(peek16(STACK - 8) & 0x2000, 0u) << "stacked SR is the user-mode one";
}

TEST(Exceptions68020, RteUnwindsFormatsZeroAndTwoAndRejectsOthers) {
    for (int format : {0, 2, 9}) {
        SCOPED_TRACE(format);
        start_at_code(M68K_CPU_TYPE_68EC020);
        place({0x4E73});  // RTE
        uint32_t sp = STACK - 16;
        m68ki_cpu.dar[15] = sp;
        poke16(sp, 0x0015);  // user mode, X, Z, C
        poke32(sp + 2, 0x2468);
        poke16(sp + 6, uint32_t(format << 12) | 0x18);
        step();
        if (format == 9) {
            EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * 14) << "format error";
            EXPECT_EQ(peek32(m68ki_cpu.dar[15] + 2), CODE);
            continue;
        }
        EXPECT_EQ(m68ki_cpu.pc, 0x2468u);
        EXPECT_EQ(sr(), 0x0015u);
        EXPECT_EQ(m68ki_cpu.sp[4], sp + (format == 2 ? 12u : 8u)) << "supervisor stack popped";
    }
}

TEST(Exceptions68000, SixByteFramesWithoutFormatWord) {
    start_at_code(M68K_CPU_TYPE_68000);
    place({0x4E45});  // TRAP #5
    uint32_t sr_before = sr();
    EXPECT_EQ(step(), 34);
    EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * 37);
    EXPECT_EQ(m68ki_cpu.dar[15], STACK - 6);
    EXPECT_EQ(peek16(STACK - 6), sr_before);
    EXPECT_EQ(peek32(STACK - 4), CODE + 2);

    start_at_code(M68K_CPU_TYPE_68000);
    place({0x80FC, 0x0000});  // DIVU.W #0,D0: zero divide, next PC stacked
    EXPECT_EQ(step(), 38 + 4);
    EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * 5);
    EXPECT_EQ(peek32(STACK - 4), CODE + 4);
}

TEST(Exceptions68000, SixtyEightTwentyOpcodesAreIllegal) {
    for (uint16_t op : {uint16_t(0x49C0), uint16_t(0x4E74), uint16_t(0x4C00), uint16_t(0xE8C0), uint16_t(0x50FC)}) {
        SCOPED_TRACE(op);
        start_at_code(M68K_CPU_TYPE_68000);
        place({op, 0, 0});
        step();
        EXPECT_EQ(m68ki_cpu.pc, HANDLER + 4 * 4);
        EXPECT_EQ(peek32(STACK - 4), CODE);
    }
}

}  // namespace
