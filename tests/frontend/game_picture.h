// A picture of the synthetic game, run through the game adapter from a fresh romset folder until its
// attract mode has something on screen. For tests, the UI gallery and the UI benchmark.
#pragma once

#include <cstdint>
#include <vector>

#include "game_adapter.h"

struct GamePicture {
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows of `width` pixels
    int width = 0;
    int height = 0;
    double aspect = 0.0;
    int rotation = 0;  // the game's default rotation

    // A frame that points into `pixels`.
    qv::VideoFrame frame() const;
};

// Runs the game for `frames` frames; an empty picture when it cannot be loaded.
GamePicture synthetic_game_picture(int frames = 240);
