// Fixture for tests that run an assembled program on one interpreter model. Memory starts clean,
// with a vector table whose every entry leads to its own stop stub (so a test sees which exception
// was taken), the program at kOrigin, the CPU reset and then put in supervisor mode on the interrupt
// stack with mask 7, every data and address register zero, VBR, SFC and DFC zero.
#pragma once

#include "cpu_state.h"
#include "m68k.h"
#include "program.h"
#include "test_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace m68ktest {

class CpuTest : public ::testing::Test {
protected:
    static constexpr uint32_t kOrigin = 0x10000;
    static constexpr uint32_t kInterruptStack = 0x8000;
    static constexpr uint32_t kMasterStack = 0x7000;
    static constexpr uint32_t kUserStack = 0x6000;

    // Where vector n leads while VBR is 0: an ILLEGAL opcode of its own.
    static constexpr uint32_t stub(int vector) { return 0x400 + 2 * vector; }

    void start(const std::string& program, unsigned cpu_type = M68K_CPU_TYPE_68EC020);

    uint32_t label(const std::string& name) const { return (*program_)[name]; }
    static uint32_t& d(int n) { return m68ki_cpu.dar[n]; }
    static uint32_t& a(int n) { return m68ki_cpu.dar[8 + n]; }
    static uint32_t pc() { return m68ki_cpu.pc; }

    // Runs the case at a label until its DONE (or an exception stub); fails when it gets stuck.
    RunResult run(const std::string& case_label);

private:
    std::optional<Program> program_;
};

// An exception stack frame of the 68020 (format 0 or 2; on the 68000 only sr and pc exist).
struct Frame {
    uint16_t sr;
    uint32_t pc;
    uint16_t format_vector;
    uint32_t instruction_address;  // format 2 only
};
Frame frame_at(uint32_t address);

}  // namespace m68ktest
