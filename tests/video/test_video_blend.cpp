// Background, blending of the two colour candidates, layer priority and clip planes.
#include <cctype>
#include <string>

#include "video/clip_spans.h"
#include "video_fixture.h"

namespace {

using vscene::fill_line_item;
using vscene::set_palette;

TEST_F(VideoTest, NothingEnabledShowsPaletteEntryZero) {
    set_palette(0, 0x123456);
    set_palette(17, 0xFFFFFF);
    vscene::fill_gfx_tile(tile_gfx, 1, 1);
    vscene::fill_playfield(0, 1, 1);  // a full map, but no line enables the playfield
    render();
    EXPECT_EQ(count_pixels_not(0x123456), 0);
}

TEST_F(VideoTest, BackgroundShowsAtWeightEight) {
    fill_line_item(2, 3, 0x2005);  // palette index 5: bits above 0x1FFF are dropped
    set_palette(5, 0xAB102030);    // the top byte of a palette entry is ignored
    render();
    EXPECT_EQ(count_pixels_not(0x102030), 0);
}

// Playfield 0 covers the screen in colour 18 (0x80C040) over background colour 3 (0x902010).
struct BlendCase {
    int mode;
    bool blend_select;
    uint16_t weights;
    uint32_t expected;
};

class BlendTest : public VideoTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, MixesTopAndBottom) {
    const BlendCase& c = GetParam();
    vscene::fill_gfx_tile(tile_gfx, 1, 2);
    vscene::fill_playfield(0, uint16_t(1 | (c.blend_select ? 0x200 : 0)), 1);
    set_palette(18, 0x80C040);
    set_palette(3, 0x902010);
    fill_line_item(2, 3, 3);
    fill_line_item(2, 1, c.weights);
    enable_playfield(0, 1, c.mode);
    render();
    EXPECT_EQ(pixel(0, 0), c.expected);
    EXPECT_EQ(count_pixels_not(c.expected), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Video, BlendTest,
    ::testing::Values(
        // Modes 1 and 2 add the top at its weight to the background at 8, each channel at most 255.
        BlendCase{1, false, 0x0000, 0xFFE050}, BlendCase{2, false, 0x0000, 0xFFE050},
        // Mode 1 weighs with weight 2 (select 0) or 3 (select 1), mode 2 with weight 0 or 1; nibble
        // 0xB is weight 4.
        BlendCase{1, false, 0x0B00, 0xD08030}, BlendCase{2, false, 0x000B, 0xD08030},
        BlendCase{1, true, 0xB000, 0xD08030}, BlendCase{2, true, 0x00B0, 0xD08030},
        BlendCase{1, true, 0x0B00, 0xFFE050},
        // A translucent top of weight 0 (nibble 0xF) is not drawn.
        BlendCase{1, false, 0x0F00, 0x902010},
        // Opaque: the layer is both candidates, weighted 2 and 0 (or 3 and 1); at 8 + 8 it doubles.
        BlendCase{0, false, 0x0B0B, 0x80C040}, BlendCase{0, false, 0x0000, 0xFFFF80},
        BlendCase{0, false, 0x0F0F, 0x902010}, BlendCase{0, true, 0x0F0F, 0xFFFF80},
        // An opaque layer whose top weight is 0 still shows through its bottom weight.
        BlendCase{0, false, 0x0F00, 0x80C040},
        // Mode 3 turns a playfield off.
        BlendCase{3, false, 0x0B0B, 0x902010}),
    [](const ::testing::TestParamInfo<BlendCase>& info) {
        const BlendCase& c = info.param;
        return "mode" + std::to_string(c.mode) + "_select" + std::to_string(c.blend_select) + "_weights" +
               hex4(c.weights);
    });

// Playfield 0 (colour 17, 0x100000) above playfield 1 (colour 33, 0x000200; with colour offset 1,
// colour 49, 0x000040) over background 0x000003, every weight 8 unless the case gives weights.
struct LayeringCase {
    int priority0, mode0, priority1, mode1;
    uint32_t expected;
    uint16_t weights = 0x0000;
    uint16_t colour_offset1 = 0;  // section 5 word of playfield 1
};

class LayeringTest : public VideoTest, public ::testing::WithParamInterface<LayeringCase> {};

TEST_P(LayeringTest, SecondLayerLandsOnTheBottom) {
    const LayeringCase& c = GetParam();
    vscene::fill_gfx_tile(tile_gfx, 1, 1);
    vscene::fill_playfield(0, 1, 1);
    vscene::fill_playfield(1, 2, 1);
    set_palette(0, 0x202020);
    set_palette(17, 0x100000);
    set_palette(33, 0x000200);
    set_palette(49, 0x000040);
    set_palette(3, 0x000003);
    fill_line_item(2, 3, 3);
    fill_line_item(2, 1, c.weights);
    fill_line_item(5, 1, c.colour_offset1);
    enable_playfield(0, c.priority0, c.mode0);
    enable_playfield(1, c.priority1, c.mode1);
    render();
    EXPECT_EQ(pixel(100, 100), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Video, LayeringTest,
    ::testing::Values(
        // A layer never lands where the top has its blend mode.
        LayeringCase{5, 1, 3, 1, 0x100003},
        // Otherwise a lower translucent or opaque layer replaces the background as the bottom.
        LayeringCase{5, 1, 3, 2, 0x100200}, LayeringCase{5, 2, 3, 0, 0x100200},
        // Weight 0 is 4 (nibble 0xB), weight 2 is 8. Under a mode-1 top the second layer takes
        // weight 0 (0x02 x 4 / 8 = 0x01); under any other top weight 2, while a mode-2 top takes
        // weight 0 itself (0x10 x 4 / 8 = 0x08).
        LayeringCase{5, 1, 3, 0, 0x100100, 0x000B}, LayeringCase{5, 2, 3, 0, 0x080200, 0x000B},
        // The second layer adds its colour offset too.
        LayeringCase{5, 1, 3, 0, 0x100040, 0x0000, 1},
        // Below an opaque top (which is also the bottom) nothing of lower priority lands.
        LayeringCase{5, 0, 3, 1, 0x200000},
        // The higher priority is on top, whatever the start order.
        LayeringCase{3, 0, 5, 0, 0x000400},
        // At the recorded second priority a layer writes colour 0 (0x202020) into the bottom.
        LayeringCase{5, 0, 5, 1, 0x302020},
        // Priority 0 never takes the top: alone it writes colour 0 into the bottom.
        LayeringCase{0, 0, 0, 3, 0x202020}),
    [](const ::testing::TestParamInfo<LayeringCase>& info) {
        const LayeringCase& c = info.param;
        std::string name = "pf0_priority" + std::to_string(c.priority0) + "_mode" + std::to_string(c.mode0) +
                           "_pf1_priority" + std::to_string(c.priority1) + "_mode" + std::to_string(c.mode1);
        if (c.weights) name += "_weights" + hex4(c.weights);
        if (c.colour_offset1) name += "_offset" + std::to_string(c.colour_offset1);
        return name;
    });

TEST_F(VideoTest, EqualPrioritiesKeepTheStartOrder) {
    // Playfield 0 comes before playfield 1 in the start order, so it takes the top.
    vscene::fill_gfx_tile(tile_gfx, 1, 1);
    vscene::fill_playfield(0, 1, 1);
    vscene::fill_playfield(1, 2, 1);
    set_palette(17, 0x100000);
    set_palette(33, 0x000200);
    fill_line_item(2, 1, SOLID_WEIGHTS);
    enable_playfield(0, 4);
    enable_playfield(1, 4);
    render();
    EXPECT_EQ(pixel(0, 0), 0x100000u);
    enable_playfield(1, 6);
    render();
    EXPECT_EQ(pixel(0, 0), 0x000200u);
}

// A full-screen opaque white playfield 0 over black, cut by clip planes. Columns are screen columns
// (picture column + 46); a plane's visible columns are left - 1 up to, not including, right - 2.
struct ClipCase {
    const char* name;
    uint16_t clip_bits;  // control bits 4-12
    ClipPlane planes[4];
    Span visible[3];  // screen column ranges drawn, {0, 0} unused
};

class ClipTest : public VideoTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, DrawsOnlyInsideTheSpans) {
    const ClipCase& c = GetParam();
    vscene::fill_gfx_tile(tile_gfx, 1, 1);
    vscene::fill_playfield(0, 1, 1);
    set_palette(17, 0xFFFFFF);
    fill_line_item(2, 1, SOLID_WEIGHTS);
    enable_playfield(0, 1, 0, c.clip_bits);
    for (int line = 0; line < 256; ++line) vscene::set_clip_planes(line, c.planes);
    render();
    for (int x = 0; x < FRAME_WIDTH; ++x) {
        const int column = x + 46;
        bool visible = false;
        for (const Span& s : c.visible) visible = visible || (column >= s.lo && column < s.hi);
        ASSERT_EQ(pixel(x, 50), visible ? 0xFFFFFFu : 0u) << c.name << ", screen column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Video, ClipTest,
    ::testing::Values(
        ClipCase{"inside", 0x0110, {{100, 150}, {}, {}, {}}, {{99, 148}}},
        ClipCase{"outside", 0x0100, {{100, 150}, {}, {}, {}}, {{46, 99}, {148, 366}}},
        ClipCase{"reversed sense is outside", 0x1110, {{100, 150}, {}, {}, {}}, {{46, 99}, {148, 366}}},
        ClipCase{"reversed no sense is inside", 0x1100, {{100, 150}, {}, {}, {}}, {{99, 148}}},
        ClipCase{"all-zero plane inside", 0x0220, {}, {}},
        ClipCase{"all-zero plane outside", 0x0200, {}, {{46, 366}}},
        ClipCase{"two outside planes",
                 0x0500,
                 {{100, 150}, {}, {200, 250}, {}},
                 {{46, 99}, {148, 199}, {248, 366}}},
        ClipCase{"inside planes intersect", 0x0330, {{100, 150}, {120, 200}, {}, {}}, {{119, 148}}},
        ClipCase{"ninth edge bit", 0x0880, {{}, {}, {}, {260, 300}}, {{259, 298}}},
        ClipCase{"ninth bit of a right edge", 0x0220, {{}, {200, 300}, {}, {}}, {{199, 298}}},
        ClipCase{"ninth bit of plane 2", 0x0440, {{}, {}, {100, 280}, {}}, {{99, 278}}},
        ClipCase{"disabled plane", 0x0010, {{100, 150}, {}, {}, {}}, {{46, 366}}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace

namespace {

// Blend selects of whole layers: text from section 2 item 0 bit 9, sprite group k from section 3
// item 2 bit 12 + k. Weights 0, 8, 4, 8: an opaque layer shows at half strength with select 0 and
// doubled with select 1.
class LayerBlendSelectTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        vscene::fill_line_item(2, 1, 0x0B0F);
        vscene::set_palette(3 * 16 + 1, 0x404040);
        vscene::set_palette(0x1000 | 0xC3 << 4 | 1, 0x404040);
    }
};

TEST_F(LayerBlendSelectTest, TextLayer) {
    vscene::fill_line_item(3, 1, vscene::layer_control(1, 0));
    vscene::set_char_row(1, 0, 0x11111111);
    vscene::set_text_cell(0, 0, 3 << 9 | 1);
    video_regs[VREG_PIVOT_XSCROLL] = 41;
    video_regs[VREG_PIVOT_YSCROLL] = 31;
    render();
    EXPECT_EQ(pixel(0, 0), 0x202020u);
    vscene::fill_line_item(2, 0, 0x0200);
    render();
    EXPECT_EQ(pixel(0, 0), 0x808080u);
}

TEST_F(VideoTest, SpriteGroupsTakeTheirClipBitsFromSectionThree) {
    // A sprite over screen columns 46-61; bits 0-8 of section 3 item 2 are control bits 4-12: plane 0
    // enabled and used inside, so only screen columns 49-57 (picture 3-11) show it.
    vscene::identity_palette();
    fill_line_item(2, 1, SOLID_WEIGHTS);
    vscene::fill_gfx_tile(sprite_gfx, 1, 5);
    vscene::set_sprite(0, 0, {{1, 0, 46, 31, 0, 0, 0, 0}});
    vscene::set_sprite(0, 1, {{0, 0, 0, 0, 0, 0, 0x8001, 0}});
    fill_line_item(2, 0, 0x0003);  // group 0 opaque
    fill_line_item(3, 3, 0x0001);
    fill_line_item(3, 2, 0x0211);
    const ClipPlane planes[4] = {{50, 60}, {}, {}, {}};
    for (int line = 0; line < 256; ++line) vscene::set_clip_planes(line, planes);
    for (int frame = 0; frame < 3; ++frame) render();
    EXPECT_EQ(pixel(2, 0), 0u);
    EXPECT_EQ(pixel(3, 0), 0x1005u);
    EXPECT_EQ(pixel(11, 0), 0x1005u);
    EXPECT_EQ(pixel(12, 0), 0u);
}

TEST_F(LayerBlendSelectTest, SpriteGroupThree) {
    vscene::fill_gfx_tile(sprite_gfx, 1, 1);
    vscene::set_sprite(0, 0, {{1, 0, 46, 31, 0xC3, 0, 0, 0}});  // group 3, colour 0xC3
    vscene::set_sprite(0, 1, {{0, 0, 0, 0, 0, 0, 0x8001, 0}});  // the end of the list
    vscene::fill_line_item(2, 0, 3 << 6);                       // group 3 opaque
    vscene::fill_line_item(3, 3, 1 << 12);                      // group 3 priority 1
    vscene::fill_line_item(3, 2, 0x0200);
    for (int frame = 0; frame < 3; ++frame) render();
    EXPECT_EQ(pixel(0, 0), 0x202020u);
    vscene::fill_line_item(3, 2, 0x0200 | 0x8000);
    render();
    EXPECT_EQ(pixel(0, 0), 0x808080u);
}

}  // namespace
