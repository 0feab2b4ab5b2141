// Interrupt entry of the 68EC020 as the board delivers it: the exception frame through the vector
// base register, the fallback to the uninitialised-interrupt vector, and the master-stack case with
// its throwaway frame and the RTE that unwinds both frames.
#include "runtime/rc_memory.h"
#include "runtime_fixture.h"

namespace {

using InterruptTest = RuntimeTest;

constexpr uint32_t RETURN_PC = 0x001234;

// Supervisor state at `a7` with interrupt mask 0 and the flags X, N, V and C set: SR 0x201B.
void enter_supervisor_at(uint32_t a7) {
    m68ki_cpu.s_flag = 4;
    m68ki_cpu.m_flag = 0;
    m68ki_cpu.dar[15] = a7;
    m68ki_cpu.int_mask = 0;
    m68ki_cpu.x_flag = 0x100;
    m68ki_cpu.n_flag = 0x80;
    m68ki_cpu.not_z_flag = 1;
    m68ki_cpu.v_flag = 0x80;
    m68ki_cpu.c_flag = 0x100;
    m68ki_cpu.pc = RETURN_PC;
}

struct Frame {
    uint32_t sr, pc, format_word;
};

Frame frame_at(uint32_t a7) { return {rc_read16(a7), rc_read32(a7 + 2), rc_read16(a7 + 6)}; }

TEST_F(InterruptTest, VectorsThroughVbrWithTheUninitialisedFallback) {
    struct Case {
        const char* what;
        uint32_t vbr;
        uint32_t level2_vector, uninitialised_vector;  // entries 26 and 15 of the table at vbr
        uint32_t expected_pc;
    };
    const Case cases[] = {
        {"table in ROM", 0, LEVEL2_HANDLER, UNINITIALISED_HANDLER, LEVEL2_HANDLER},
        {"table in RAM", 0x400100, 0x005000, 0x006000, 0x005000},
        {"entry 0 falls back to vector 15", 0x400100, 0, 0x006000, 0x006000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.vbr) {
            put_long(main_ram, (c.vbr + 26 * 4) & MAIN_RAM_MASK, c.level2_vector);
            put_long(main_ram, (c.vbr + 15 * 4) & MAIN_RAM_MASK, c.uninitialised_vector);
        }
        m68ki_cpu.vbr = c.vbr;
        enter_supervisor_at(0x408000);
        rc_cycles = 100;
        raise_irq(2);
        take_interrupt();
        EXPECT_EQ(m68ki_cpu.pc, c.expected_pc);
        EXPECT_EQ(m68ki_cpu.dar[15], 0x408000u - 8);
        const Frame frame = frame_at(0x408000 - 8);
        EXPECT_EQ(frame.sr, 0x201Bu);
        EXPECT_EQ(frame.pc, RETURN_PC);
        EXPECT_EQ(frame.format_word, 26u * 4);  // format 0; the vector taken, not the fallback
        EXPECT_EQ(m68ki_cpu.int_mask, 2u << 8);
        EXPECT_EQ(main_irq_pending, 0u);
        EXPECT_EQ(rc_cycles, 130);
    }
}

TEST_F(InterruptTest, MasterStackGetsTheFrameAndTheInterruptStackAThrowawayFrame) {
    constexpr uint32_t USP = 0x402000, ISP = 0x404000, MSP = 0x408000;
    set_vector(26, RETURN_FROM_EXCEPTION);
    enter_supervisor_at(MSP);
    m68ki_cpu.m_flag = 2;
    m68ki_cpu.sp[0] = USP;
    m68ki_cpu.sp[4] = ISP;
    raise_irq(2);
    take_interrupt();

    const Frame master = frame_at(MSP - 8);
    EXPECT_EQ(master.sr, 0x301Bu);
    EXPECT_EQ(master.pc, RETURN_PC);
    EXPECT_EQ(master.format_word, 0x0068u);
    const Frame throwaway = frame_at(ISP - 8);
    EXPECT_EQ(throwaway.sr, 0x301Bu);
    EXPECT_EQ(throwaway.pc, RETURN_PC);
    EXPECT_EQ(throwaway.format_word, 0x1068u);
    EXPECT_EQ(m68ki_cpu.m_flag, 0u);
    EXPECT_EQ(m68ki_cpu.dar[15], ISP - 8);
    EXPECT_EQ(m68ki_cpu.sp[6], MSP - 8);
    ASSERT_EQ(m68ki_cpu.pc, RETURN_FROM_EXCEPTION);

    // RTE reads the throwaway frame, returns to the master stack and unwinds the real frame there.
    rc_interpret(RETURN_FROM_EXCEPTION, 1);
    EXPECT_EQ(m68ki_cpu.pc, RETURN_PC);
    EXPECT_EQ(m68ki_cpu.m_flag, 2u);
    EXPECT_EQ(m68ki_cpu.dar[15], MSP);
    EXPECT_EQ(m68ki_cpu.sp[4], ISP);
    EXPECT_EQ(m68ki_cpu.sp[0], USP);
    EXPECT_EQ(m68ki_cpu.int_mask, 0u);
}

TEST_F(InterruptTest, UserModeSwitchesToTheInterruptStack) {
    enter_supervisor_at(0x402000);
    m68ki_cpu.s_flag = 0;
    m68ki_cpu.sp[4] = 0x404000;
    raise_irq(3);
    take_interrupt();
    EXPECT_EQ(m68ki_cpu.sp[0], 0x402000u);
    EXPECT_EQ(m68ki_cpu.dar[15], 0x404000u - 8);
    EXPECT_EQ(frame_at(0x404000 - 8).sr, 0x001Bu);
    EXPECT_EQ(m68ki_cpu.s_flag, 4u);
}

TEST_F(InterruptTest, HaltedCpuTakesNothing) {
    enter_supervisor_at(0x408000);
    m68ki_cpu.stopped = 3;  // STOP and halted
    raise_irq(2);
    take_interrupt();
    EXPECT_EQ(m68ki_cpu.stopped, 2u);
    EXPECT_EQ(m68ki_cpu.pc, RETURN_PC);
    EXPECT_EQ(main_irq_pending, 1u << 2);
}

}  // namespace
