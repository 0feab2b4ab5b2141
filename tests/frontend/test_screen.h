// A window on SDL's "software" renderer (SDL_VIDEODRIVER=dummy) for tests that draw and read pixels
// back, with a Gfx made on it. Each test gets its own video subsystem, window and renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/gfx.h"

class TestScreen {
public:
    TestScreen(int width, int height);
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    void clear(uint32_t rgb);
    // 0xRRGGBB of one output pixel, read back from the renderer.
    uint32_t pixel(int x, int y);
    // The whole output as 0xRRGGBB values, row after row.
    std::vector<uint32_t> read();
    // The smallest rectangle holding every pixel that differs from `background`; w = 0 when none.
    SDL_Rect ink(uint32_t background, const SDL_Rect& area);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    qv::Gfx gfx;
    int width, height;
};

// Channels of a 0xRRGGBB value.
inline int red(uint32_t c) { return int(c >> 16) & 0xFF; }
inline int green(uint32_t c) { return int(c >> 8) & 0xFF; }
inline int blue(uint32_t c) { return int(c) & 0xFF; }
