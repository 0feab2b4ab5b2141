/*
 * Opens one SDL device for 16-bit stereo output and pushes sound into SDL's queue with volume and
 * mute applied. It also lists the audio driver and output devices. open closes any earlier device
 * and tries the named device, then the default. The buffer size comes from the latency setting.
 * push drops a whole batch once the queue is over queue_limit, which keeps the delay bounded. A
 * device_id of 0 means nothing is open, and every call checks it.
 */
#include "audio/audio_out.h"

#include <SDL.h>

#include <algorithm>

namespace qv {

namespace {

// Two channels of two bytes each.
constexpr int BYTES_PER_FRAME = 4;

}  // namespace

// Latency 0, 1 and 2 map to 512, 1024 and 2048 frames, and any other value gets 1024.
int audio_buffer_frames(int latency) {
    switch (latency) {
        case 0: return 512;
        case 2: return 2048;
        default: return 1024;
    }
}

bool AudioOut::open(int sample_rate) {
    close();  // a device left open would keep its thread and its queue until the program ends
    rate = sample_rate;
    SDL_AudioSpec desired{};
    desired.freq = rate;
    desired.format = AUDIO_S16LSB;
    desired.channels = 2;
    desired.samples = uint16_t(audio_buffer_frames(latency));
    SDL_AudioSpec obtained{};
    device_id = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 0, &desired, &obtained, 0);
    // A device that is gone (unplugged, renamed) still gives sound on the default one.
    if (device_id == 0 && !device.empty())
        device_id = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    if (device_id != 0) SDL_PauseAudioDevice(device_id, 0);
    return device_id != 0;
}

void AudioOut::close() {
    if (device_id != 0) SDL_CloseAudioDevice(device_id);
    device_id = 0;
}

void AudioOut::clear() {
    if (device_id != 0) SDL_ClearQueuedAudio(device_id);
}

uint32_t AudioOut::queue_limit() const {
    // At 48000 Hz with latency 1: 2400 + 1024 = 3424 frames, which is 13696 bytes.
    return uint32_t(rate / 20 + audio_buffer_frames(latency)) * BYTES_PER_FRAME;
}

void AudioOut::push(const int16_t* frames, size_t count) {
    // The count limit keeps count × 4 within the uint32 size that SDL_QueueAudio takes.
    if (device_id == 0 || count == 0 || !frames || count > UINT32_MAX / BYTES_PER_FRAME) return;
    if (SDL_GetQueuedAudioSize(device_id) > queue_limit()) return;
    const size_t samples = 2 * count;
    scratch.resize(samples);
    const int32_t percent = std::clamp(volume, 0, 100);
    if (mute) std::fill(scratch.begin(), scratch.end(), int16_t(0));
    else if (percent == 100)
        std::copy(frames, frames + samples, scratch.begin());
    else
        for (size_t i = 0; i < samples; ++i) scratch[i] = int16_t(percent * frames[i] / 100);
    SDL_QueueAudio(device_id, scratch.data(), uint32_t(count * BYTES_PER_FRAME));
}

std::string audio_driver_name() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

std::vector<std::string> audio_devices() {
    std::vector<std::string> names;
    const int count = SDL_GetNumAudioDevices(0);
    // Argument 0 asks for output devices, and devices without a name are skipped.
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.push_back(name);
    return names;
}

}  // namespace qv
