// The run loop and the interpreter hand-off: which instructions end a block or the slice, STOP
// letting time jump to slice ends, an SR write letting a pending interrupt in at once, and the
// one-time set-up of the runtime.
#include <unistd.h>

#include <cstring>

#include "runtime/opcode_classes.h"
#include "runtime/runtime_init.h"
#include "runtime/cpu_contexts.h"
#include "runtime_fixture.h"
#include "sound/sound_scheduler.h"

namespace {

using RunLoopTest = RuntimeTest;

TEST(OpcodeClasses, EndBlockAndSlice) {
    runtime_init();
    struct Case {
        const char* what;
        uint16_t opcode;
        bool ends_block, ends_slice;
    };
    const Case cases[] = {
        {"NOP", 0x4E71, false, false},        {"MOVE.L D0,D1", 0x2200, false, false},
        {"BRA.S", 0x60FE, true, false},       {"BSR.W", 0x6100, true, false},
        {"BEQ.B", 0x6702, true, false},       {"DBF D0", 0x51C8, true, false},
        {"JSR (A0)", 0x4E90, true, false},    {"JMP (A0)", 0x4ED0, true, false},
        {"RESET", 0x4E70, true, false},       {"STOP", 0x4E72, true, true},
        {"RTE", 0x4E73, true, true},          {"RTD", 0x4E74, true, false},
        {"RTS", 0x4E75, true, false},         {"TRAPV", 0x4E76, true, false},
        {"RTR", 0x4E77, true, true},          {"TRAP #0", 0x4E40, true, false},
        {"TRAP #15", 0x4E4F, true, false},    {"ST (xxx).W", 0x50F8, false, false},
        {"ST (xxx).L", 0x50F9, false, false}, {"TRAPT.W", 0x50FA, true, false},
        {"TRAPT.L", 0x50FB, true, false},     {"TRAPT", 0x50FC, true, false},
        {"TRAPF", 0x51FC, false, false},      {"MOVE D0,SR", 0x46C0, true, true},
        {"MOVE #imm,SR", 0x46FC, true, true}, {"MOVE D0,CCR", 0x44C0, false, false},
        {"ORI to SR", 0x007C, true, true},    {"ANDI to SR", 0x027C, true, true},
        {"EORI to SR", 0x0A7C, true, true},   {"ANDI to CCR", 0x023C, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rc_ends_block[c.opcode], c.ends_block);
        EXPECT_EQ(rc_ends_slice[c.opcode], c.ends_slice);
    }
}

TEST_F(RunLoopTest, StopCostsItsBaseCycleAndEndsTheSlice) {
    rc_cycles = 0;
    rc_slice_end = 4096;
    const uint32_t next = rc_interpret(STOP_MASKED, 1);
    EXPECT_EQ(next, (STOP_MASKED + 4) | RC_SAFE_POINT);
    EXPECT_EQ(rc_cycles, m68ki_cpu.cyc_instruction[0x4E72]);
    EXPECT_EQ(rc_slice_end, 0);
    EXPECT_EQ(m68ki_cpu.stopped, 1u);
}

TEST_F(RunLoopTest, StoppedCpuJumpsToSliceEnds) {
    // Nothing can wake it: time jumps from slice end to slice end and the frame ends on the dot.
    m68ki_cpu.pc = STOP_MASKED;
    run_video_frame();
    EXPECT_EQ(rc_cycles, 0);
    EXPECT_EQ(m68ki_cpu.pc, STOP_MASKED + 4);
    EXPECT_EQ(m68ki_cpu.stopped, 1u);
    EXPECT_EQ(main_irq_pending, 1u << 3 | 1u << 2);

    // Level 3 wakes it at the slice end of 10000, level 2 stays masked.
    SetUp();
    m68ki_cpu.pc = STOP_ABOVE_LEVEL_2;
    run_video_frame();
    const PageCall* level3 = first_call_at(LEVEL3_HANDLER);
    ASSERT_NE(level3, nullptr);
    EXPECT_EQ(level3->cycles, 10030);
    EXPECT_EQ(first_call_at(LEVEL2_HANDLER), nullptr);
    EXPECT_EQ(m68ki_cpu.stopped, 0u);
}

TEST_F(RunLoopTest, SrWriteLetsAPendingInterruptInBeforeTheNextInstruction) {
    m68ki_cpu.pc = LOWER_MASK;
    run_video_frame();
    ASSERT_FALSE(page_calls.empty());
    EXPECT_EQ(page_calls[0].pc, LEVEL2_HANDLER);
    EXPECT_EQ(rc_read32(STACK - 6), LOWER_MASK + 4u);  // the first frame returns to the NOP
}

TEST_F(RunLoopTest, CodeThatNeverReachesASafePointStillEndsItsFrames) {
    // An ILLEGAL whose exception vector points back at it, the stack in unmapped space: no
    // instruction of the loop ends a block. A damaged save state can leave the CPU like this.
    constexpr uint32_t SELF_TRAP = 0x2000;
    program_rom[SELF_TRAP] = 0x4A;
    program_rom[SELF_TRAP + 1] = 0xFC;
    set_vector(4, SELF_TRAP);
    m68ki_cpu.pc = SELF_TRAP;
    m68ki_cpu.dar[15] = 0x800000;
    alarm(20);  // a frame that never ends kills the test
    run_video_frame();
    run_video_frame();
    alarm(0);
    EXPECT_EQ(board_frame_counter, 2u);
    EXPECT_EQ(m68ki_cpu.pc, SELF_TRAP);
    EXPECT_EQ(main_irq_pending, 1u << 3 | 1u << 2);  // masked at 7 since the reset
    EXPECT_GE(rc_cycles, 0);
    EXPECT_LT(rc_cycles, MAIN_CYCLES_PER_FRAME);
}

// The main-CPU cycles one interpreted instruction at `pc` in RAM adds.
int64_t interpreted_cost(uint32_t pc) {
    const int64_t before = rc_cycles;
    rc_interpret(pc, 0);
    return rc_cycles - before;
}

TEST_F(RunLoopTest, SoundCpuWorkInsideAnInstructionCostsTheMainCpuNothing) {
    // The same MOVE.L forms twice: on plain RAM, and on the sound board, where the access releases
    // the sound CPU (a reset pulse) or catches it up (it runs thousands of cycles in between).
    const uint16_t code[] = {
        0x23C0, 0x0040, 0x0100,  // 0x400000: MOVE.L D0,(0x400100).L
        0x23C0, 0x00C8, 0x0000,  // 0x400006: MOVE.L D0,(0xC80000).L, release
        0x2039, 0x0040, 0x0100,  // 0x40000C: MOVE.L (0x400100).L,D0
        0x2039, 0x00C0, 0x0000,  // 0x400012: MOVE.L (0xC00000).L,D0, catch-up
    };
    for (size_t i = 0; i < std::size(code); ++i) {
        main_ram[2 * i] = uint8_t(code[i] >> 8);
        main_ram[2 * i + 1] = uint8_t(code[i]);
    }
    rc_cycles = 0;
    EXPECT_EQ(interpreted_cost(0x400006), interpreted_cost(0x400000));
    rc_cycles += 20000;
    const int64_t sound_before = sound_now;
    EXPECT_EQ(interpreted_cost(0x400012), interpreted_cost(0x40000C));
    EXPECT_GT(sound_now - sound_before, 10000);
}

TEST_F(RunLoopTest, RuntimeInitTwiceChangesNothing) {
    m68ki_cpu_core live, sound;
    sound_context.dar[0] = 0x5A5A5A5A;
    std::memcpy(&live, &m68ki_cpu, sizeof live);
    std::memcpy(&sound, &sound_context, sizeof sound);
    const m68ki_handler stop_handler = m68ki_instruction_jump_table[0x4E72];
    runtime_init();
    EXPECT_EQ(std::memcmp(&live, &m68ki_cpu, sizeof live), 0);
    EXPECT_EQ(std::memcmp(&sound, &sound_context, sizeof sound), 0);
    EXPECT_EQ(m68ki_instruction_jump_table[0x4E72], stop_handler);
}

}  // namespace
