#include "runtime/interpreter_handoff.h"

#include "runtime/opcode_classes.h"
#include "runtime/rc_runtime.h"
#include "trace/trace.h"

namespace {

// Large enough that no handler runs out; what it used is read back from the countdown.
constexpr int CYCLE_BUDGET = 1000000;
// A handler that used more (or gave back more) than this has not counted real work, e.g. STOP
// or a halt using up every remaining cycle.
constexpr int MIN_EXTRA = -1000;
constexpr int MAX_EXTRA = 100000;

}  // namespace

void interpret_one(uint32_t pc, uint32_t opcode) {
    m68ki_remaining_cycles = CYCLE_BUDGET;
    m68ki_cpu.ppc = pc;
    m68ki_cpu.pc = pc + 2;
    m68ki_cpu.ir = opcode;
    m68ki_instruction_jump_table[opcode]();
    int extra = 0;
    if (m68ki_cpu.stopped == 0) {
        const int used = CYCLE_BUDGET - m68ki_remaining_cycles;
        if (used >= MIN_EXTRA && used <= MAX_EXTRA) extra = used;
    }
    rc_cycles += m68ki_cpu.cyc_instruction[opcode] + extra;
    if (rc_ends_slice[opcode]) rc_slice_end = 0;
}

uint32_t rc_interpret(uint32_t pc, int unknown_entry) {
    const uint32_t opcode = rc_read16(pc);
    if (unknown_entry) trace_unknown_entry(pc);
    interpret_one(pc, opcode);
    return m68ki_cpu.pc | (rc_ends_block[opcode] ? RC_SAFE_POINT : 0);
}
