// One second of 44100 Hz stereo frames between the sound board and the frontend. When nobody drains
// it, the oldest frames are dropped, never the newest.
#pragma once

#include <cstdint>

constexpr int AUDIO_RING_FRAMES = 44100;

void audio_ring_push(int16_t left, int16_t right);
void audio_ring_clear();
int audio_ring_count();

// Copies up to `max_frames` frames (left sample in the low 16 bits) and returns how many it copied.
int read_audio(int32_t* frames, int max_frames);
