/*
 * Backs the TestScreen helper. The constructor brings up the video subsystem, a hidden window and
 * a renderer that supports render targets, initialises the Gfx on it and clears to black; the
 * destructor releases them in the opposite order. clear switches back to the window's own target
 * before filling, while pixel and read read from whichever target is current, in ARGB8888 with
 * alpha masked off so results compare as 0xRRGGBB. ink searches a read() copy for the bounding box
 * of the non-background pixels.
 */
#include "test_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

TestScreen::TestScreen(int w, int h) : width(w), height(h) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    // Flags 8 (render targets) is what the dummy driver's software renderer offers.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    gfx.init(renderer);
    gfx.update_scale();
    clear(0);
}

TestScreen::~TestScreen() {
    // The renderer takes every texture made on it along.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TestScreen::clear(uint32_t rgb) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255);
    SDL_RenderClear(renderer);
}

uint32_t TestScreen::pixel(int x, int y) {
    uint32_t value = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0) << SDL_GetError();
    return value & 0xFFFFFF;
}

std::vector<uint32_t> TestScreen::read() {
    std::vector<uint32_t> pixels(size_t(width) * height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

SDL_Rect TestScreen::ink(uint32_t background, const SDL_Rect& area) {
    const std::vector<uint32_t> pixels = read();
    // Starting the minimum past the area and the maximum at -1 lets the first differing pixel set
    // all four bounds, and x1 still at -1 means no pixel differed.
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
    for (int y = std::max(0, area.y); y < std::min(height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(width, area.x + area.w); ++x)
            if (pixels[size_t(y) * width + x] != background) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
