// Two CPUs sharing the one register file: a memory callback of the first may switch to the second,
// run it, and switch back in the middle of an instruction.
#include <gtest/gtest.h>

#include <cstring>

#include "m68k_test_cpu.h"

using namespace testsupport;

namespace {

TEST(Context, CallbackRunsTheOtherCpuInTheMiddleOfAnInstruction) {
    start_cpu(M68K_CPU_TYPE_68000);
    // Second CPU (68000): an endless ADDQ.L #1,D1 / BRA.S loop at 0x3000.
    poke16(0x3000, 0x5281);
    poke16(0x3002, 0x60FC);
    m68ki_cpu.pc = 0x3000;
    m68ki_cpu_core second;
    m68k_get_context(&second);

    // First CPU (68EC020): MOVE.L (0x2000).L,D0 whose operand read runs the second CPU.
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    m68k_pulse_reset();
    poke16(0x1000, 0x2039);
    poke32(0x1002, 0x2000);
    poke32(0x2000, 0xCAFEF00D);
    m68ki_cpu.pc = 0x1000;
    m68ki_cpu.dar[1] = 0x55;
    m68ki_cpu_core first;
    int second_cycles = 0;
    on_read = [&](uint32_t address) {
        if (address != 0x2000) return;
        int remaining = m68ki_remaining_cycles, initial = m68ki_initial_cycles;
        m68k_get_context(&first);
        m68k_set_context(&second);
        second_cycles = m68k_execute(120);
        m68k_get_context(&second);
        m68k_set_context(&first);
        m68ki_remaining_cycles = remaining;
        m68ki_initial_cycles = initial;
    };
    int cycles = step();
    on_read = nullptr;
    EXPECT_EQ(m68ki_cpu.dar[0], 0xCAFEF00Du);
    EXPECT_EQ(m68ki_cpu.dar[1], 0x55u) << "the first CPU's registers are its own again";
    EXPECT_EQ(m68ki_cpu.pc, 0x1006u);
    EXPECT_EQ(m68ki_cpu.cpu_type, unsigned(M68K_CPU_TYPE_68EC020));
    EXPECT_EQ(cycles, m68ki_cpu.cyc_instruction[0x2039]) << "no cycles leak from the other CPU";
    EXPECT_GE(second_cycles, 120);
    EXPECT_EQ(second.dar[1], uint32_t(second_cycles / 18)) << "ADDQ.L 8 + BRA.S 10 per pass";
    EXPECT_EQ(second.cpu_type, unsigned(M68K_CPU_TYPE_68000));
}

TEST(Context, SaveAndRestoreRoundTripsEveryField) {
    start_cpu(M68K_CPU_TYPE_68EC020);
    for (unsigned i = 0; i < 16; i++) m68ki_cpu.dar[i] = 0x1000 * i + 7;
    m68ki_cpu.vbr = 0x400;
    m68k_set_irq(5);
    m68ki_cpu_core saved;
    EXPECT_EQ(m68k_get_context(&saved), sizeof(m68ki_cpu_core));
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_pulse_reset();
    m68k_set_context(&saved);
    EXPECT_EQ(std::memcmp(&m68ki_cpu, &saved, sizeof(saved)), 0);
    EXPECT_EQ(m68ki_cpu.int_level, 0x500u);
}

}  // namespace
