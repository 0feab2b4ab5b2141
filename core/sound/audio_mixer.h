// Mixes the ES5505's eight outputs into a stereo pair and resamples the chip's tick rate linearly to
// 44100 Hz frames in the audio ring. Single-precision arithmetic, fixed evaluation order, no
// contraction: the same input always gives the same frames.
#pragma once

#include <cstdint>

constexpr int AUDIO_OUTPUT_RATE = 44100;

// Resampler state (saved with the board): the phase in ticks past the previous value, and the
// previous and newest mixed values.
extern double audio_phase;
extern float audio_previous_left;
extern float audio_previous_right;
extern float audio_newest_left;
extern float audio_newest_right;

// `out` holds the chip's output pairs (left, right) x 4; `active_voices` sets the tick rate.
void audio_mix(const int64_t out[8], unsigned active_voices);
void audio_mixer_reset();
