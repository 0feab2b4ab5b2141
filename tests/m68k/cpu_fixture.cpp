#include "cpu_fixture.h"

namespace m68ktest {

void CpuTest::start(const std::string& program, unsigned cpu_type) {
    clear_memory();
    for (int vector = 0; vector < 256; ++vector) {
        poke32(4 * vector, stub(vector));
        poke16(stub(vector), kDoneOpcode);
    }
    poke32(0, kInterruptStack);  // reset: initial stack pointer
    program_.emplace(program, kOrigin);
    reset_interrupt_acknowledge(static_cast<int>(M68K_INT_ACK_AUTOVECTOR));

    select_model(cpu_type);
    m68k_pulse_reset();
    m68k_set_irq(0);
    for (uint32_t& reg : m68ki_cpu.dar) reg = 0;
    set_status_register(0x2700);
    set_stack_pointer(Stack::user, kUserStack);
    set_stack_pointer(Stack::interrupt, kInterruptStack);
    set_stack_pointer(Stack::master, kMasterStack);
    m68ki_cpu.vbr = 0;
    m68ki_cpu.sfc = 0;
    m68ki_cpu.dfc = 0;
}

RunResult CpuTest::run(const std::string& case_label) {
    const RunResult result = run_until_done(label(case_label), 1000);
    EXPECT_TRUE(result.reached_done) << case_label << " never reached its end; pc = " << std::hex << pc();
    return result;
}

Frame frame_at(uint32_t address) {
    return Frame{peek16(address), peek32(address + 2), peek16(address + 6), peek32(address + 8)};
}

}  // namespace m68ktest
