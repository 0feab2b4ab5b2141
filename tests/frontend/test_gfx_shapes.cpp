// Shapes read back from the software renderer: where they fill and where they leave the background.
#include <gtest/gtest.h>

#include "test_screen.h"

namespace {

const SDL_Color RED = qv::rgb(0xFF0000);

TEST(GfxShapes, RectanglesAndOutlines) {
    TestScreen screen(200, 200);
    qv::Gfx& g = screen.gfx;
    g.fill_rect(10, 10, 20, 10, RED);
    EXPECT_EQ(screen.pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(screen.pixel(29, 19), 0xFF0000u);
    EXPECT_EQ(screen.pixel(30, 10), 0u);
    g.fill_rect(10, 40, 20, 10, qv::rgb(0xFFFFFF, 128));
    EXPECT_NEAR(red(screen.pixel(15, 45)), 128, 2);

    g.stroke_rect(50, 50, 40, 30, RED, 3);
    EXPECT_EQ(screen.pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(screen.pixel(52, 65), 0xFF0000u);
    EXPECT_EQ(screen.pixel(87, 65), 0xFF0000u);
    EXPECT_EQ(screen.pixel(70, 77), 0xFF0000u);
    EXPECT_EQ(screen.pixel(53, 53), 0u);
    EXPECT_EQ(screen.pixel(86, 76), 0u);
}

TEST(GfxShapes, GradientsRunBetweenTheirEdgeColours) {
    TestScreen screen(200, 200);
    qv::Gfx& g = screen.gfx;
    g.gradient_v(0, 0, 100, 100, qv::rgb(0xFF0000), qv::rgb(0x0000FF));
    EXPECT_GT(red(screen.pixel(50, 1)), 240);
    EXPECT_GT(blue(screen.pixel(50, 98)), 240);
    EXPECT_NEAR(red(screen.pixel(50, 50)), 128, 8);
    g.gradient_h(100, 100, 100, 100, qv::rgb(0x00FF00), qv::rgb(0x00FF00, 0));
    EXPECT_GT(green(screen.pixel(101, 150)), 240);
    EXPECT_LT(green(screen.pixel(198, 150)), 16);
}

TEST(GfxShapes, RoundedRectanglesCutTheirCorners) {
    TestScreen screen(300, 200);
    qv::Gfx& g = screen.gfx;
    struct Case {
        double x, w, h, radius;
        bool corner_filled;
    };
    // Radius 0, or a side under 2, gives a plain rectangle; a radius over half the short side is cut
    // to it (a pill).
    for (const Case& c : {Case{10, 40, 30, 0, true}, Case{60, 1.5, 30, 10, true}, Case{80, 40, 30, 10, false},
                          Case{140, 80, 20, 50, false}}) {
        g.round_rect(c.x, 20, c.w, c.h, c.radius, RED);
        EXPECT_EQ(screen.pixel(int(c.x), 20) == 0xFF0000u, c.corner_filled) << c.x;
        EXPECT_EQ(screen.pixel(int(c.x + c.w / 2), int(20 + c.h / 2)), 0xFF0000u) << c.x;
    }
    // The pill's ends are half circles: its top edge is full only between them.
    EXPECT_EQ(screen.pixel(141, 21), 0u);
    EXPECT_EQ(screen.pixel(180, 21), 0xFF0000u);
}

TEST(GfxShapes, CirclesAndShadows) {
    TestScreen screen(1100, 720);  // UI scale 1
    qv::Gfx& g = screen.gfx;
    g.circle(50, 50, 20, RED);
    EXPECT_EQ(screen.pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(screen.pixel(50, 32), 0xFF0000u);
    EXPECT_EQ(screen.pixel(33, 33), 0u);  // outside the rim on the diagonal
    EXPECT_EQ(screen.pixel(50, 72), 0u);

    // Three layers around the box, faintest outside.
    g.shadow(150, 80, 100, 40, qv::rgb(0xFFFFFF), 1.0);
    const int outer = red(screen.pixel(200, 72)), inner = red(screen.pixel(200, 79));
    EXPECT_GT(outer, 0);
    EXPECT_GT(inner, outer);
    EXPECT_EQ(screen.pixel(200, 70), 0u);
}

}  // namespace
