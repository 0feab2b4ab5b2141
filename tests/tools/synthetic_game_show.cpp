// Runs the synthetic game through the game adapter with a scripted player (coin, start, shots,
// steering) and writes a few pictures, turned as the player shows them, and all of its sound, so a
// person can see and hear the board at work. Not part of the player.
//   synthetic_game_show [output folder [frames]]   (default: the current folder, 1500 frames)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "adapter/brakmor_adapter.h"
#include "synthetic_game.h"

namespace {

constexpr int SCALE = 2;

// The buttons held in a frame of the script: attract mode, a coin, the start, then a game.
std::vector<uint8_t> script(const BrakmorAdapter& adapter, int frame) {
    std::vector<uint8_t> pressed(adapter.inputs().size());
    if (frame >= 300 && frame < 303) pressed[synthetic_game::INPUT_P1_COIN] = 1;
    if (frame >= 360 && frame < 362) pressed[synthetic_game::INPUT_P1_START] = 1;
    if (frame >= 400) {
        pressed[synthetic_game::INPUT_P1_A] = frame % 40 < 20;
        pressed[synthetic_game::INPUT_P1_UP + (frame / 50) % 4] = 1;
    }
    return pressed;
}

bool write_picture(const qv::VideoFrame& frame, const std::string& path) {
    // Turned by 90 degrees: source row y becomes column height - 1 - y.
    const int width = frame.height * SCALE;
    const int height = frame.width * SCALE;
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int source_x = y / SCALE;
            const int source_y = frame.height - 1 - x / SCALE;
            const uint32_t pixel = frame.pixels[source_y * (frame.stride / 4) + source_x];
            uint8_t* out = &rgb[(size_t(y) * width + x) * 3];
            out[0] = uint8_t(pixel >> 16);
            out[1] = uint8_t(pixel >> 8);
            out[2] = uint8_t(pixel);
        }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

void put_le(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i)));
}

bool write_wav(const std::vector<int16_t>& samples, int rate, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);
    put_le(out, 1, 2);  // PCM
    put_le(out, 2, 2);  // stereo
    put_le(out, uint32_t(rate), 4);
    put_le(out, uint32_t(rate) * 4, 4);
    put_le(out, 4, 2);
    put_le(out, 16, 2);
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    for (int16_t s : samples) put_le(out, uint16_t(s), 2);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1500;
    const std::string romset = folder + "/synthetic_game_romset";
    if (!synthetic_game::write_romset(romset)) {
        std::fprintf(stderr, "could not write the synthetic game to %s\n", romset.c_str());
        return 1;
    }
    BrakmorAdapter adapter;
    adapter.build_inputs();
    std::string error;
    if (!adapter.load_content(romset, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    adapter.reset();

    std::vector<int16_t> sound;
    std::vector<int16_t> chunk(2 * 8192);
    for (int frame = 1; frame <= frames; ++frame) {
        adapter.run_frame(script(adapter, frame));
        for (int64_t got; (got = adapter.audio_samples(chunk.data(), 8192)) > 0;)
            sound.insert(sound.end(), chunk.begin(), chunk.begin() + 2 * got);
        if (frame % 150 == 0) {
            const std::string path = folder + "/frame_" + std::to_string(frame) + ".png";
            if (!write_picture(adapter.video_frame(), path)) {
                std::fprintf(stderr, "could not write %s\n", path.c_str());
                return 1;
            }
            std::printf("%s\n", path.c_str());
        }
    }
    const std::string wav = folder + "/sound.wav";
    if (!write_wav(sound, adapter.info().sample_rate, wav)) {
        std::fprintf(stderr, "could not write %s\n", wav.c_str());
        return 1;
    }
    std::printf("%s (%zu frames of sound)\n", wav.c_str(), sound.size() / 2);
    return 0;
}
