// The sprite engine: axis updates, the walk of sprite_ram, drawing into the sprite frame buffer, and
// sprites reaching the picture two frames after they were written.
#include <vector>

#include "video_fixture.h"

namespace {

using vscene::set_sprite;
using vscene::SpriteWords;

// A full-size sprite entry at screen column x and screen line y (whole pixels).
SpriteWords sprite_at(int x, int y, uint16_t tile, uint16_t w4 = 0) {
    return {{tile, 0, uint16_t(x & 0xFFF), uint16_t(y & 0xFFF), w4, 0, 0, 0}};
}

SpriteWords end_of_list(int index) { return {{0, 0, 0, 0, 0, 0, uint16_t(0x8000 | index), 0}}; }

// The sprite frame buffer pixel at screen column x, screen line y.
uint16_t fb(int x, int y) { return sprite_fb[y * SPRITE_FB_WIDTH + x]; }

void solid_sprite_tile(int tile, uint8_t value) { vscene::fill_gfx_tile(sprite_gfx, tile, value); }

// Sprite tile with pixel (x, y) = x + 1, or y + 1.
void column_sprite_tile(int tile) {
    for (int i = 0; i < 256; ++i) sprite_gfx[tile * 256 + i] = uint8_t(i % 16 + 1);
}
void row_sprite_tile(int tile) {
    for (int i = 0; i < 256; ++i) sprite_gfx[tile * 256 + i] = uint8_t(i / 16 + 1);
}

// One list entry at screen position (x, y) in 8.8 fixed point.
void list_one(int32_t x, int32_t y, uint32_t tile, int32_t step, uint8_t colour = 0) {
    sprite_list[0] = {tile, colour, 0, 0, uint8_t(colour >> 6), x, y, step, step};
    sprite_count = 1;
}

using SpriteTest = VideoTest;

struct AxisCase {
    const char* name;
    SpriteAxis before;
    int flags, position;
    bool continued;
    int block_type, zoom;
    SpriteAxis after;
};

bool same_axis(const SpriteAxis& a, const SpriteAxis& b) {
    return a.step == b.step && a.pos == b.pos && a.start == b.start && a.outer_offset == b.outer_offset &&
           a.inner_offset == b.inner_offset;
}

TEST(SpriteAxis, Updates) {
    // {step, pos, start, outer, inner}
    const AxisCase cases[] = {
        {"block start", {}, 0, 100, false, 0, 0x40, {192, 25600, 25600, 0, 0}},
        {"continued start returns to the block start",
         {192, 9999, 5000, 0, 0},
         0,
         100,
         true,
         0,
         0x10,
         {192, 5000, 5000, 0, 0}},
        {"type 1 keeps everything", {192, 9999, 5000, 0, 0}, 0, 100, false, 1, 0x10, {192, 9999, 5000, 0, 0}},
        {"type 2 restarts", {192, 9999, 5000, 0, 0}, 0, 100, false, 2, 0, {192, 5000, 5000, 0, 0}},
        {"type 3 is the next tile",
         {192, 9999, 5000, 0, 0},
         0,
         100,
         false,
         3,
         0,
         {192, 9999 + 3072, 5000, 0, 0}},
        {"12-bit position is signed", {}, 0, 0xFFF, false, 0, 0, {256, -256, -256, 0, 0}},
        {"set inner offset, added at once", {256, 0, 0, 5, 0}, 1, 10, false, 0, 0, {256, 6400, 6400, 5, 10}},
        {"set outer offset, added at once", {256, 0, 0, 0, 3}, 2, 10, false, 0, 0, {256, 5888, 5888, 10, 3}},
        {"without the inner offset", {256, 0, 0, 5, 3}, 4, 10, false, 0, 0, {256, 3840, 3840, 5, 3}},
        {"without any offset", {256, 0, 0, 5, 3}, 8, 10, false, 0, 0, {256, 2560, 2560, 5, 3}},
    };
    for (const AxisCase& c : cases) {
        SpriteAxis axis = c.before;
        sprite_axis_update(axis, c.flags, c.position, c.continued, c.block_type, c.zoom);
        EXPECT_TRUE(same_axis(axis, c.after))
            << c.name << ": pos " << axis.pos << " start " << axis.start << " step " << axis.step;
    }
}

TEST_F(SpriteTest, ShowsTwoFramesAfterItIsWritten) {
    vscene::identity_palette();
    vscene::fill_line_item(2, 1, SOLID_WEIGHTS);
    vscene::fill_line_item(3, 2, 0x0200);  // sprite groups enabled
    vscene::fill_line_item(3, 3, 0x0101);  // groups 0 and 2 priority 1
    vscene::fill_line_item(2, 0, 0x0003);  // group 0 opaque, the others off
    solid_sprite_tile(1, 5);
    set_sprite(0, 0, sprite_at(46 + 10, 31 + 20, 1, 0x02));          // group 0, colour 2
    set_sprite(0, 1, sprite_at(46 + 100, 31 + 20, 1, 0x80 | 0x02));  // group 2
    set_sprite(0, 2, end_of_list(2));

    EXPECT_EQ(render_frame(framebuffer), 2);  // parsed
    EXPECT_EQ(pixel(10, 20), 0u);
    render();  // drawn into the buffer
    EXPECT_EQ(pixel(10, 20), 0u);
    render();  // shown
    EXPECT_EQ(pixel(10, 20), 0x1025u);
    EXPECT_EQ(pixel(25, 35), 0x1025u);
    EXPECT_EQ(pixel(26, 20), 0u);
    EXPECT_EQ(pixel(100, 20), 0u);  // group 2 is not drawn

    vscene::fill_line_item(2, 0, 0x0030);  // only group 2
    render();
    EXPECT_EQ(pixel(10, 20), 0u);
    EXPECT_EQ(pixel(100, 20), 0x1825u);
}

TEST_F(SpriteTest, JumpToItselfEndsTheWalkAfterItsControls) {
    set_sprite(0, 0, sprite_at(100, 100, 1));
    SpriteWords control = sprite_at(100, 100, 5);
    control.w[3] |= 0x8000;
    control.w[5] = 0x0202;  // keep sprite_fb, pixel depth 2
    control.w[6] = 0x8001;
    set_sprite(0, 1, control);
    set_sprite(0, 2, sprite_at(120, 100, 2));
    EXPECT_EQ(parse_sprite_list(), 1);
    EXPECT_EQ(sprite_list[0].tile, 1u);
    EXPECT_EQ(sprite_keep_fb, 1);
    EXPECT_EQ(sprite_pixel_depth, 2);
    EXPECT_EQ(sprite_pixel_mask, 0x2F);
}

TEST_F(SpriteTest, JumpsSkipEntries) {
    SpriteWords first = sprite_at(100, 100, 1);
    first.w[6] = 0x8005;
    set_sprite(0, 0, first);
    for (int i = 1; i < 5; ++i) set_sprite(0, i, sprite_at(100, 100, 9));
    set_sprite(0, 5, sprite_at(100, 100, 2));
    set_sprite(0, 6, end_of_list(6));
    ASSERT_EQ(parse_sprite_list(), 2);
    EXPECT_EQ(sprite_list[0].tile, 1u);
    EXPECT_EQ(sprite_list[1].tile, 2u);
}

TEST_F(SpriteTest, CircularListStopsAfter1024Reads) {
    SpriteWords a = sprite_at(100, 100, 1);
    a.w[6] = 0x8001;
    SpriteWords b = sprite_at(100, 100, 2);
    b.w[6] = 0x8000;
    set_sprite(0, 0, a);
    set_sprite(0, 1, b);
    EXPECT_EQ(parse_sprite_list(), 1024);
    EXPECT_EQ(sprite_list[1023].tile, 2u);
}

TEST_F(SpriteTest, TileZeroIsNotListedButMovesTheAxes) {
    set_sprite(0, 0, sprite_at(100, 50, 0, 0x0800));               // starts a block, continued
    set_sprite(0, 1, sprite_at(0, 0, 1, 0xC000 | 0x1000 | 0x45));  // next tile along X, same Y
    set_sprite(0, 2, sprite_at(150, 50, 2, 0x0400));               // keeps colour 0x45
    SpriteWords high_tile = sprite_at(100, 50, 0x0002);
    high_tile.w[5] = 1;  // tile bit 16
    set_sprite(0, 3, high_tile);
    set_sprite(0, 4, end_of_list(4));
    ASSERT_EQ(parse_sprite_list(), 3);
    EXPECT_EQ(sprite_list[0].x, (100 + 16) * 256);
    EXPECT_EQ(sprite_list[0].y, 50 * 256);
    EXPECT_EQ(sprite_list[0].colour, 0x45);
    EXPECT_EQ(sprite_list[0].group, 1);
    EXPECT_EQ(sprite_list[1].colour, 0x45);
    EXPECT_EQ(sprite_list[2].tile, 0x10002u);
    EXPECT_EQ(sprite_list[2].colour, 0);
}

TEST_F(SpriteTest, BlockTypesPlaceATwoByTwoBlock) {
    // X zoom 0x40 (low byte): step 192, so columns of tiles are 16 x 192 apart; Y zoom 0x80 (high
    // byte): step 128, rows 16 x 128 apart.
    set_sprite(0, 0, {{1, 0x8040, 200, 100, 0x0800, 0, 0, 0}});
    set_sprite(0, 1, {{2, 0, 0, 0, 0xC000 | 0x1000 | 0x0800, 0, 0, 0}});
    set_sprite(0, 2, {{3, 0, 0, 0, 0x8000 | 0x3000 | 0x0800, 0, 0, 0}});
    set_sprite(0, 3, {{4, 0, 0, 0, 0xC000 | 0x1000, 0, 0, 0}});
    set_sprite(0, 4, end_of_list(4));
    ASSERT_EQ(parse_sprite_list(), 4);
    const int32_t x = 200 * 256, y = 100 * 256, dx = 16 * 192, dy = 16 * 128;
    const int32_t expected[4][2] = {{x, y}, {x + dx, y}, {x, y + dy}, {x + dx, y + dy}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sprite_list[i].x, expected[i][0]) << i;
        EXPECT_EQ(sprite_list[i].y, expected[i][1]) << i;
        EXPECT_EQ(sprite_list[i].x_step, 192) << i;
        EXPECT_EQ(sprite_list[i].y_step, 128) << i;
    }
}

TEST_F(SpriteTest, ControlEntrySwitchesBankAndFlipForTheRestOfTheWalk) {
    SpriteWords control{};
    control.w[3] = 0x8000;
    control.w[5] = 0x2001;  // flip screen, bank 1 (and tile 0x10000, placed out of sight)
    set_sprite(0, 0, control);
    set_sprite(0, 1, sprite_at(100, 100, 7));
    set_sprite(1, 1, sprite_at(200, 100, 8, 0x0100));  // flip X
    set_sprite(1, 2, end_of_list(2));
    ASSERT_EQ(parse_sprite_list(), 1);
    EXPECT_EQ(sprite_list[0].tile, 8u);
    // Flipped: x = 0x20000 - 16 x step - x, y = 0x10000 - 16 x step - y; flips inverted.
    EXPECT_EQ(sprite_list[0].x, 0x20000 - 4096 - 200 * 256);
    EXPECT_EQ(sprite_list[0].y, 0x10000 - 4096 - 100 * 256);
    EXPECT_EQ(sprite_list[0].flip_x, 0);
    EXPECT_EQ(sprite_list[0].flip_y, 1);
    EXPECT_EQ(sprite_flip_screen, 1);
    EXPECT_EQ(sprite_bank, 1);
}

struct CullCase {
    int x, y, zoom;
    bool listed;
};

TEST_F(SpriteTest, SpritesWhollyOffScreenAreNotListed) {
    const CullCase cases[] = {
        {30, 100, 0, false},    {31, 100, 0, true},    {365, 100, 0, true}, {366, 100, 0, false},
        {100, 15, 0, false},    {100, 16, 0, true},    {100, 254, 0, true}, {100, 255, 0, false},
        {38, 100, 0x80, false}, {39, 100, 0x80, true},
    };
    for (const CullCase& c : cases) {
        SpriteWords words = sprite_at(c.x, c.y, 1);
        words.w[1] = uint16_t(c.zoom << 8 | c.zoom);
        set_sprite(0, 0, words);
        set_sprite(0, 1, end_of_list(1));
        EXPECT_EQ(parse_sprite_list(), c.listed ? 1 : 0) << c.x << ", " << c.y << " zoom " << c.zoom;
    }
}

TEST_F(SpriteTest, HalfZoomDrawsEverySecondColumnAndRow) {
    sprite_pixel_mask = 0x3F;  // keep value 16
    column_sprite_tile(1);
    list_one(100 * 256, 50 * 256, 1, 128);
    draw_sprite_list(false);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fb(100 + i, 50), 0x1000u + 2 * i + 1) << i;  // source columns 0, 2, ...
    EXPECT_EQ(fb(108, 50), 0u);

    // Half a pixel further right the odd source columns land instead.
    list_one(100 * 256 + 128, 50 * 256, 1, 128);
    draw_sprite_list(false);
    EXPECT_EQ(fb(100, 50), 0u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fb(101 + i, 50), 0x1000u + 2 * i + 2) << i;

    // Rows: Y starts at y + 255, so line 50 gets source row 0, then two source rows share a line
    // (the first written wins) down to row 15 alone on line 58.
    row_sprite_tile(2);
    list_one(100 * 256, 50 * 256, 2, 128);
    draw_sprite_list(false);
    const int expected_rows[] = {0, 1, 3, 5, 7, 9, 11, 13, 15};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fb(100, 50 + i), 0x1000u + expected_rows[i] + 1) << i;
    EXPECT_EQ(fb(100, 59), 0u);
}

TEST_F(SpriteTest, FlipsMirrorTheTile) {
    sprite_pixel_mask = 0x3F;  // keep value 16
    column_sprite_tile(1);
    row_sprite_tile(2);
    // Flip X at full size: column 100 + i shows source column 15 - i.
    sprite_list[0] = {1, 0, 1, 0, 0, 100 * 256, 50 * 256, 256, 256};
    sprite_count = 1;
    draw_sprite_list(false);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(fb(100 + i, 50), 0x1000u + 16 - i) << i;

    // Flip X at step 128: source columns 15, 13, ..., 1.
    sprite_list[0] = {1, 0, 1, 0, 0, 100 * 256, 50 * 256, 128, 128};
    draw_sprite_list(false);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(fb(100 + i, 50), 0x1000u + 16 - 2 * i) << i;

    // Flip Y: line 50 + r shows source row 15 - r.
    sprite_list[0] = {2, 0, 0, 1, 0, 100 * 256, 50 * 256, 256, 256};
    draw_sprite_list(false);
    for (int r = 0; r < 16; ++r) EXPECT_EQ(fb(100, 50 + r), 0x1000u + 16 - r) << r;
}

TEST_F(SpriteTest, FlippedFrameRoundsTheFirstRowDown) {
    solid_sprite_tile(1, 1);
    list_one(100 * 256, 50 * 256 + 1, 1, 256);
    draw_sprite_list(false);
    EXPECT_EQ(fb(100, 50), 0u);
    EXPECT_NE(fb(100, 51), 0u);
    EXPECT_NE(fb(100, 66), 0u);
    draw_sprite_list(true);
    EXPECT_NE(fb(100, 50), 0u);
    EXPECT_EQ(fb(100, 66), 0u);
}

TEST_F(SpriteTest, LaterEntryOwnsAPixelAndKeepLeavesTrails) {
    solid_sprite_tile(1, 1);
    solid_sprite_tile(2, 2);
    sprite_list[0] = {1, 0, 0, 0, 0, 100 * 256, 50 * 256, 256, 256};
    sprite_list[1] = {2, 0, 0, 0, 0, 108 * 256, 50 * 256, 256, 256};
    sprite_count = 2;
    draw_sprite_list(false);
    EXPECT_EQ(fb(107, 50), 0x1001u);
    EXPECT_EQ(fb(108, 50), 0x1002u);
    EXPECT_EQ(fb(123, 50), 0x1002u);

    // With keep set nothing is cleared and new sprites only fill empty pixels.
    sprite_keep_fb = 1;
    sprite_list[0] = {1, 0x10, 0, 0, 0, 120 * 256, 50 * 256, 256, 256};
    sprite_count = 1;
    draw_sprite_list(false);
    EXPECT_EQ(fb(100, 50), 0x1001u);
    EXPECT_EQ(fb(123, 50), 0x1002u);
    EXPECT_EQ(fb(124, 50), 0x1101u);

    sprite_keep_fb = 0;
    draw_sprite_list(false);
    EXPECT_EQ(fb(100, 50), 0u);
    EXPECT_EQ(fb(123, 50), 0x1101u);
}

TEST_F(SpriteTest, PixelMaskAndVisibleArea) {
    sprite_gfx[1 * 256 + 0] = 0x3F;
    sprite_gfx[1 * 256 + 1] = 0x10;
    sprite_pixel_mask = 0x2F;
    list_one(100 * 256, 50 * 256, 1, 256);
    draw_sprite_list(false);
    EXPECT_EQ(fb(100, 50), 0x102Fu);
    EXPECT_EQ(fb(101, 50), 0u);

    // Only columns 46-365 and lines 31-254 are written.
    solid_sprite_tile(2, 1);
    list_one(40 * 256, 25 * 256, 2, 256);
    draw_sprite_list(false);
    EXPECT_EQ(fb(45, 31), 0u);
    EXPECT_EQ(fb(46, 30), 0u);
    EXPECT_EQ(fb(46, 31), 0x1001u);
    list_one(360 * 256, 250 * 256, 2, 256);
    draw_sprite_list(false);
    EXPECT_EQ(fb(365, 254), 0x1001u);
    EXPECT_EQ(fb(366, 254), 0u);
    EXPECT_EQ(fb(365, 255), 0u);
}

TEST_F(SpriteTest, VideoResetRestoresPowerOnState) {
    sprite_fb[1000] = 0x1234;
    sprite_count = 7;
    sprite_flip_screen = sprite_bank = sprite_keep_fb = 1;
    sprite_pixel_depth = 3;
    sprite_pixel_mask = 0x3F;
    video_reset();
    EXPECT_EQ(sprite_fb[1000], 0);
    EXPECT_EQ(sprite_count, 0);
    EXPECT_EQ(sprite_flip_screen + sprite_bank + sprite_keep_fb + sprite_pixel_depth, 0);
    EXPECT_EQ(sprite_pixel_mask, 0x0F);
}

}  // namespace

namespace {

TEST_F(SpriteTest, MosaicAppliesToSpriteGroups) {
    // A sprite over picture columns 0-15; mosaic 16 on sprites: columns 0-13 show screen column 44
    // (never drawn), 14-29 show column 60, inside the sprite.
    vscene::identity_palette();
    vscene::fill_line_item(2, 1, SOLID_WEIGHTS);
    vscene::fill_line_item(3, 2, 0x0200);
    vscene::fill_line_item(3, 3, 0x0001);
    vscene::fill_line_item(2, 0, 0x0003);
    vscene::fill_line_item(2, 2, 0x0100);
    solid_sprite_tile(1, 5);
    set_sprite(0, 0, sprite_at(46, 31, 1));
    set_sprite(0, 1, end_of_list(1));
    for (int frame = 0; frame < 3; ++frame) render();
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(13, 0), 0u);
    EXPECT_EQ(pixel(14, 0), 0x1005u);
    EXPECT_EQ(pixel(29, 0), 0x1005u);
    EXPECT_EQ(pixel(30, 0), 0u);
}

}  // namespace
