// Playfield scrolling, zoom, per-line offsets, mosaic, screen flip and the occupancy flags, read back
// through maps whose every column (or row) has its own colour index and an identity palette.
#include <string>
#include <vector>

#include "video_fixture.h"

namespace {

using vscene::fill_line_item;
using vscene::set_line_item;

class PlayfieldTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        vscene::identity_palette();
        fill_line_item(2, 1, SOLID_WEIGHTS);
    }

    // Colour indices of picture row y.
    static std::vector<uint32_t> row_pixels(int y) {
        std::vector<uint32_t> row(FRAME_WIDTH);
        for (int x = 0; x < FRAME_WIDTH; ++x) row[x] = pixel(x, y);
        return row;
    }

    // The colour indices of a column map showing playfield columns first, first + 1, ...
    static std::vector<uint32_t> columns_from(int first) {
        std::vector<uint32_t> row(FRAME_WIDTH);
        for (int x = 0; x < FRAME_WIDTH; ++x) row[x] = column_colour((first + x) & 0x3FF);
        return row;
    }
};

// X step 256 and line X offset 0: picture column 0 shows playfield column
// ((xscroll + 0x0A00 - 0x100 k) >> 6) & 0x3FF, and each next column the next one.
struct ScrollCase {
    int playfield;
    uint16_t x_scroll;
    int first_column;
};

class ScrollTest : public PlayfieldTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, FirstColumnFollowsTheScrollRegister) {
    const ScrollCase& c = GetParam();
    column_map(c.playfield);
    enable_playfield(c.playfield, 1);
    fill_line_item(4, c.playfield, 0x0000);  // X step 256
    video_regs[VREG_PF_XSCROLL + c.playfield] = c.x_scroll;
    render();
    EXPECT_EQ(row_pixels(100), columns_from(c.first_column));
}

INSTANTIATE_TEST_SUITE_P(Video, ScrollTest,
                         ::testing::Values(ScrollCase{0, 0x0000, 40}, ScrollCase{1, 0x0015, 36},
                                           ScrollCase{2, 0x1234, 104}, ScrollCase{3, 0xFFC0, 27}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) {
                             return "pf" + std::to_string(info.param.playfield) + "_scroll" +
                                    hex4(info.param.x_scroll);
                         });

TEST_F(PlayfieldTest, StepOf128ShowsEveryColumnTwice) {
    // No section-4 data on the frame: X step 128. Playfield 0, scroll 0: X start = -0x504 - 1280, so
    // picture column x shows ((x * 128 - 2564) >> 8) + 46 = 35 + (x + 1) / 2.
    column_map(0);
    enable_playfield(0, 1);
    render();
    std::vector<uint32_t> expected(FRAME_WIDTH);
    for (int x = 0; x < FRAME_WIDTH; ++x) expected[x] = column_colour(35 + (x + 1) / 2);
    EXPECT_EQ(row_pixels(100), expected);
}

TEST_F(PlayfieldTest, LineXOffsetAndColourOffset) {
    column_map(0);
    enable_playfield(0, 1);
    fill_line_item(4, 0, 0x0000);
    // Line X offset ((0x41 x 4) XOR 0xFF) - 255 = 252 on lines 40 to 255: with the X origin's own
    // fraction (-0x504 = -6 x 256 + 252) the first column moves from 40 to 41.
    for (int line = 40; line < 256; ++line) set_line_item(6, 0, line, 0x0041);
    // Colour offset 2 << 4 on lines 100 on: every colour index 32 higher.
    for (int line = 100; line < 256; ++line) set_line_item(5, 0, line, 0x0002);
    render();
    EXPECT_EQ(row_pixels(40 - 31 - 1), columns_from(40));
    EXPECT_EQ(row_pixels(40 - 31), columns_from(41));
    std::vector<uint32_t> offset = columns_from(41);
    for (uint32_t& colour : offset) colour += 32;
    EXPECT_EQ(row_pixels(100 - 31), offset);
}

TEST_F(PlayfieldTest, RowsAdvanceByTheYStepFromLineOne) {
    // Y scroll 0: Y origin 2 x 128 = row 1. Lines 0 and 1 show row 1, then each line the next row.
    row_map(0);
    enable_playfield(0, 1);
    fill_line_item(4, 0, 0x0080);
    render();
    for (int y : {0, 1, 100, 223}) EXPECT_EQ(pixel(0, y), row_colour(y + 31)) << "picture row " << y;
}

TEST_F(PlayfieldTest, SectionFourYStepGoesToPlayfieldsZeroThreeTwoOne) {
    // Item 1 carries playfield 1's X step but playfield 3's Y step: playfield 3 moves down the map,
    // playfield 1 (Y step 0) shows row 1 on every line.
    row_map(1);
    row_map(3);
    set_line_item(4, 1, 0, 0x0080);
    for (int k : {1, 3}) {
        vscene::fill_line_item(7, 1, 0);
        vscene::fill_line_item(7, 3, 0);
        enable_playfield(k, 1);
        render();
        EXPECT_EQ(pixel(0, 100), row_colour(k == 3 ? 131 : 1)) << "playfield " << k;
    }
}

TEST_F(PlayfieldTest, RowOffsetsMovePlayfieldsTwoAndThree) {
    full_size_steps();
    fill_line_item(0, 2, 5);  // row offset 5 of playfield 2
    fill_line_item(0, 3, 9);  // row offset 9 of playfield 3
    for (int k : {2, 3}) {
        row_map(k);
        fill_line_item(7, 2, 0);
        fill_line_item(7, 3, 0);
        enable_playfield(k, 1);
        render();
        EXPECT_EQ(pixel(0, 100), row_colour(131 + (k == 2 ? 5 : 9))) << "playfield " << k;
    }
}

// Screen flip and a tile's own flip bit each mirror the pixels within a tile once, so together they
// cancel. Picture column x shows playfield column X = 40 + x (mirrored to 0x3FF - X when the screen
// is flipped); picture row y shows playfield row Y = y + 31 (0x1FF - Y).
TEST_F(PlayfieldTest, TileFlipsMirrorWithinTheTile) {
    column_tile(1);
    row_tile(2);
    full_size_steps();
    enable_playfield(0, 1);
    const struct {
        bool tile_flip, screen_flip, mirrored;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases) {
        sprite_flip_screen = c.screen_flip;
        // Colour row 2 with pixel bit 4 kept: colour index 32 + pixel.
        vscene::fill_playfield(0, uint16_t(0x0400 | 2 | (c.tile_flip ? 0x4000 : 0)), 1);
        render();
        std::vector<uint32_t> expected(FRAME_WIDTH);
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            const int in_tile = (40 + x) & 15;
            expected[x] = uint32_t(32 + (c.mirrored ? 16 - in_tile : in_tile + 1));
        }
        EXPECT_EQ(row_pixels(100), expected)
            << "flip X: tile " << c.tile_flip << ", screen " << c.screen_flip;

        vscene::fill_playfield(0, uint16_t(0x0400 | 2 | (c.tile_flip ? 0x8000 : 0)), 2);
        render();
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            const int in_tile = (y + 31) & 15;
            ASSERT_EQ(pixel(0, y), uint32_t(32 + (c.mirrored ? 16 - in_tile : in_tile + 1)))
                << "flip Y: tile " << c.tile_flip << ", screen " << c.screen_flip << ", picture row " << y;
        }
    }
}

// Every tile pixel is 0x3F. Attribute bit 10 keeps pixel bit 4 unless colour bit 0 is set, bit 11
// keeps pixel bit 5 unless colour bit 1 is set.
TEST_F(PlayfieldTest, AttributeBitsKeepThePlaneBits) {
    vscene::fill_gfx_tile(tile_gfx, 1, 0x3F);
    full_size_steps();
    enable_playfield(0, 1);
    const struct {
        uint16_t attributes;
        uint32_t colour_index;
    } cases[] = {
        {0x0000, 0x0F},      {0x0400, 0x1F},      {0x0800, 0x2F},      {0x0C00, 0x3F},
        {0x0401, 16 + 0x0F}, {0x0C01, 16 + 0x2F}, {0x0C02, 32 + 0x1F}, {0x0C03, 48 + 0x0F},
    };
    for (const auto& c : cases) {
        vscene::fill_playfield(0, c.attributes, 1);
        render();
        EXPECT_EQ(pixel(0, 0), c.colour_index) << "attributes " << c.attributes;
    }
}

TEST_F(PlayfieldTest, FlipMirrorsColumnsRowsAndLineOrder) {
    column_map(0);
    row_map(1);
    full_size_steps();
    for (int line = 0; line < 256; ++line) set_line_item(2, 3, line, uint16_t(line));  // background = line
    sprite_flip_screen = 1;

    enable_playfield(0, 1);
    render();
    std::vector<uint32_t> expected(FRAME_WIDTH);
    for (int x = 0; x < FRAME_WIDTH; ++x) expected[x] = column_colour(0x3FF - (40 + x));
    EXPECT_EQ(row_pixels(100), expected);

    vscene::fill_line_item(7, 0, 0);
    enable_playfield(1, 1);
    render();
    EXPECT_EQ(pixel(0, 0), row_colour(0x1FF - 31));
    EXPECT_EQ(pixel(0, 100), row_colour(0x1FF - 131));

    // Screen line 31 + y reads line-RAM line 255 - 31 - y.
    vscene::fill_line_item(7, 1, 0);
    render();
    EXPECT_EQ(pixel(0, 0), 224u);
    EXPECT_EQ(pixel(0, 223), 1u);
}

TEST_F(PlayfieldTest, MosaicRepeatsBlockStarts) {
    column_map(0);
    enable_playfield(0, 1);
    fill_line_item(4, 0, 0x0000);
    fill_line_item(2, 2, 0x0001);  // size 16 - 0, on for playfield 0
    render();
    // Blocks of 16 are counted from screen column 364 (= 432 - 68): picture columns 14, 30, ...
    // begin a block; columns 0-13 repeat screen column 44, the last two restart at 364.
    const struct {
        int x;
        int shows;  // picture column whose playfield column it shows
    } expected[] = {{0, -2},    {13, -2},   {14, 14},   {29, 14},   {30, 30},
                    {301, 286}, {302, 302}, {317, 302}, {318, 318}, {319, 318}};
    for (const auto& e : expected)
        EXPECT_EQ(pixel(e.x, 50), column_colour(40 + e.shows)) << "picture column " << e.x;

    fill_line_item(2, 2, 0x00F1);  // size 1
    render();
    EXPECT_EQ(row_pixels(50), columns_from(40));
    fill_line_item(2, 2, 0x000E);  // size 16, but only for playfields 1-3
    render();
    EXPECT_EQ(row_pixels(50), columns_from(40));

    // X step 128 (X start -2564, as above): a block start g shows (((g - 46) x 128 - 2564) >> 8) + 46,
    // so screen column 44 shows 34, picture column 14 shows 42 and 30 shows 50.
    fill_line_item(2, 2, 0x0001);
    fill_line_item(4, 0, 0x8000);
    render();
    const struct { int x, column; } zoomed[] = {{0, 34}, {13, 34}, {14, 42}, {29, 42}, {30, 50}};
    for (const auto& e : zoomed)
        EXPECT_EQ(pixel(e.x, 50), column_colour(e.column)) << "zoomed, picture column " << e.x;

    // Bit k is the mosaic of playfield k alone: playfield 3 at X step 256 (first column 0x700 >> 6).
    column_map(3);
    fill_line_item(7, 0, 0);
    enable_playfield(3, 1);
    fill_line_item(4, 3, 0x0000);
    fill_line_item(2, 2, 0x0008);
    render();
    EXPECT_EQ(pixel(0, 50), column_colour(28 - 2));
    EXPECT_EQ(pixel(14, 50), column_colour(28 + 14));
}

TEST_F(PlayfieldTest, LineKeepsThePreviousLineValue) {
    // Only lines 40, 100 and 150 set the background; the high table wins over the low one.
    set_line_item(2, 3, 40, 7);
    set_line_item(2, 3, 100, 9);
    set_line_item(2, 3, 150, 11);
    set_line_item(2, 3, 150, 12, true);
    render();
    EXPECT_EQ(pixel(0, 40 - 31 - 1), 0u);
    EXPECT_EQ(pixel(0, 40 - 31), 7u);
    EXPECT_EQ(pixel(0, 99 - 31), 7u);
    EXPECT_EQ(pixel(0, 100 - 31), 9u);
    EXPECT_EQ(pixel(0, 150 - 31), 12u);
    EXPECT_EQ(pixel(0, 223), 12u);
}

TEST_F(PlayfieldTest, MapRowWithOnlyTileZeroIsNotDrawn) {
    vscene::fill_gfx_tile(tile_gfx, 0, 5);
    vscene::fill_gfx_tile(tile_gfx, 0x100, 6);
    vscene::fill_playfield(0, 1, 0);
    enable_playfield(0, 1);
    fill_line_item(2, 3, 3);
    render();
    EXPECT_EQ(pixel(0, 100), 3u);
    // One other tile in the map row draws the whole row, tile 0 entries included.
    for (int row = 0; row < 32; ++row) vscene::set_playfield_entry(0, row, 63, 1, 0x100);
    render();
    EXPECT_EQ(pixel(0, 100), 16u + 5);
}

}  // namespace
