#include "sound/sound_board.h"

#include <cmath>
#include <cstring>

#include "sound/audio_mixer.h"
#include "runtime/cpu_contexts.h"
#include "sound/duart.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "sound/es5510_host.h"
#include "sound/sound_bus.h"
#include "sound/sound_clock.h"

void sound_init(const uint8_t* program, size_t program_size, const uint8_t* samples, size_t samples_size) {
    sound_program = program;
    sound_program_size = program_size;
    es5505_set_sample_rom(samples, samples_size);
    es5505_build_volume_table();
}

void sound_reset() {
    std::memset(sound_ram, 0, sizeof sound_ram);
    if (sound_program_size >= 8) std::memcpy(sound_ram, sound_program, 8);  // the reset vectors
    es5505_reset();
    audio_mixer_reset();
    audio_ring_clear();
    evol_reset();
    es5510_reset();
    duart_clear();
    sound_scheduler_reset();
    sound_cpu_reset();
    sound_cpu_set_irq(0);
    sound_reset_held = 1;
}

namespace {

// Generous bounds around what running the board produces. Far behind, the catch-up loops would run
// for an unbounded time; far ahead, the sound CPU, the chip or the timer would stall.
constexpr int64_t MAX_CLOCK = int64_t(1) << 60;
constexpr int64_t MAX_SKEW = 4 * SOUND_CYCLES_PER_FRAME;
constexpr int64_t MAX_TIMER_AHEAD = 16 * SOUND_CYCLES_PER_FRAME;  // beyond the longest counter period

bool within(int64_t value, int64_t reference, int64_t skew) {
    return value > reference - skew && value < reference + skew;
}

bool sound_clocks_consistent() {
    if (sound_frame_base < 0 || sound_frame_base > MAX_CLOCK) return false;
    if (!within(sound_now, sound_frame_base, MAX_SKEW)) return false;
    if (!within(es5505_next_tick, sound_now, MAX_SKEW)) return false;
    // A held counter stands still, its expiry falling behind for as long as the hold lasts; releasing
    // the hold stops it, so its expiry is never used again.
    if (!duart_running || sound_reset_held) return true;
    return duart_expiry > sound_now - MAX_SKEW && duart_expiry < sound_now + MAX_TIMER_AHEAD;
}

bool resampler_consistent() {
    const float values[] = {audio_previous_left, audio_previous_right, audio_newest_left, audio_newest_right};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return audio_phase >= 0.0 && audio_phase < 64.0;  // below the step of a single active voice + 1
}

}  // namespace

bool sound_state_restored() {
    if (!sound_clocks_consistent() || !resampler_consistent()) return false;
    audio_ring_clear();
    evol_recompute_gains();
    return true;
}
