#include "timing/frame_timing.h"

#include <algorithm>

#include "runtime/rc_runtime.h"
#include "sound/sound_scheduler.h"
#include "timing/interrupts.h"
#include "video/video.h"

int64_t next_sync;
int32_t irq3_raised;
uint64_t board_frame_counter;

namespace {

int64_t first_sync_after(int64_t cycles) {
    return cycles / SOUND_SYNC_STEP * SOUND_SYNC_STEP + SOUND_SYNC_STEP;
}

}  // namespace

void run_video_frame() {
    rc_frame_done = 0;
    irq3_raised = 0;
    next_sync = first_sync_after(rc_cycles);
    raise_irq(FRAME_START_IRQ_LEVEL);
    rc_slice_end = std::min(next_sync, IRQ3_CYCLE);
    check_timing();
    if (!rc_frame_done) run_native();
    sound_sync(MAIN_CYCLES_PER_FRAME);
    sound_frame_end();
    rc_cycles -= MAIN_CYCLES_PER_FRAME;
    render_frame(framebuffer);
    ++board_frame_counter;
}

void check_timing() {
    if (rc_cycles >= next_sync) {
        sound_sync(rc_cycles);
        next_sync += ((rc_cycles - next_sync) & ~(SOUND_SYNC_STEP - 1)) + SOUND_SYNC_STEP;
    }
    if (!irq3_raised && rc_cycles >= IRQ3_CYCLE) {
        irq3_raised = 1;
        raise_irq(MID_FRAME_IRQ_LEVEL);
    }
    if (rc_cycles >= MAIN_CYCLES_PER_FRAME) rc_frame_done = 1;
    rc_slice_end = std::min(next_sync, irq3_raised ? MAIN_CYCLES_PER_FRAME : IRQ3_CYCLE);
    if (!rc_frame_done) take_interrupt();
}

const uint32_t* board_framebuffer() { return framebuffer; }
