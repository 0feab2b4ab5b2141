#include "sound/sound_scheduler.h"

#include <algorithm>

#include "runtime/cpu_contexts.h"
#include "sound/duart.h"
#include "sound/es5505.h"
#include "sound/sound_clock.h"
#include "timing/frame_timing.h"

int64_t sound_now;
int64_t sound_frame_base;
int32_t sound_reset_held;

namespace {

constexpr int64_t MAX_CHUNK = 2048;

int64_t execute_start;
bool executing;

// Runs the sound CPU from sound_now to at most `end`, never past the counter's next expiry, so a
// timer interrupt is raised at the cycle it falls due.
void run_chunk(int64_t end) {
    if (duart_running) end = std::min(end, duart_expiry);
    if (end > sound_now) {
        execute_start = sound_now;
        executing = true;
        const int used = run_sound_cpu(int(end - sound_now));
        executing = false;
        sound_now = used > 0 ? sound_now + used : end;
    }
    es5505_run_until(sound_now);
    while (duart_running && duart_expiry <= sound_now) duart_expire();
}

}  // namespace

int64_t sound_current_time() { return executing ? execute_start + m68k_cycles_run() : sound_now; }

void sound_sync(int64_t main_cycles) {
    const int64_t target = main_cycles * SOUND_CYCLES_PER_FRAME / MAIN_CYCLES_PER_FRAME + sound_frame_base;
    while (sound_now < target) {
        const int64_t end = std::min(sound_now + MAX_CHUNK, target);
        if (sound_reset_held) {
            // The CPU and the counter stand still; the ES5505 keeps playing.
            sound_now = end;
            es5505_run_until(sound_now);
        } else {
            run_chunk(end);
        }
    }
}

void sound_frame_end() { sound_frame_base += SOUND_CYCLES_PER_FRAME; }

void sound_reset_line(bool hold) {
    if (hold) {
        sound_reset_held = 1;
        return;
    }
    if (!sound_reset_held) return;
    sound_reset_held = 0;
    duart_reset();
    duart_update_irq();
    sound_cpu_reset();
}

void sound_scheduler_reset() {
    sound_now = 0;
    sound_frame_base = 0;
    executing = false;
}
