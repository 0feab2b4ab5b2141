// The game's sound on one SDL output device in queue mode: the frontend pushes interleaved 16-bit
// stereo frames after every emulated frame and SDL's audio thread drains them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Device buffer in sample frames for the latency setting: 0 512, 1 1024, 2 2048, anything else 1024.
int audio_buffer_frames(int latency);

class AudioOut {
public:
    // Opens and starts the device (the named one, else the system default), closing the one it had;
    // true when one is open.
    bool open(int rate);
    void close();
    void clear();  // drops everything queued
    // Queues `count` stereo frames at the volume (silence when muted). A batch is dropped whole when
    // more than 50 ms plus one device buffer is already waiting, which keeps the latency bounded.
    void push(const int16_t* frames, size_t count);
    // The queue size above which push drops a batch, in bytes.
    uint32_t queue_limit() const;

    int32_t volume = 100;  // percent, 0 .. 100
    bool mute = false;
    int32_t latency = 1;
    std::string device;      // empty: the system default
    uint32_t device_id = 0;  // 0: not open
    int32_t rate = 48000;
    std::vector<int16_t> scratch;  // volume-scaled samples, reused
};

std::string audio_driver_name();  // "none" without one
std::vector<std::string> audio_devices();

}  // namespace qv
