// The CRT passes read back from the software renderer: the phosphor masks' patterns, the scanlines'
// profile and direction, the glow, curvature with edge darkening, and the thresholds that switch
// each pass off.
#include <gtest/gtest.h>

#include <vector>

#include "presenter/crt_presets.h"
#include "presenter/presenter.h"
#include "test_screen.h"

namespace {

struct CrtTest : ::testing::Test {
    CrtTest() : screen(900, 330) {
        p.set_renderer(screen.renderer);
        p.crt = true;
        p.scanlines = 0;
        p.glow = 0;
        p.curvature = 0;
        p.mask = "none";
    }
    // A uniform frame of 320 x 224 (the game's size) in one colour.
    void upload(uint32_t colour, int rotation = 0) {
        pixels.assign(320 * 224, colour);
        p.upload_frame(qv::VideoFrame{pixels.data(), 320, 224, 1280, 4.0 / 3.0}, rotation);
    }
    TestScreen screen;
    qv::Presenter p;
    std::vector<uint32_t> pixels;
};

TEST_F(CrtTest, ApertureMaskRunsInRedGreenBlueColumns) {
    upload(0xFFFFFF);
    p.mask = "aperture";
    p.mask_strength = 1.0;  // low channels 0, then 28 added back
    p.draw(screen.gfx, SDL_Rect{0, 0, 300, 224}, 1.0);
    for (int x = 30; x < 36; ++x)
        for (int y : {10, 11, 100}) {
            const uint32_t c = screen.pixel(x, y);
            const int on = x % 3 == 0 ? red(c) : x % 3 == 1 ? green(c) : blue(c);
            EXPECT_GT(on, 240) << x << "," << y;
            EXPECT_NEAR(red(c) + green(c) + blue(c) - on, 2 * 28, 8) << x << "," << y;
        }
}

TEST_F(CrtTest, ShadowMaskShiftsItsTriadsAndDimsOddRows) {
    upload(0xFFFFFF);
    p.mask = "shadow";
    p.mask_strength = 0.35;  // low = 165, 9 added back
    p.draw(screen.gfx, SDL_Rect{0, 0, 300, 224}, 1.0);
    // Row 0, column 0: red phase. Row 1 is the same phase at nine tenths. Rows 2 and 3 are shifted
    // by two columns, so column 1 is red there.
    const uint32_t even = screen.pixel(30, 0), odd = screen.pixel(30, 1), shifted = screen.pixel(31, 2);
    EXPECT_EQ(red(even), 255);
    EXPECT_NEAR(green(even), 174, 3);
    EXPECT_NEAR(red(odd), 238, 3);
    EXPECT_NEAR(green(odd), 157, 3);
    EXPECT_EQ(red(shifted), 255);
    EXPECT_NEAR(blue(shifted), 174, 3);
}

TEST_F(CrtTest, ScanlinesFollowTheGameLinesAcrossATurnedPicture) {
    upload(0xFFFFFF, 90);  // turned: the game's 224 lines run down the screen as columns
    p.scanlines = 1.0;
    p.draw(screen.gfx, SDL_Rect{0, 0, 896, 320}, 1.0);  // four screen columns per game line
    const int expected[4] = {37, 217, 217, 37};
    for (int x = 400; x < 408; ++x) {
        EXPECT_NEAR(red(screen.pixel(x, 50)), expected[x % 4], 3) << x;
        EXPECT_EQ(screen.pixel(x, 50), screen.pixel(x, 260)) << x;  // constant along a column
    }
}

TEST_F(CrtTest, PassesAtTheirThresholdsAreOff) {
    upload(0x808080);
    p.glow = 0.01;
    p.scanlines = 0.01;
    p.mask = "aperture";
    p.mask_strength = 0.01;
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_EQ(p.glow_texture, nullptr);
    EXPECT_EQ(p.scanline_texture, nullptr);
    EXPECT_EQ(p.mask_texture, nullptr);
    EXPECT_EQ(screen.pixel(100, 100), 0x808080u);
    p.glow = 0.02;
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_NE(p.glow_texture, nullptr);
}

TEST_F(CrtTest, GlowSpreadsLightAroundBrightAreas) {
    pixels.assign(320 * 224, 0);
    for (int y = 100; y < 124; ++y)
        for (int x = 150; x < 170; ++x) pixels[y * 320 + x] = 0xFFFFFF;
    p.upload_frame(qv::VideoFrame{pixels.data(), 320, 224, 1280, 4.0 / 3.0}, 0);
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_EQ(screen.pixel(147, 112), 0u);
    p.glow = 1.0;
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_GT(red(screen.pixel(147, 112)), 5);
    EXPECT_EQ(screen.pixel(20, 20), 0u);
}

TEST_F(CrtTest, CurvaturePullsTheCornersInAndDarkensTheEdges) {
    upload(0xFFFFFF);
    const SDL_Rect dest{100, 20, 400, 300};
    p.draw(screen.gfx, dest, 1.0);
    // Flat: the picture fills its rectangle exactly, undarkened.
    EXPECT_EQ(screen.pixel(100, 20), 0xFFFFFFu);
    EXPECT_EQ(screen.pixel(498, 318), 0xFFFFFFu);  // (the software rasteriser leaves the last row and column)
    EXPECT_EQ(screen.pixel(99, 20), 0u);
    EXPECT_EQ(screen.pixel(300, 170), 0xFFFFFFu);

    screen.clear(0);
    p.curvature = 1.0;
    p.draw(screen.gfx, dest, 1.0);
    EXPECT_EQ(screen.pixel(101, 21), 0u);         // the corner is pulled inwards
    EXPECT_GE(red(screen.pixel(300, 170)), 253);  // the middle is untouched
    EXPECT_LT(red(screen.pixel(300, 22)), 200);   // the top edge is darkened
    EXPECT_GT(red(screen.pixel(300, 22)), 120);
}

// 300 rows over 24 mesh rows put the cell edges between pixels: the picture must still have no seams.
TEST_F(CrtTest, TheMeshLeavesNoSeams) {
    upload(0xFFFFFF);
    for (double curvature : {0.0, 0.6}) {
        p.curvature = curvature;
        screen.clear(0);
        p.draw(screen.gfx, SDL_Rect{100, 20, 410, 300}, 1.0);
        int dark = 0;
        for (int y = 60; y < 280; ++y) dark += red(screen.pixel(305, y)) < 200;
        for (int x = 160; x < 450; ++x) dark += red(screen.pixel(x, 170)) < 200;
        EXPECT_EQ(dark, 0) << curvature;
    }
}

TEST_F(CrtTest, PresetsSetTheirValuesInOneStep) {
    const auto& presets = qv::crt_presets();
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].name, "Clean Arcade Monitor");
    EXPECT_EQ(presets[1].name, "Consumer TV");
    EXPECT_EQ(presets[2].name, "PVM");
    p.crt = false;
    p.curvature = 0.6;
    p.mask_strength = 0.8;
    qv::apply_crt_preset(p, presets[0]);
    EXPECT_TRUE(p.crt);
    EXPECT_EQ(p.scanlines, 0.35);
    EXPECT_EQ(p.curvature, 0.0);
    EXPECT_EQ(p.mask, "none");
    EXPECT_EQ(p.mask_strength, 0.8);  // left as it was
    EXPECT_EQ(p.glow, 0.15);
    qv::apply_crt_preset(p, presets[1]);
    EXPECT_EQ(p.scanlines, 0.5);
    EXPECT_EQ(p.curvature, 0.6);
    EXPECT_EQ(p.mask, "shadow");
    EXPECT_EQ(p.mask_strength, 0.35);
    EXPECT_EQ(p.glow, 0.35);
    qv::apply_crt_preset(p, presets[2]);
    EXPECT_EQ(p.scanlines, 0.7);
    EXPECT_EQ(p.curvature, 0.15);
    EXPECT_EQ(p.mask, "aperture");
    EXPECT_EQ(p.mask_strength, 0.3);
    EXPECT_EQ(p.glow, 0.1);
}

TEST_F(CrtTest, OpacityFadesTheCrtPicture) {
    upload(0xFFFFFF);
    screen.clear(0);
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 0.5);
    EXPECT_NEAR(red(screen.pixel(160, 112)), 127, 3);
}

TEST_F(CrtTest, TheScreenTargetIsRestoredAfterThePasses) {
    upload(0xFFFFFF);
    p.scanlines = 0.5;
    p.glow = 0.5;
    p.mask = "aperture";
    p.draw(screen.gfx, SDL_Rect{0, 0, 320, 224}, 1.0);
    EXPECT_EQ(SDL_GetRenderTarget(screen.renderer), nullptr);
    // Drawing into a caller's own target comes back to that target.
    SDL_Texture* own =
        SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
    SDL_SetRenderTarget(screen.renderer, own);
    p.draw(screen.gfx, SDL_Rect{0, 0, 64, 64}, 1.0);
    EXPECT_EQ(SDL_GetRenderTarget(screen.renderer), own);
    SDL_SetRenderTarget(screen.renderer, nullptr);
}

}  // namespace
