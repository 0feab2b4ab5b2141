// The ES5505 with all 32 voices playing looped, filtered samples for one second of audio: prints
// the cost per video frame. The ES5505 and the mixer are the sound board's hot path.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "sound/audio_ring.h"
#include "sound/electronic_volume.h"
#include "sound/es5505.h"
#include "rom_images.h"
#include "sound/sound_clock.h"

namespace {

void fill_samples() {
    // A different pseudo-random waveform per bank region, so the voices do not share cache lines.
    uint32_t x = 12345;
    for (size_t i = 0; i < SAMPLE_ROM_SIZE; i++) {
        x = x * 1103515245 + 12345;
        sample_rom[i] = uint8_t(x >> 16);
    }
}

void start_voices() {
    es5505_reset();
    for (int i = 0; i < ES5505_VOICES; i++) {
        Es5505Voice& v = es5505_voices[i];
        v.start = uint64_t(i) * 0x8000 << ES5505_FRACTION_BITS;
        v.end = v.start + (uint64_t(0x4000 + 997 * i) << ES5505_FRACTION_BITS);
        v.position = v.start;
        v.frequency = 0x500 + 37 * i;  // 0.6-1.3 samples a tick
        v.control = ES5505_LOOP | (i % 5 == 0 ? uint32_t(ES5505_BIDIRECTIONAL) : 0u) | uint32_t(i & 3) << 8 |
                    uint32_t(i % 4) << 10;
        v.k1 = 0x8000 + 0x100 * i;
        v.k2 = 0x4000 + 0x80 * i;
        v.left_volume = 0xC0 + i;
        v.right_volume = 0xE0 - i;
        es5505_bank[i] = uint16_t(i & 3);
    }
}

}  // namespace

int main() {
    fill_samples();
    es5505_set_sample_rom(sample_rom, SAMPLE_ROM_SIZE);
    es5505_build_volume_table();
    evol_reset();

    // 59 video frames are one second of audio.
    constexpr int VIDEO_FRAMES = 59;
    constexpr int RUNS = 7;
    const double frame_period = double(SOUND_CYCLES_PER_FRAME) / double(SOUND_CPU_CLOCK);
    static int32_t audio[AUDIO_RING_FRAMES];
    double best = 1e9;
    int frames_out = 0;
    for (int run = 0; run < RUNS; run++) {
        start_voices();
        audio_ring_clear();
        frames_out = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int64_t frame = 1; frame <= VIDEO_FRAMES; frame++) {
            es5505_run_until(frame * SOUND_CYCLES_PER_FRAME);
            frames_out += read_audio(audio, AUDIO_RING_FRAMES);
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const double per_frame = best / VIDEO_FRAMES;
    std::printf("sound_bench: 32 voices, %d video frames, %d stereo frames at 44100 Hz\n", VIDEO_FRAMES,
                frames_out);
    std::printf("sound_bench: %.1f us per video frame (%.2f%% of the frame period), best of %d\n",
                per_frame * 1e6, per_frame / frame_period * 100.0, RUNS);
    return 0;
}
