// Two CPUs share the one register file: a memory callback of the first may save its context, run
// the second under m68k_execute and restore it, in the middle of an instruction. This test brings
// its own callbacks, since the read of one address must do that switch.
#include <gtest/gtest.h>

#include <cstring>

#include "m68k.h"

namespace {

uint8_t ram[1 << 16];
m68ki_cpu_core first, second;
int second_cycles;

void poke16(uint32_t a, uint32_t v) {
    ram[a & 0xFFFF] = uint8_t(v >> 8);
    ram[(a + 1) & 0xFFFF] = uint8_t(v);
}

// The operand read at 0x2000 runs the second CPU for 120 cycles, as the board's bus does for the
// sound CPU.
void run_second_cpu() {
    int remaining = m68ki_remaining_cycles, initial = m68ki_initial_cycles;
    m68k_get_context(&first);
    m68k_set_context(&second);
    second_cycles = m68k_execute(120);
    m68k_get_context(&second);
    m68k_set_context(&first);
    m68ki_remaining_cycles = remaining;
    m68ki_initial_cycles = initial;
}

uint32_t read(uint32_t a, int bytes) {
    if (a == 0x2000) run_second_cpu();
    uint32_t v = 0;
    for (int i = 0; i < bytes; i++) v = v << 8 | ram[(a + i) & 0xFFFF];
    return v;
}
void write(uint32_t a, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) ram[(a + i) & 0xFFFF] = uint8_t(v >> (8 * (bytes - 1 - i)));
}

// Each test starts from a cleared register file and memory: the register file is shared by the whole
// process, and an interrupt level latched by an earlier test would otherwise be taken here.
class ContextSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        m68k_init();
        m68ki_cpu = {};
        std::memset(ram, 0, sizeof ram);
        first = second = {};
        second_cycles = 0;
    }
};

TEST_F(ContextSwitch, ACallbackRunsTheOtherCpuInTheMiddleOfAnInstruction) {
    // Second CPU, a 68000: ADDQ.L #1,D1 / BRA.S back, endlessly.
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    std::memset(&m68ki_cpu.dar, 0, sizeof(m68ki_cpu.dar));
    poke16(0x3000, 0x5281);
    poke16(0x3002, 0x60FC);
    m68ki_cpu.pc = 0x3000;
    m68k_get_context(&second);

    // First CPU, a 68EC020: MOVE.L (0x2000).L,D0, whose operand read switches.
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    poke16(0x1000, 0x2039);
    poke16(0x1002, 0x0000);
    poke16(0x1004, 0x2000);
    poke16(0x2000, 0xCAFE);
    poke16(0x2002, 0xF00D);
    m68ki_cpu.dar[1] = 0x55;

    m68ki_remaining_cycles = 1000000;
    m68ki_cpu.ppc = 0x1000;
    m68ki_cpu.pc = 0x1002;
    m68ki_cpu.ir = 0x2039;
    m68ki_instruction_jump_table[0x2039]();

    EXPECT_EQ(m68ki_cpu.dar[0], 0xCAFEF00Du);
    EXPECT_EQ(m68ki_cpu.dar[1], 0x55u) << "the first CPU's registers are its own again";
    EXPECT_EQ(m68ki_cpu.pc, 0x1006u);
    EXPECT_EQ(m68ki_cpu.cpu_type, unsigned(M68K_CPU_TYPE_68EC020));
    EXPECT_EQ(m68ki_remaining_cycles, 1000000) << "no cycles leak from the other CPU";
    EXPECT_EQ(second_cycles, 126) << "seven passes of ADDQ.L (8) and BRA.S (10) use up the slice";
    EXPECT_EQ(second.dar[1], 7u);
    EXPECT_EQ(second.pc, 0x3000u);
    EXPECT_EQ(second.cpu_type, unsigned(M68K_CPU_TYPE_68000));
}

TEST_F(ContextSwitch, SetContextRestoresWhatGetContextSaved) {
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    for (unsigned i = 0; i < 16; i++) m68ki_cpu.dar[i] = 0x1000 * i + 7;
    m68ki_cpu.vbr = 0x400;
    m68k_set_irq(5);
    m68ki_cpu_core saved;
    EXPECT_EQ(m68k_get_context(&saved), sizeof(m68ki_cpu_core));
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_set_irq(0);
    m68ki_cpu.dar[3] = 0;
    m68k_set_context(&saved);
    EXPECT_EQ(std::memcmp(&m68ki_cpu, &saved, sizeof(saved)), 0);
    EXPECT_EQ(m68ki_cpu.int_level, 0x500u);
}

TEST_F(ContextSwitch, DamagedModeWordsStayInsideTheStackBank) {
    m68k_set_cpu_type(M68K_CPU_TYPE_68EC020);
    m68ki_cpu_core damaged;
    m68k_get_context(&damaged);
    damaged.s_flag = damaged.m_flag = 0xFFFFFFFF;  // as a corrupted save state could hold them
    damaged.dar[15] = 0x1234;
    m68k_set_context(&damaged);
    poke16(0x1000, 0x027C);  // ANDI.W #0,SR: drop to user mode
    poke16(0x1002, 0x0000);
    m68ki_remaining_cycles = 1000000;
    m68ki_cpu.ppc = 0x1000;
    m68ki_cpu.pc = 0x1002;
    m68ki_cpu.ir = 0x027C;
    m68ki_instruction_jump_table[0x027C]();
    EXPECT_EQ(m68ki_cpu.sp[6], 0x1234u) << "the stack pointer is saved in the master slot";
    EXPECT_EQ(m68ki_cpu.s_flag, 0u);
}

}  // namespace

unsigned m68k_read_memory_8(unsigned a) { return read(a, 1); }
unsigned m68k_read_memory_16(unsigned a) { return read(a, 2); }
unsigned m68k_read_memory_32(unsigned a) { return read(a, 4); }
void m68k_write_memory_8(unsigned a, unsigned v) { write(a, v, 1); }
void m68k_write_memory_16(unsigned a, unsigned v) { write(a, v, 2); }
void m68k_write_memory_32(unsigned a, unsigned v) { write(a, v, 4); }
int cpu_int_ack(int) { return int(M68K_INT_ACK_AUTOVECTOR); }
