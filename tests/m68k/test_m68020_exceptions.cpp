// Exceptions on the 68EC020 model: which vector, the stack frame (format 0 or 2), RTE unwinding
// (formats 0, 1 and 2), the master/interrupt stacks and a moved vector base. Expected frames follow
// the MC68020 user's manual: format 0 for traps, illegal and unimplemented instructions and privilege
// violations; format 2, with the address of the instruction that caused it, for CHK, CHK2, TRAPcc,
// TRAPV and zero divide.

#include "cpu_fixture.h"

namespace m68ktest {
namespace {

// The loops call SetUp at the top of each row, repeating the start("m68020_exceptions") that runs
// before the test, so each row begins from the same state and not from where the last row stopped.
class M68020Exceptions : public CpuTest {
protected:
    void SetUp() override { start("m68020_exceptions"); }

    // Builds the format/vector word a frame holds: the format in bits 15..12 and the vector offset
    // (vector times 4) below it. For example, format 2 and vector 6 give 0x2000 | 0x18 = 0x2018.
    static uint16_t format_vector(int format, int vector) {
        return static_cast<uint16_t>(format << 12 | vector * 4);
    }
};

TEST_F(M68020Exceptions, FormatZeroFrames) {
    // stacked_pc_offset: where the stacked PC points relative to the instruction.
    const struct {
        const char* label;
        int vector;
        uint32_t stacked_pc_offset;
        bool user_mode;
    } cases[] = {
        {"trap_3", 35, 2, false},  // the next instruction
        {"illegal_instruction", 4, 0, false},
        {"bkpt", 4, 0, false},  // no breakpoint acknowledge: taken as an illegal instruction
        {"line_a", 10, 0, false},
        {"line_f", 11, 0, false},
        {"movec_unknown_register", 4, 0, false},
        {"user_move_to_sr", 8, 0, true},
        {"user_move_from_sr", 8, 0, true},  // privileged from the 68010 on
        {"user_movec", 8, 0, true},
        {"user_moves", 8, 0, true},
    };
    for (const auto& c : cases) {
        SetUp();
        // User rows run with SR 0 (user mode, mask 0) so the privileged instructions fault with
        // vector 8. The others run in supervisor mode with mask 7.
        const uint16_t sr = c.user_mode ? 0x0000 : 0x2700;
        set_status_register(sr);
        run(c.label);
        EXPECT_EQ(pc(), stub(c.vector)) << c.label;
        // The 8-byte frame is an SR word, a PC long and the format/vector word. The user rows land
        // on the interrupt stack too, because M is clear.
        EXPECT_EQ(a(7), kInterruptStack - 8) << c.label;
        const Frame frame = frame_at(a(7));
        EXPECT_EQ(frame.sr, sr) << c.label;
        EXPECT_EQ(frame.pc, label(c.label) + c.stacked_pc_offset) << c.label;
        EXPECT_EQ(frame.format_vector, format_vector(0, c.vector)) << c.label;
        // 0xF700 keeps the trace, S, M and mask bits and drops the condition codes. User rows
        // expect 0x0000 | 0x2000 = 0x2000; the others expect 0x2700 unchanged, which also requires
        // M to stay clear.
        EXPECT_EQ(status_register() & 0xF700, sr | 0x2000) << c.label << ": supervisor, trace off, same mask";
    }
}

TEST_F(M68020Exceptions, FormatTwoFramesHoldTheInstructionAddress) {
    const struct {
        const char* label;
        const char* instruction;
        int vector;
        // Bytes from the instruction's address to the next instruction. The stacked PC is expected
        // just past the instruction, while the extra long in the frame holds its start.
        uint32_t length;
    } cases[] = {
        {"chk_word", "chk_word_instruction", 6, 2},
        {"chk_long_negative", "chk_long_instruction", 6, 2},
        {"chk2_out_of_bounds", "chk2_instruction", 6, 4},
        {"trapt", "trapt", 7, 2},
        {"trapeq_long", "trapeq_instruction", 7, 6},
        {"trapne_word", "trapne_instruction", 7, 4},
        {"trapv", "trapv_instruction", 7, 2},
        {"zero_divide_word", "zero_divide_word_instruction", 5, 2},
        {"zero_divide_long", "zero_divide_long_instruction", 5, 4},
    };
    for (const auto& c : cases) {
        SetUp();
        run(c.label);
        EXPECT_EQ(pc(), stub(c.vector)) << c.label;
        EXPECT_EQ(a(7), kInterruptStack - 12) << c.label;
        const Frame frame = frame_at(a(7));
        EXPECT_EQ(frame.pc, label(c.instruction) + c.length) << c.label;
        EXPECT_EQ(frame.format_vector, format_vector(2, c.vector)) << c.label;
        EXPECT_EQ(frame.instruction_address, label(c.instruction)) << c.label;
    }
}

// 0x08 is N: CHK clears it for a value above the upper bound and sets it for a value below zero.
// 0x01 is C, which CHK2 sets when the value is outside its bounds.
TEST_F(M68020Exceptions, BoundChecksSetTheDefinedFlags) {
    run("chk_word");  // 200 above the bound 100
    EXPECT_EQ(condition_codes() & 0x08, 0);
    SetUp();
    run("chk_long_negative");
    EXPECT_EQ(condition_codes() & 0x08, 0x08);
    SetUp();
    run("chk2_out_of_bounds");
    EXPECT_EQ(condition_codes() & 0x01, 0x01);
}

// D0 still holds the dividend after either trap, and D2 stays 0, so no quotient or remainder was
// written.
TEST_F(M68020Exceptions, ZeroDivideLeavesTheOperandsAlone) {
    run("zero_divide_word");
    EXPECT_EQ(d(0), 0x12345678u);
    SetUp();
    run("zero_divide_long");
    EXPECT_EQ(d(0), 0x12345678u);
    EXPECT_EQ(d(2), 0u);
}

// Vector 33 is reached through the moved table, yet the frame stores only 33 * 4 = 0x84 as its
// vector offset.
TEST_F(M68020Exceptions, TrapThroughAMovedVectorBase) {
    run("trap_through_moved_vbr");
    EXPECT_EQ(d(7), 33u) << "the handler from the moved table ran";
    const Frame frame = frame_at(a(7));
    EXPECT_EQ(frame.pc, label("trap_through_moved_vbr_return"));
    EXPECT_EQ(frame.format_vector, format_vector(0, 33)) << "the vector offset does not include VBR";
}

TEST_F(M68020Exceptions, RteUnwindsFormatZero) {
    run("rte_format_0");
    // 0x0015 is user mode with X, Z and C, restored from the frame. The return to user mode makes
    // A7 the user stack, and the interrupt stack is back at its start once the 8 bytes are popped.
    EXPECT_EQ(status_register(), 0x0015);
    EXPECT_EQ(a(7), kUserStack);
    EXPECT_EQ(stack_pointer(Stack::interrupt), kInterruptStack);
}

TEST_F(M68020Exceptions, RteUnwindsFormatTwo) {
    run("rte_format_2");
    // 0x2008 is supervisor mode with N. A7 back at the top shows that all 12 bytes of the format 2
    // frame were popped.
    EXPECT_EQ(status_register(), 0x2008);
    EXPECT_EQ(a(7), kInterruptStack);
}

TEST_F(M68020Exceptions, RteOfAThrowawayFrameContinuesOnTheMasterStack) {
    run("rte_throwaway");
    // The format 1 frame on the interrupt stack supplies an SR with M set, so unwinding continues
    // from the master stack, ending in user mode with Z (0x0004). All three stacks end where they
    // started.
    EXPECT_EQ(status_register(), 0x0004);
    EXPECT_EQ(a(7), kUserStack);
    EXPECT_EQ(stack_pointer(Stack::interrupt), kInterruptStack);
    EXPECT_EQ(stack_pointer(Stack::master), kMasterStack);
}

TEST_F(M68020Exceptions, RteOfAnUnknownFormatIsAFormatError) {
    run("rte_format_error");
    // A format the CPU does not accept raises vector 14, which stacks a format 0 frame.
    EXPECT_EQ(pc(), stub(14));
    EXPECT_EQ(frame_at(a(7)).format_vector, format_vector(0, 14));
}

TEST_F(M68020Exceptions, TheMBitSelectsTheMasterStack) {
    run("master_stack_switch");
    EXPECT_EQ(d(0), kMasterStack);
    EXPECT_EQ(d(1), kInterruptStack);
    EXPECT_EQ(d(5), 0x6800u) << "MOVEC to MSP while the master stack is active";
    EXPECT_EQ(d(2), kInterruptStack);
    // Pushing 0x12345678 with M set moved the master stack pointer down by 4 and left the
    // interrupt stack alone.
    EXPECT_EQ(d(3), kMasterStack - 4);
    EXPECT_EQ(peek32(kMasterStack - 4), 0x12345678u);
    EXPECT_EQ(status_register(), 0x2700);
}

TEST_F(M68020Exceptions, ExceptionsKeepTheMasterStack) {
    run("trap_on_master_stack");
    EXPECT_EQ(pc(), stub(32));
    // 0x3700 is supervisor mode, M set, mask 7. The trap keeps M, so its 8-byte frame goes on the
    // master stack and the interrupt stack pointer is untouched.
    EXPECT_EQ(status_register(), 0x3700);
    EXPECT_EQ(a(7), kMasterStack - 8);
    EXPECT_EQ(stack_pointer(Stack::interrupt), kInterruptStack);
    const Frame frame = frame_at(a(7));
    EXPECT_EQ(frame.sr, 0x3700);
    EXPECT_EQ(frame.pc, label("trap_on_master_stack_return"));
    EXPECT_EQ(frame.format_vector, format_vector(0, 32));
}

TEST_F(M68020Exceptions, AnExceptionFromUserModeWithMSetUsesTheMasterStack) {
    run("user_trap_with_m_set");
    EXPECT_EQ(pc(), stub(32));
    // The stacked SR 0x1000 is user mode with M set. Entering the exception sets S and keeps M
    // (0x3000), so A7 becomes the master stack, and neither the user nor the interrupt stack
    // pointer moves.
    EXPECT_EQ(status_register(), 0x3000);
    EXPECT_EQ(a(7), kMasterStack - 8);
    EXPECT_EQ(frame_at(a(7)).sr, 0x1000);
    EXPECT_EQ(stack_pointer(Stack::user), kUserStack);
    EXPECT_EQ(stack_pointer(Stack::interrupt), kInterruptStack);
}

}  // namespace
}  // namespace m68ktest
