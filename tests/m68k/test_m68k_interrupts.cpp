// InterruptsUnderExecute taken by the execute loop: acknowledge, vector, frame and mask, on both models. The
// CPU spins in a loop; the interrupt handler is another loop.

#include "cpu_fixture.h"

namespace m68ktest {
namespace {

// Tests set up their state with start_spinning, which loads the program, sets SR and parks the PC
// on the spin loop. A test may call it again midway to start a second scenario.
class InterruptsUnderExecute : public CpuTest {
protected:
    void start_spinning(unsigned cpu_type, uint16_t sr) {
        start("m68020_exceptions", cpu_type);
        set_status_register(sr);
        m68ki_cpu.pc = label("spin");
    }
    // Points a vector in the table at address 0 to interrupt_handler. Autovector levels 1..7 are
    // vectors 25..31, so level 2 uses 26 and level 7 uses 31.
    void route_vector(int vector) { poke32(4 * vector, label("interrupt_handler")); }
};

TEST_F(InterruptsUnderExecute, On68000AnAutovectoredInterruptPushesSixBytesAndRaisesTheMask) {
    start_spinning(M68K_CPU_TYPE_68000, 0x2000);
    route_vector(26);
    m68k_set_irq(2);
    m68k_execute(100);
    EXPECT_EQ(last_acknowledged_level(), 2);
    EXPECT_EQ(pc(), label("interrupt_handler"));
    EXPECT_EQ(status_register(), 0x2200);
    // The 68000 frame is 6 bytes, SR then PC, with no format/vector word.
    EXPECT_EQ(a(7), kInterruptStack - 6);
    EXPECT_EQ(peek16(a(7)), 0x2000);
    EXPECT_EQ(peek32(a(7) + 2), label("spin"));
}

TEST_F(InterruptsUnderExecute, On68000TheAcknowledgeMaySupplyTheVector) {
    start_spinning(M68K_CPU_TYPE_68000, 0x2000);
    // The acknowledge returns 0x40 in place of the autovector answer, so vector 0x40 is used.
    reset_interrupt_acknowledge(0x40);
    route_vector(0x40);
    m68k_set_irq(5);
    m68k_execute(100);
    EXPECT_EQ(pc(), label("interrupt_handler"));
    EXPECT_EQ(status_register(), 0x2500);
}

TEST_F(InterruptsUnderExecute, AMaskedLevelWaitsButLevelSevenDoesNot) {
    start_spinning(M68K_CPU_TYPE_68000, 0x2300);
    m68k_set_irq(3);
    m68k_execute(100);
    // Level 3 under mask 3 is not acknowledged, because a level must exceed the mask. Level 7 is
    // taken even under mask 7.
    EXPECT_EQ(last_acknowledged_level(), 0);
    EXPECT_EQ(pc(), label("spin"));

    start_spinning(M68K_CPU_TYPE_68000, 0x2700);
    route_vector(31);
    m68k_set_irq(7);
    m68k_execute(100);
    EXPECT_EQ(last_acknowledged_level(), 7);
    EXPECT_EQ(pc(), label("interrupt_handler"));
}

TEST_F(InterruptsUnderExecute, On68020WithMSetAThrowawayFrameGoesOnTheInterruptStack) {
    start_spinning(M68K_CPU_TYPE_68EC020, 0x3000);
    route_vector(27);
    m68k_set_irq(3);
    m68k_execute(100);
    EXPECT_EQ(last_acknowledged_level(), 3);
    EXPECT_EQ(pc(), label("interrupt_handler"));
    EXPECT_EQ(status_register() & 0x3700, 0x2300) << "M cleared, mask raised";
    // With M set, the interrupt's frame goes on the master stack. A format 1 copy then goes on the
    // interrupt stack, keeping S and M in its SR, and the CPU runs on with M clear.
    EXPECT_EQ(stack_pointer(Stack::master), kMasterStack - 8);
    const Frame first = frame_at(kMasterStack - 8);
    EXPECT_EQ(first.sr, 0x3000);
    EXPECT_EQ(first.pc, label("spin"));
    EXPECT_EQ(first.format_vector, 27 * 4);
    EXPECT_EQ(a(7), kInterruptStack - 8);
    const Frame throwaway = frame_at(kInterruptStack - 8);
    EXPECT_EQ(throwaway.format_vector, 0x1000 | 27 * 4);
    EXPECT_EQ(throwaway.pc, label("spin"));
    EXPECT_EQ(throwaway.sr & 0x3000, 0x3000) << "RTE of the throwaway frame must return to the master stack";
}

}  // namespace
}  // namespace m68ktest
