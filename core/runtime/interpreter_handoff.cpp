#include "runtime/interpreter_handoff.h"

#include "runtime/opcode_classes.h"
#include "runtime/rc_runtime.h"
#include "single_step.h"
#include "trace/trace.h"

void interpret_one(uint32_t pc, uint32_t opcode) {
    rc_cycles += m68k_single_step(pc, opcode);
    if (rc_ends_slice[opcode]) rc_slice_end = 0;
}

uint32_t rc_interpret(uint32_t pc, int unknown_entry) {
    const uint32_t opcode = rc_read16(pc);
    if (unknown_entry) trace_unknown_entry(pc);
    interpret_one(pc, opcode);
    return m68ki_cpu.pc | (rc_ends_block[opcode] ? RC_SAFE_POINT : 0);
}
