/*
 * Writes the synthetic romset into a scratch folder, loads it into a new adapter, runs the
 * requested frames with an optional scripted input pattern, then copies the last video frame into
 * a packed, alpha-stripped buffer. The adapter is kept in the picture so the loaded game stays
 * alive, and frame() wraps the copied pixels back into a VideoFrame.
 */
#include "game_picture.h"

#include <string>

#include "scratch_dir.h"
#include "synthetic_game.h"

qv::VideoFrame GamePicture::frame() const {
    qv::VideoFrame f;
    f.pixels = pixels.data();
    f.width = width;
    f.height = height;
    // Stride is in bytes; the copied rows have no padding, so it is exactly four bytes per pixel.
    f.stride = width * 4;
    f.aspect = aspect;
    return f;
}

GamePicture synthetic_game_picture(int frames, bool play) {
    GamePicture picture;
    testsupport::ScratchDir folder;
    // Each failure returns the default picture: zero size and no adapter.
    if (!synthetic_game::write_romset(folder.path())) return picture;
    auto adapter = std::make_shared<BrakmorAdapter>();
    adapter->build_inputs();
    std::string error;
    if (!adapter->load_content(folder.path().string(), error)) return picture;
    adapter->reset();
    std::vector<uint8_t> pressed(adapter->inputs().size());
    for (int i = 0; i < frames; ++i) {
        if (play) {
            pressed[synthetic_game::INPUT_P1_COIN] = i == 20;
            pressed[synthetic_game::INPUT_P1_START] = i == 40;
            // Fire is held on 8 of every 20 frames once past frame 60, e.g. frames 80 to 87.
            pressed[synthetic_game::INPUT_P1_A] = i > 60 && i % 20 < 8;
            for (size_t d = 0; d < 4; ++d)
                pressed[synthetic_game::INPUT_P1_UP + d] = i > 60 && size_t(i / 40 % 4) == d;
        }
        adapter->run_frame(pressed);
    }
    const qv::VideoFrame f = adapter->video_frame();
    picture.width = f.width;
    picture.height = f.height;
    picture.aspect = f.aspect;
    picture.rotation = adapter->info().rotation;
    picture.adapter = adapter;
    picture.pixels.resize(size_t(f.width) * f.height);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            picture.pixels[size_t(y) * f.width + x] = f.pixels[size_t(y) * (f.stride / 4) + x] & 0xFFFFFF;
    return picture;
}
