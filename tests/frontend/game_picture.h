// A picture of the synthetic game, run through the game adapter from a fresh romset folder until its
// attract mode has something on screen. For tests, the UI gallery and the UI benchmark.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "adapter/brakmor_adapter.h"

struct GamePicture {
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows of `width` pixels
    int width = 0;
    int height = 0;
    double aspect = 0.0;
    int rotation = 0;                         // the game's default rotation
    std::shared_ptr<BrakmorAdapter> adapter;  // the game that made it, still loaded (one board per process)

    // A frame that points into `pixels`.
    qv::VideoFrame frame() const;
};

// Runs the game for `frames` frames, in its attract mode or, with `play`, with a coin and the start
// button early on and then steering and shooting; an empty picture when it cannot be loaded.
GamePicture synthetic_game_picture(int frames = 240, bool play = false);
