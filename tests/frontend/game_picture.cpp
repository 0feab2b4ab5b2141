#include "game_picture.h"

#include <string>

#include "adapter/brakmor_adapter.h"
#include "scratch_dir.h"
#include "synthetic_game.h"

qv::VideoFrame GamePicture::frame() const {
    qv::VideoFrame f;
    f.pixels = pixels.data();
    f.width = width;
    f.height = height;
    f.stride = width * 4;
    f.aspect = aspect;
    return f;
}

GamePicture synthetic_game_picture(int frames) {
    GamePicture picture;
    testsupport::ScratchDir folder;
    if (!synthetic_game::write_romset(folder.path())) return picture;
    BrakmorAdapter adapter;
    adapter.build_inputs();
    std::string error;
    if (!adapter.load_content(folder.path().string(), error)) return picture;
    adapter.reset();
    const std::vector<uint8_t> idle(adapter.inputs().size());
    for (int i = 0; i < frames; ++i) adapter.run_frame(idle);
    const qv::VideoFrame f = adapter.video_frame();
    picture.width = f.width;
    picture.height = f.height;
    picture.aspect = f.aspect;
    picture.rotation = adapter.info().rotation;
    picture.pixels.resize(size_t(f.width) * f.height);
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            picture.pixels[size_t(y) * f.width + x] = f.pixels[size_t(y) * (f.stride / 4) + x] & 0xFFFFFF;
    return picture;
}
