// The execute loop's interrupt behaviour beyond frames and vectors: m68k_set_irq only latches, lower
// levels are level-triggered, level 7 is taken once per rising edge, the spurious answer, and STOP
// (which only idles while no interrupt is above its new mask).
#include <gtest/gtest.h>

#include "cpu_state.h"
#include "m68k.h"
#include "test_binaries.h"
#include "test_memory.h"

namespace m68ktest {
namespace {

// Addresses in cpu_interrupts_000.s.
constexpr uint32_t LEVEL3 = 0x408, LEVEL7 = 0x40C, SPURIOUS = 0x410, SLEEP = 0x418, AFTER = 0x41C;

class ExecuteLoop : public ::testing::Test {
protected:
    void SetUp() override {
        clear_memory();
        reset_interrupt_acknowledge(int(M68K_INT_ACK_AUTOVECTOR));
        select_model(M68K_CPU_TYPE_68000);
        poke_bytes(0, testsupport::load_test_binary("cpu_interrupts_000"));
        m68k_set_irq(0);
        m68k_pulse_reset();
        for (uint32_t& reg : m68ki_cpu.dar) reg = 0;  // reset leaves the registers as they were
        m68ki_cpu.dar[15] = 0x8000;
    }
    void idle() { m68k_execute(100); }  // into the idle loop with the mask at 0
};

TEST_F(ExecuteLoop, SetIrqOnlyLatchesAndTheInterruptCostsItsCyclesAtTheNextExecute) {
    idle();
    m68k_set_irq(3);
    EXPECT_EQ(last_acknowledged_level(), 0) << "nothing taken outside m68k_execute";
    EXPECT_EQ(m68k_execute(1), 44) << "the 68000's 44 interrupt cycles use up the slice";
    EXPECT_EQ(last_acknowledged_level(), 3);
    EXPECT_EQ(m68ki_cpu.pc, LEVEL3);
}

TEST_F(ExecuteLoop, ALevelHeldAboveTheMaskInterruptsAgainAfterEachReturn) {
    idle();
    m68k_set_irq(3);
    m68k_execute(300);
    EXPECT_GT(m68ki_cpu.dar[1], 1u);
    m68k_set_irq(0);
    uint32_t handled = m68ki_cpu.dar[1];
    m68k_execute(300);
    EXPECT_LE(m68ki_cpu.dar[1], handled + 1) << "at most the handler that was running finishes";
}

TEST_F(ExecuteLoop, ALevelDroppedBeforeExecuteIsNeverTaken) {
    idle();
    m68k_set_irq(3);
    m68k_set_irq(0);
    m68k_execute(100);
    EXPECT_EQ(last_acknowledged_level(), 0);
    EXPECT_EQ(m68ki_cpu.dar[1], 0u);
}

TEST_F(ExecuteLoop, TheSpuriousAnswerTakesVector24) {
    idle();
    reset_interrupt_acknowledge(int(M68K_INT_ACK_SPURIOUS));
    m68k_set_irq(2);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, SPURIOUS);
    EXPECT_EQ(status_register() & 0x0700, 0x0200);
}

TEST_F(ExecuteLoop, LevelSevenIsTakenOncePerRisingEdge) {
    m68k_set_irq(7);  // still at the reset mask 7
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.pc, LEVEL7);
    m68k_execute(400);  // handler, RTE, then the program lowers the mask to 0 with the line still at 7
    EXPECT_EQ(m68ki_cpu.dar[2], 1u);
    m68k_set_irq(0);
    m68k_set_irq(7);
    m68k_execute(400);
    EXPECT_EQ(m68ki_cpu.dar[2], 2u) << "a new edge interrupts again";
}

TEST_F(ExecuteLoop, StopUsesUpTheSliceUntilAnInterruptWakesIt) {
    idle();
    m68ki_cpu.pc = SLEEP;
    EXPECT_GE(m68k_execute(1000), 1000);
    EXPECT_EQ(m68ki_cpu.stopped & 1, 1u);
    EXPECT_EQ(m68k_execute(500), 500) << "still stopped: the whole slice passes";
    EXPECT_EQ(m68ki_cpu.pc, AFTER);
    m68k_set_irq(3);
    m68k_execute(1);
    EXPECT_EQ(m68ki_cpu.stopped, 0u);
    EXPECT_EQ(m68ki_cpu.pc, LEVEL3);
    EXPECT_EQ(peek32(m68ki_cpu.dar[15] + 2), AFTER) << "the stacked PC follows the STOP";
}

TEST_F(ExecuteLoop, StopWithAnInterruptAlreadyAboveTheNewMaskTakesItAtOnce) {
    m68ki_cpu.int_mask = 0x0700;
    m68k_set_irq(3);
    m68ki_cpu.pc = SLEEP;
    EXPECT_LT(m68k_execute(1000), 1100);
    EXPECT_EQ(m68ki_cpu.stopped, 0u);
    EXPECT_GT(m68ki_cpu.dar[1], 0u) << "the handler ran in the same slice";
}

}  // namespace
}  // namespace m68ktest
