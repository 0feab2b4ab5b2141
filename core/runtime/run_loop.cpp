// The main CPU's run loop: page functions where the guest code has a translation, the interpreter
// everywhere else; the clock is looked at only at safe points past the slice end.
#include "runtime/rc_runtime.h"
#include "timing/frame_timing.h"

int64_t rc_cycles;
int64_t rc_slice_end;
int32_t rc_frame_done;

namespace {

// Guest code that never reaches a safe point would hold the frame for ever: exceptions are no safe
// points, so a handler address that leads straight back into an exception (a damaged save state or a
// crashed program can arrange one) loops without end. Real code meets a branch long before this many
// cycles past the slice end; the bound stays below a frame so the overshoot carried into the next
// frame stays within one frame.
constexpr int64_t RUNAWAY_CYCLES = MAIN_CYCLES_PER_FRAME / 2;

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
        if (rc_cycles >= rc_slice_end && ((next & RC_SAFE_POINT) || rc_cycles - rc_slice_end >= RUNAWAY_CYCLES))
            pc = after_timing(pc);
    }
    m68ki_cpu.pc = pc;
}
