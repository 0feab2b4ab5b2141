// The audio output on SDL's dummy driver, and on its disk driver, which writes what it plays to a
// file: the synthetic game's sound comes out at the set volume.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "audio/audio_out.h"
#include "data_folder.h"
#include "env_value.h"
#include "game_fixture.h"

namespace {

// Samples per second for every device opened here; the queue-limit numbers below are worked from
// it.
constexpr int RATE = 44100;

// SDL's audio with the given driver for the test's lifetime.
class AudioDriver {
public:
    // Members are built before the body, so both environment variables are set before SDL's audio
    // starts and chooses its driver; an empty `disk_file` passes null for the disk file. In the
    // destructor, the subsystem quits before the members are destroyed.
    explicit AudioDriver(const char* driver, const std::string& disk_file = {})
        : driver_("SDL_AUDIODRIVER", driver),
          file_("SDL_DISKAUDIOFILE", disk_file.empty() ? nullptr : disk_file.c_str()) {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    ~AudioDriver() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

private:
    EnvValue driver_;
    EnvValue file_;
};

// Rebuilds 16-bit little-endian samples from the raw file; bytes 0x34, 0x12 give 0x1234, and an
// odd last byte is dropped.
std::vector<int16_t> read_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}

// Polls until the device has taken everything from its queue, giving up after 20 seconds, so a
// stalled driver fails the later comparison instead of hanging the test.
void wait_until_played(const qv::AudioOut& audio) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (SDL_GetQueuedAudioSize(audio.device_id) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The device writes its last buffer after taking it from the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Whether `batches` appear in `played` in order, with nothing but silence between them.
::testing::AssertionResult played_in_order(const std::vector<int16_t>& played,
                                           const std::vector<std::vector<int16_t>>& batches) {
    // `at` only moves forward, so each batch must come after the previous one; empty batches are
    // skipped.
    size_t at = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        const std::vector<int16_t>& batch = batches[b];
        if (batch.empty()) continue;
        // Skips only zero samples, and only while the batch does not already match there, so a
        // batch that itself begins with silence is still found in place; a non-zero sample that
        // does not start the batch fails it.
        while (at < played.size() && played[at] == 0 &&
               !std::equal(batch.begin(), batch.end(), played.begin() + at,
                           played.begin() + std::min(played.size(), at + batch.size())))
            ++at;
        if (at + batch.size() > played.size() || !std::equal(batch.begin(), batch.end(), played.begin() + at))
            return ::testing::AssertionFailure() << "batch " << b << " of " << batches.size()
                                                 << " is not where it belongs, at sample " << at;
        at += batch.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(AudioOut, BufferSizesAndQueueLimits) {
    // Latency 0, 1 and 2 give 512, 1024 and 2048 frames, and anything else gives 1024.
    const struct { int latency, frames; } buffers[] = {{0, 512}, {1, 1024}, {2, 2048}, {7, 1024}, {-1, 1024}};
    for (const auto& c : buffers) EXPECT_EQ(qv::audio_buffer_frames(c.latency), c.frames) << c.latency;
    qv::AudioOut audio;
    audio.rate = RATE;
    audio.latency = 1;
    // The limit is a twentieth of a second plus one buffer, at 4 bytes per stereo frame: (44100/20
    // + 1024) * 4 = (2205 + 1024) * 4 = 12916.
    EXPECT_EQ(audio.queue_limit(), 12916u);
    audio.latency = 2;
    audio.rate = 48000;
    EXPECT_EQ(audio.queue_limit(), (2400u + 2048u) * 4u);
}

TEST(AudioOut, TheQueueCapDropsWholeBatches) {
    AudioDriver driver("dummy");
    qv::AudioOut audio;
    ASSERT_TRUE(audio.open(RATE));
    SDL_PauseAudioDevice(audio.device_id, 1);  // nothing drains while the test fills the queue

    // 3229 frames of two 16-bit samples each is exactly the limit.
    const std::vector<int16_t> frames(2 * 3229, 1000);  // 12916 bytes
    audio.push(frames.data(), 3229);
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio.device_id), 12916u);
    // A push is refused only when the queue is already above the limit, and a batch that is let in
    // is added whole, even if it goes past the limit.
    audio.push(frames.data(), 1);  // 12916 queued is not above the limit
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio.device_id), 12920u);
    audio.push(frames.data(), 100);  // 12920 is
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio.device_id), 12920u);

    audio.clear();
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio.device_id), 0u);
    // Muted, the batch is still queued as 100 frames (400 bytes), only as silence.
    audio.mute = true;
    audio.push(frames.data(), 100);
    EXPECT_EQ(SDL_GetQueuedAudioSize(audio.device_id), 400u);
    audio.close();
    EXPECT_EQ(audio.device_id, 0u);
    audio.push(frames.data(), 100);  // closed: nothing happens
    audio.clear();
}

TEST(AudioOut, AMissingNamedDeviceFallsBackToTheDefault) {
    AudioDriver driver("dummy");
    qv::AudioOut audio;
    audio.device = "No Such Device";
    EXPECT_TRUE(audio.open(RATE));
    EXPECT_NE(audio.device_id, 0u);
    EXPECT_EQ(qv::audio_driver_name(), "dummy");
    audio.close();
}

TEST(AudioOut, OpeningAgainClosesTheDeviceItHad) {
    AudioDriver driver("dummy");
    qv::AudioOut audio;
    ASSERT_TRUE(audio.open(RATE));
    const SDL_AudioDeviceID first = audio.device_id;
    ASSERT_TRUE(audio.open(RATE));
    const SDL_AudioDeviceID second = audio.device_id;
    EXPECT_EQ(SDL_GetAudioDeviceStatus(second), SDL_AUDIO_PLAYING);
    audio.close();
    // Nothing is left open: an id SDL no longer knows reads as stopped.
    EXPECT_EQ(SDL_GetAudioDeviceStatus(first), SDL_AUDIO_STOPPED);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(second), SDL_AUDIO_STOPPED);
}

TEST(AudioOut, WithoutAnAudioDriverThereIsNoDeviceAndNoSound) {
    // No AudioDriver here, so the audio subsystem is left stopped for the whole test.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_EQ(qv::audio_driver_name(), "none");
    EXPECT_TRUE(qv::audio_devices().empty());
    qv::AudioOut audio;
    EXPECT_FALSE(audio.open(RATE));
    const int16_t frame[2] = {1, 2};
    audio.push(frame, 1);  // nothing happens
}

// At volume 50, -3 gives -1 and 7 gives 3: each sample is scaled toward zero, and 1 vanishes to 0.
// Latency 0 is the 512-frame buffer.
TEST(AudioOut, VolumeTruncatesTowardZeroAndMuteQueuesSilence) {
    DataFolder data;
    const std::string file = data.path("played.raw");
    {
        AudioDriver driver("disk", file);
        qv::AudioOut audio;
        audio.latency = 0;
        ASSERT_TRUE(audio.open(RATE));
        audio.volume = 50;
        const std::vector<int16_t> loud = {-3, 3, 32767, -32768, 201, -201, 7, 1};
        // Eight samples make four stereo frames.
        audio.push(loud.data(), 4);
        audio.mute = true;
        const std::vector<int16_t> muted(200, 1234);
        // Mute replaces the samples with silence, so 1234 must never reach the file.
        audio.push(muted.data(), 100);
        wait_until_played(audio);
        audio.close();
    }
    const std::vector<int16_t> played = read_samples(file);
    EXPECT_TRUE(played_in_order(played, {{-1, 1, 16383, -16384, 100, -100, 3, 0}}));
    EXPECT_EQ(std::count(played.begin(), played.end(), int16_t(1234)), 0);
}

class AudioOutGame : public GameTest {};

TEST_F(AudioOutGame, TheSyntheticGamesSoundIsPlayedAtTheVolume) {
    DataFolder data;
    const std::string file = data.path("played.raw");
    std::vector<std::vector<int16_t>> expected;
    {
        AudioDriver driver("disk", file);
        qv::AudioOut audio;
        audio.volume = 70;
        ASSERT_TRUE(audio.open(RATE));
        std::vector<int16_t> batch(2 * 8192);
        for (int frame = 1; frame <= 40; ++frame) {
            adapter->run_frame(scripted_inputs(frame));
            // Drains everything the frame produced, at most 8192 frames per call, so no sound is
            // left behind for the next frame.
            for (int64_t got; (got = adapter->audio_samples(batch.data(), 8192)) > 0;) {
                // Paced as the application paces frames, so that no batch meets the cap.
                while (SDL_GetQueuedAudioSize(audio.device_id) > audio.queue_limit())
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                audio.push(batch.data(), size_t(got));
                std::vector<int16_t> scaled(batch.begin(), batch.begin() + 2 * got);
                // Mirrors the player's scaling: the product is computed as int, so 70 * 32767
                // cannot overflow, and the division truncates toward zero.
                for (int16_t& sample : scaled) sample = int16_t(70 * sample / 100);
                expected.push_back(std::move(scaled));
            }
        }
        wait_until_played(audio);
        audio.close();
    }
    // Batches of pure silence would match any stretch of zeros, so the comparison only means
    // something if the game actually made sound.
    size_t audible = 0;
    for (const std::vector<int16_t>& batch : expected)
        audible += size_t(std::count_if(batch.begin(), batch.end(), [](int16_t s) { return s != 0; }));
    ASSERT_GT(audible, 1000u) << "the game made no sound to compare";
    EXPECT_TRUE(played_in_order(read_samples(file), expected));
}
