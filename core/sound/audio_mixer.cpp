#include "sound/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "sound/audio_ring.h"
#include "sound/electronic_volume.h"
#include "sound/sound_clock.h"

double audio_phase;
float audio_previous_left;
float audio_previous_right;
float audio_newest_left;
float audio_newest_right;

namespace {

constexpr int64_t OUTPUT_CLIP = 0x80000;
constexpr float OUTPUT_SCALE = 1.0f / 524288.0f;  // 2^-19: a clipped output spans -1..1
constexpr float OUTPUT_LEVEL = 0.18f;

int16_t to_pcm(float value) { return int16_t(std::clamp(std::lrint(value * 32767.0f), -32768L, 32767L)); }

}  // namespace

void audio_mix(const int64_t out[8], unsigned active_voices) {
    // Only channels 2 (left outputs) and 3 (right outputs) of the electronic volume reach the speakers;
    // each gain applies per output and again to the sum.
    const float gain_left = float(evol_gain[2]);
    const float gain_right = float(evol_gain[3]);
    float f[8];
    for (int i = 0; i < 8; i++)
        f[i] = float(std::clamp(out[i], -OUTPUT_CLIP, OUTPUT_CLIP)) * OUTPUT_SCALE * OUTPUT_LEVEL *
               (i & 1 ? gain_right : gain_left);
    const float left = (f[0] + f[2] + f[4] + f[6]) * 0.5f * gain_left;
    const float right = (f[1] + f[3] + f[5] + f[7]) * 0.5f * gain_right;

    audio_previous_left = audio_newest_left;
    audio_previous_right = audio_newest_right;
    audio_newest_left = left;
    audio_newest_right = right;

    // Ticks per output frame.
    const double step = double(SOUND_CPU_CLOCK) / (active_voices * 16.0) / AUDIO_OUTPUT_RATE;
    while (audio_phase < 1.0) {
        const float t = float(audio_phase);
        audio_ring_push(to_pcm(t * (audio_newest_left - audio_previous_left) + audio_previous_left),
                        to_pcm(t * (audio_newest_right - audio_previous_right) + audio_previous_right));
        audio_phase += step;
    }
    audio_phase -= 1.0;
}

void audio_mixer_reset() {
    audio_phase = 0.0;
    audio_previous_left = audio_previous_right = 0.0f;
    audio_newest_left = audio_newest_right = 0.0f;
}
