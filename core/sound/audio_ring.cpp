#include "sound/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t ring[AUDIO_RING_FRAMES];  // left in the low 16 bits, as read_audio hands them out
int read_index;
int write_index;
int count;

}  // namespace

void audio_ring_push(int16_t left, int16_t right) {
    if (count < AUDIO_RING_FRAMES) {
        count++;
    } else if (++read_index == AUDIO_RING_FRAMES) {
        read_index = 0;
    }
    ring[write_index] = uint32_t(uint16_t(left)) | uint32_t(uint16_t(right)) << 16;
    if (++write_index == AUDIO_RING_FRAMES) write_index = 0;
}

void audio_ring_clear() {
    read_index = 0;
    write_index = 0;
    count = 0;
}

int audio_ring_count() { return count; }

int read_audio(int32_t* frames, int max_frames) {
    const int total = std::min(std::max(max_frames, 0), count);
    int copied = 0;
    while (copied < total) {
        const int run = std::min(total - copied, AUDIO_RING_FRAMES - read_index);
        std::memcpy(frames + copied, ring + read_index, size_t(run) * sizeof ring[0]);
        copied += run;
        read_index = (read_index + run) % AUDIO_RING_FRAMES;
    }
    count -= total;
    return total;
}
