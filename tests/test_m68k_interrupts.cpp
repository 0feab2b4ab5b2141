// Interrupts under m68k_execute: latching, level triggering, acknowledge answers, the level-7 edge,
// STOP, and the 68020's master/interrupt stack pair.
#include <gtest/gtest.h>

#include "m68k_test_cpu.h"

using namespace testsupport;

namespace {

// Addresses in cpu_interrupts_000.s.
constexpr uint32_t LOOP = 0x404, LEVEL3 = 0x408, LEVEL7 = 0x40C, SPURIOUS = 0x410, DEVICE = 0x414,
                   SLEEP = 0x418, AFTER = 0x41C;

class Interrupts68000 : public ::testing::Test {
protected:
    void SetUp() override {
        start_cpu(M68K_CPU_TYPE_68000, "cpu_interrupts_000");
        m68k_execute(100);  // into the idle loop with the mask at 0
    }
};

TEST_F(Interrupts68000, LatchedLevelIsTakenAtTheNextExecuteWithA68000Frame) {
    uint32_t pc = m68ki_cpu.pc;
    m68k_set_irq(3);
    EXPECT_TRUE(int_ack_levels.empty()) << "m68k_set_irq only latches";
    EXPECT_EQ(m68k_execute(1), 44) << "the interrupt's 44 cycles use up the slice";
    EXPECT_EQ(int_ack_levels, std::vector<int>{3});
    EXPECT_EQ(m68ki_cpu.pc, LEVEL3);
    EXPECT_EQ(m68ki_cpu.dar[15], 0x8000u - 6);
    EXPECT_EQ(peek16(0x8000 - 6), 0x2000u) << "stacked SR";
    EXPECT_EQ(peek32(0x8000 - 4), pc) << "stacked PC";
    EXPECT_EQ(sr(), 0x2300u) << "mask raised to the level";
    m68k_set_irq(0);
    m68k_execute(200);
    EXPECT_EQ(m68ki_cpu.dar[1], 1u) << "handled once";
    EXPECT_EQ(m68ki_cpu.dar[15], 0x8000u);
    EXPECT_EQ(int_ack_levels.size(), 1u);
}

TEST_F(Interrupts68000, LevelIsTakenAgainWhileItStaysAboveTheMask) {
    m68k_set_irq(3);
    m68k_execute(300);
    EXPECT_GT(m68ki_cpu.dar[1], 1u) << "a level that stays raised interrupts again after each RTE";
    m68k_set_irq(0);
    uint32_t handled = m68ki_cpu.dar[1];
    m68k_execute(300);
    EXPECT_LE(m68ki_cpu.dar[1], handled + 1);
}

TEST_F(Interrupts68000, LevelDroppedBeforeExecuteIsNotTaken) {
    m68k_set_irq(3);
    m68k_set_irq(0);
    m68k_execute(100);
    EXPECT_TRUE(int_ack_levels.empty());
    EXPECT_EQ(m68ki_cpu.dar[1], 0u);
}

TEST_F(Interrupts68000, AcknowledgeAnswersSelectTheVector) {
    int_ack_answer = int(M68K_INT_ACK_SPURIOUS);
    m68k_set_irq(2);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, SPURIOUS);
    m68k_set_irq(0);
    m68k_execute(100);
    int_ack_answer = 64;
    m68k_set_irq(5);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, DEVICE);
    EXPECT_EQ(sr() & 0x0700, 0x0500u);
}

TEST_F(Interrupts68000, LevelSevenIsTakenOnceWhateverTheMask) {
    start_cpu(M68K_CPU_TYPE_68000, "cpu_interrupts_000");  // still at the reset mask 7
    m68k_set_irq(7);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, LEVEL7);
    m68k_execute(40);  // handler and RTE: back to mask 7 with the line still at 7
    m68k_execute(200);
    EXPECT_EQ(m68ki_cpu.dar[2], 1u) << "level 7 is edge-triggered";
    m68k_set_irq(0);
    m68k_set_irq(7);
    m68k_execute(200);
    EXPECT_EQ(m68ki_cpu.dar[2], 2u) << "a new edge interrupts again";
}

TEST_F(Interrupts68000, StopUsesTheSliceUntilAnInterruptWakesIt) {
    m68ki_cpu.pc = SLEEP;
    EXPECT_GE(m68k_execute(1000), 1000) << "STOP uses up the remaining cycles";
    EXPECT_EQ(m68ki_cpu.stopped & 1, 1u);
    EXPECT_EQ(m68k_execute(500), 500) << "still stopped";
    EXPECT_EQ(m68ki_cpu.pc, AFTER);
    m68k_set_irq(3);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.stopped, 0u);
    EXPECT_EQ(m68ki_cpu.pc, LEVEL3);
    EXPECT_EQ(peek32(m68ki_cpu.dar[15] + 2), AFTER) << "the stacked PC follows the STOP";
}

TEST(Interrupts68020, MasterStateStacksAThrowawayFrameAndRteUnwindsBoth) {
    start_cpu(M68K_CPU_TYPE_68EC020, "cpu_master_stack_020");
    m68k_execute(100);
    ASSERT_EQ(m68ki_cpu.m_flag, 2u) << "program entered master state";
    uint32_t pc = m68ki_cpu.pc;
    m68k_set_irq(3);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, 0x412u);
    EXPECT_EQ(m68ki_cpu.m_flag, 0u);
    // Master stack: format 0 frame with the master-state SR.
    EXPECT_EQ(peek16(0x6000 - 8), 0x3000u);
    EXPECT_EQ(peek32(0x6000 - 6), pc);
    EXPECT_EQ(peek16(0x6000 - 2), 0x0000u | 27 * 4);
    // Interrupt stack: format 1 throwaway frame.
    EXPECT_EQ(m68ki_cpu.dar[15], 0x8000u - 8);
    EXPECT_EQ(peek16(0x8000 - 8), 0x3000u);
    EXPECT_EQ(peek32(0x8000 - 6), pc);
    EXPECT_EQ(peek16(0x8000 - 2), 0x1000u | 27 * 4);
    m68k_set_irq(0);
    m68k_execute(60);
    EXPECT_EQ(m68ki_cpu.dar[1], 1u);
    EXPECT_EQ(m68ki_cpu.m_flag, 2u) << "back in master state";
    EXPECT_EQ(m68ki_cpu.dar[15], 0x6000u) << "master stack unwound";
    EXPECT_EQ(m68ki_cpu.sp[4], 0x8000u) << "interrupt stack unwound";
}

}  // namespace
