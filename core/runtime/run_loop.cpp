// The main CPU's run loop: page functions where the guest code has a translation, the interpreter
// everywhere else; the clock is looked at only at safe points past the slice end (or far past it).
#include "runtime/rc_runtime.h"
#include "timing/frame_timing.h"

int64_t rc_cycles;
int64_t rc_slice_end;
int32_t rc_frame_done;

namespace {

// Guest code that never reaches a safe point (an exception whose vector leads back to the faulting
// instruction, as a damaged save state can set up) would keep the frame from ending. This far past
// the slice end the clock is looked at anyway, between two instructions; no real run of code without
// a safe point comes near it.
constexpr int64_t RUNAWAY_CYCLES = 65536;

// Hands the PC to the timing handler (which may take an interrupt) and returns where to go on.
uint32_t after_timing(uint32_t pc) {
    m68ki_cpu.pc = pc;
    check_timing();
    return m68ki_cpu.pc & RC_PC_MASK;
}

}  // namespace

void run_native() {
    uint32_t pc = m68ki_cpu.pc & RC_PC_MASK;
    const rc_page_fn* const pages = rc_active_page_table;
    // Only the timing handler ends the frame, so the flag is looked at after each call of it.
    if (!rc_frame_done) {
        for (;;) {
            if (m68ki_cpu.stopped) {
                // Nothing runs until an interrupt: time jumps to the end of the slice.
                if (rc_slice_end > rc_cycles) rc_cycles = rc_slice_end;
            } else {
                const rc_page_fn page = pages[pc >> RC_PAGE_SHIFT];
                const uint32_t next = page ? page(pc) : rc_interpret(pc, 1);
                pc = next & RC_PC_MASK;
                const int64_t past_slice_end = rc_cycles - rc_slice_end;
                if (past_slice_end < 0) continue;
                if (!(next & RC_SAFE_POINT) && past_slice_end < RUNAWAY_CYCLES) continue;
            }
            pc = after_timing(pc);
            if (rc_frame_done) break;
        }
    }
    m68ki_cpu.pc = pc;
}
