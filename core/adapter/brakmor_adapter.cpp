// Naming the game and its content, loading it, and running it frame by frame.
#include "adapter/brakmor_adapter.h"

#include <algorithm>

#include "bus/io_ports.h"
#include "eeprom/eeprom_file.h"
#include "machine/machine_reset.h"
#include "romset/romset.h"
#include "sound/audio_mixer.h"
#include "sound/audio_ring.h"
#include "timing/frame_timing.h"
#include "video/video_memory.h"

namespace {

constexpr double REFRESH_RATE = 58.943843652813115;
constexpr int AUDIO_CHUNK_FRAMES = 1024;

}  // namespace

qv::GameInfo BrakmorAdapter::info() const {
    qv::GameInfo info;
    info.id = "brakmor";
    info.title = "Brakmor";
    info.platform = "Selvo Q7 System";
    info.year = "1993";
    info.maker = "Selvo";
    info.fps = REFRESH_RATE;
    info.sample_rate = AUDIO_OUTPUT_RATE;
    info.rotation = 90;
    return info;
}

qv::GameFeatures BrakmorAdapter::features() const {
    qv::GameFeatures features;
    features.pause_menu = true;
    features.unused_flag_2 = true;
    features.save_states = true;
    features.unused_flag_4 = true;
    features.attract_preview = true;
    features.fast_forward = true;
    features.gadgets = {{"score", "1P Score"}, {"hiscore", "High Score"}, {"score2", "2P Score"}};
    return features;
}

qv::ContentSpec BrakmorAdapter::content_spec() const {
    return {"MAME romset 'brakmor' (Brakmor Ver 2.3O 1994/01/20) as a .zip or a folder",
            {"brakmor.zip"},
            {".zip"}};
}

bool BrakmorAdapter::load_content(const std::string& path, std::string& error) {
    if (!load_romset(path.c_str())) {
        error = romset_error;
        return false;
    }
    loaded = true;
    return true;
}

void BrakmorAdapter::clear_switch_state() {
    coin_pulse[0] = coin_pulse[1] = 0;
    coin_held[0] = coin_held[1] = false;
    test_timer = 0;
    service_timer = 0;
}

void BrakmorAdapter::reset() {
    if (!loaded) return;
    machine_reset();
    clear_switch_state();
}

void BrakmorAdapter::run_frame(const std::vector<uint8_t>& pressed) {
    if (!loaded) return;
    input_words_for(pressed, input_words);
    run_video_frame();
}

qv::VideoFrame BrakmorAdapter::video_frame() const {
    qv::VideoFrame frame;
    frame.pixels = board_framebuffer();
    frame.width = FRAME_WIDTH;
    frame.height = FRAME_HEIGHT;
    frame.stride = FRAME_WIDTH * int32_t(sizeof(uint32_t));
    frame.aspect = 4.0 / 3.0;
    return frame;
}

int64_t BrakmorAdapter::audio_samples(int16_t* out, int max_frames) {
    // The ring hands out frames with the left sample in the low half.
    int32_t chunk[AUDIO_CHUNK_FRAMES];
    int64_t copied = 0;
    while (copied < max_frames) {
        const int wanted = std::min<int64_t>(max_frames - copied, AUDIO_CHUNK_FRAMES);
        const int got = read_audio(chunk, wanted);
        for (int i = 0; i < got; ++i) {
            out[2 * (copied + i)] = int16_t(uint32_t(chunk[i]) & 0xFFFF);
            out[2 * (copied + i) + 1] = int16_t(uint32_t(chunk[i]) >> 16);
        }
        copied += got;
        if (got < wanted) break;
    }
    return copied;
}

void BrakmorAdapter::load_nvram(const std::string& dir) { eeprom_load((dir + EEPROM_FILE_NAME).c_str()); }

void BrakmorAdapter::save_nvram(const std::string& dir) {
    if (loaded) eeprom_save((dir + EEPROM_FILE_NAME).c_str());
}
