// The main CPU's run loop: page functions where the guest code has a translation, the interpreter
// everywhere else; the clock is looked at only at safe points past the slice end.
#include "runtime/rc_runtime.h"
#include "timing/frame_timing.h"

int64_t rc_cycles;
int64_t rc_slice_end;
int32_t rc_frame_done;

namespace {

// Hands the PC to the timing handler (which may take an interrupt) and returns where to go on.
uint32_t after_timing(uint32_t pc) {
    m68ki_cpu.pc = pc;
    check_timing();
    return m68ki_cpu.pc & RC_PC_MASK;
}

}  // namespace

void run_native() {
    uint32_t pc = m68ki_cpu.pc & RC_PC_MASK;
    while (!rc_frame_done) {
        if (m68ki_cpu.stopped) {
            // Nothing runs until an interrupt: time jumps to the end of the slice.
            if (rc_slice_end > rc_cycles) rc_cycles = rc_slice_end;
            pc = after_timing(pc);
            continue;
        }
        const rc_page_fn page = rc_page_table[pc >> RC_PAGE_SHIFT];
        const uint32_t next = page ? page(pc) : rc_interpret(pc, 1);
        pc = next & RC_PC_MASK;
        if ((next & RC_SAFE_POINT) && rc_cycles >= rc_slice_end) pc = after_timing(pc);
    }
    m68ki_cpu.pc = pc;
}
