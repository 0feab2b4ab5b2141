// Common ground of the video tests: a cleared chip before every test and a few ways to look at the
// picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "rom_images.h"
#include "video/line_state.h"
#include "video/video.h"
#include "video_scenes.h"

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override { vscene::clear_video(); }

    static void render() { render_frame(framebuffer); }

    // Picture pixel at column x (0-319) and row y (0-223).
    static uint32_t pixel(int x, int y) { return framebuffer[y * FRAME_WIDTH + x]; }

    // Every picture pixel, for "the whole picture is this colour".
    static int count_pixels_not(uint32_t rgb) {
        int n = 0;
        for (uint32_t p : framebuffer) n += p != rgb;
        return n;
    }

    // Weight word where blend select 0 gives an opaque layer exactly its own colour: weight 0 = 0,
    // weight 2 = 8 (and 1 = 0, 3 = 8 for blend select 1).
    static constexpr uint16_t SOLID_WEIGHTS = 0x00FF;

    // Tile `tile` of tile_gfx with pixel (x, y) = x + 1: with the keep-bit-4 attribute and an even
    // colour row 2n, a column's colour index is 32n + (x & 15) + 1, unique across the map.
    static void column_tile(int tile) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) tile_gfx[tile * GFX_TILE_BYTES + y * 16 + x] = uint8_t(x + 1);
        }
    }

    // The same with pixel (x, y) = y + 1.
    static void row_tile(int tile) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) tile_gfx[tile * GFX_TILE_BYTES + y * 16 + x] = uint8_t(y + 1);
        }
    }

    // Colour index of playfield column x (0-1023) on a column_tile map.
    static uint32_t column_colour(int x) { return uint32_t(32 * (x >> 4) + (x & 15) + 1); }
    static uint32_t row_colour(int y) { return uint32_t(32 * (y >> 4) + (y & 15) + 1); }

    // Fills playfield k with column_tile (tile 1) or row_tile (tile 2) entries coloured 2 x their map
    // column or row, keeping pixel bit 4.
    static void column_map(int k) {
        column_tile(1);
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 64; ++col)
                vscene::set_playfield_entry(k, row, col, uint16_t(0x0400 | 2 * col), 1);
        }
    }
    static void row_map(int k) {
        row_tile(2);
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 64; ++col)
                vscene::set_playfield_entry(k, row, col, uint16_t(0x0400 | 2 * row), 2);
        }
    }

    // X step 256 and Y step 256 for every playfield on every line.
    static void full_size_steps() {
        for (int item = 0; item < 4; ++item) vscene::fill_line_item(4, item, 0x0080);
    }

    static void enable_playfield(int k, int priority, int mode = 0, uint16_t clip_bits = 0) {
        vscene::fill_line_item(7, k, vscene::layer_control(priority, mode, clip_bits));
    }
};

// A 16-bit word as four hex digits, for the names of parameterised cases.
inline std::string hex4(uint16_t word) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}
