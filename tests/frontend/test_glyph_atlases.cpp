// Glyph atlases: made only for sizes that are drawn, bounded in memory whatever sizes the window
// asks for, capped in size, and harmless when the renderer cannot make their texture.
#include <gtest/gtest.h>

#include "test_screen.h"

namespace {

const SDL_Color WHITE = qv::rgb(0xFFFFFF);

TEST(GlyphAtlases, MeasuringAndFittingRasteriseOnlyTheSizeDrawn) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    g.measure(0, 30, "Measured, never drawn");
    g.wrap_text(1, 30, "Wrapped text is measured word by word", 100);
    EXPECT_TRUE(g.fonts.empty());
    // Shrinking from 40 px to 8 px measures every size on the way but draws only one.
    g.text_fit(1, 40, 10, 10, 60, "A caption much too long for its box", WHITE);
    ASSERT_EQ(g.fonts.size(), 1u);
    EXPECT_EQ(g.fonts.begin()->first, std::make_pair(1, 8));
}

// Every window size gives another UI scale and so other pixel sizes; the atlases of sizes no longer
// drawn are dropped, and a dropped size is made again when it is needed.
TEST(GlyphAtlases, MemoryStaysWithinTheBudgetAcrossManySizes) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    for (int px = 6; px <= 300; px += 3)
        for (int face : {0, 1}) {
            g.text(face, px, 0, 0, "Mg", WHITE);
            EXPECT_LE(g.atlas_bytes(), qv::Gfx::ATLAS_BUDGET_BYTES) << px;
        }
    size_t held = 0;
    for (const auto& [key, atlas] : g.fonts) held += atlas->bytes;
    EXPECT_EQ(held, g.atlas_bytes());
    EXPECT_FALSE(g.fonts.count({0, 9}));  // long since dropped

    screen.clear(0);
    g.text(0, 9, 20, 20, "H", WHITE);
    EXPECT_GT(screen.ink(0, SDL_Rect{0, 0, 640, 200}).w, 0);
}

TEST(GlyphAtlases, RecentlyUsedAtlasesStayWhileOthersGo) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    g.text(1, 24, 0, 0, "kept", WHITE);
    qv::FontAtlas* kept = &g.font(1, 24);
    for (int px = 40; px <= 300; px += 2) {
        g.text(0, px, 0, 0, "x", WHITE);
        g.text(1, 24, 0, 0, "kept", WHITE);  // drawn every "frame"
    }
    ASSERT_TRUE(g.fonts.count({1, 24}));
    EXPECT_EQ(g.fonts.at({1, 24}).get(), kept);
}

TEST(GlyphAtlases, HugeTextIsDrawnFromTheLargestAtlasScaledUp) {
    TestScreen screen(1600, 600);
    qv::Gfx& g = screen.gfx;
    EXPECT_EQ(g.font(0, 5000).px, qv::Gfx::MAX_ATLAS_PX);
    EXPECT_LE(g.font(1, 5000).bytes, size_t(16) << 20);

    const double width = g.text(0, 400, 50, 50, "HI", WHITE);
    EXPECT_DOUBLE_EQ(width, g.measure(0, 400, "HI"));
    const SDL_Rect ink = screen.ink(0, SDL_Rect{0, 0, 1600, 600});
    EXPECT_NEAR(ink.x, 50, 2);
    EXPECT_NEAR(ink.x + ink.w, 50 + width - 400 / 8, 4);  // the pixel font leaves one unit in eight free
    EXPECT_GT(ink.h, 300);
}

TEST(GlyphAtlases, AFailedTextureDrawsNothingAndKeepsMeasuring) {
    // Without a renderer no texture can be made.
    qv::Gfx g;
    ASSERT_TRUE(g.init(nullptr));
    const double measured = g.measure(1, 24, "Quick save");
    EXPECT_GT(measured, 0);
    EXPECT_DOUBLE_EQ(g.text(1, 24, 10, 10, "Quick save", WHITE, 1), measured);
    EXPECT_EQ(g.font(1, 24).texture, nullptr);
    EXPECT_EQ(g.atlas_bytes(), 0u);
    g.text_fit(0, 24, 10, 10, 20, "Quick save", WHITE);
}

}  // namespace
