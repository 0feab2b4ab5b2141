// Text on the real software renderer: sizes, character mapping, alignment, measuring against the
// ink actually drawn, wrapping and fitting.
#include <gtest/gtest.h>

#include "test_screen.h"

namespace {

const SDL_Color WHITE = qv::rgb(0xFFFFFF);
const SDL_Rect ALL{0, 0, 640, 200};

TEST(GfxText, ColoursTakeAlphaAsATruncatedFraction) {
    EXPECT_EQ(qv::with_alpha(qv::rgb(0x123456), 0.9).a, 229);
    EXPECT_EQ(qv::with_alpha(qv::rgb(0x123456), 1.7).a, 255);
    EXPECT_EQ(qv::with_alpha(qv::rgb(0x123456), -0.2).a, 0);
    const SDL_Color c = qv::rgb(0x123456, 7);
    EXPECT_EQ(c.r, 0x12);
    EXPECT_EQ(c.g, 0x34);
    EXPECT_EQ(c.b, 0x56);
    EXPECT_EQ(c.a, 7);
}

TEST(GfxText, UiScaleFollowsTheOutputSize) {
    struct Case {
        int w, h;
        double scale;
    };
    for (const Case& c : {Case{550, 400, 0.5}, Case{1100, 720, 1.0}, Case{2200, 1440, 2.0},
                          Case{1280, 800, 800 / 720.0}, Case{300, 200, 0.5}}) {
        TestScreen screen(c.w, c.h);
        EXPECT_EQ(screen.gfx.w, c.w);
        EXPECT_EQ(screen.gfx.h, c.h);
        EXPECT_DOUBLE_EQ(screen.gfx.scale, c.scale) << c.w << " x " << c.h;
    }
}

TEST(GfxText, PixelSizesRoundToWholeAtlasesOfAtLeastSix) {
    TestScreen screen(640, 200);
    struct Case {
        double px;
        int atlas;
    };
    for (const Case& c :
         {Case{2.0, 6}, Case{5.6, 6}, Case{6.4, 6}, Case{6.5, 7}, Case{21.49, 21}, Case{21.5, 22}}) {
        screen.gfx.fonts.clear();
        screen.gfx.text(1, c.px, 10, 10, "Ag", WHITE);
        ASSERT_EQ(screen.gfx.fonts.size(), 1u) << c.px;
        EXPECT_EQ(screen.gfx.fonts.begin()->first.second, c.atlas) << c.px;
    }
}

TEST(GfxText, UnprintableBytesMeasureAndDrawAsQuestionMarks) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    for (int face : {0, 1}) {
        const double q = g.measure(face, 20, "a?b");
        EXPECT_DOUBLE_EQ(g.measure(face, 20, "a\tb"), q);
        EXPECT_DOUBLE_EQ(g.measure(face, 20, "a\nb"), q);
        EXPECT_DOUBLE_EQ(g.measure(face, 20,
                                   "a\xC3"
                                   "b"),
                         q);
    }
    g.text(0, 16, 20, 20, "?", WHITE);
    const SDL_Rect question = screen.ink(0, ALL);
    screen.clear(0);
    g.text(0, 16, 20, 20, "\x7F", WHITE);
    const SDL_Rect control = screen.ink(0, ALL);
    EXPECT_GT(question.w, 0);
    EXPECT_EQ(control.x, question.x);
    EXPECT_EQ(control.w, question.w);
    EXPECT_EQ(control.h, question.h);
}

TEST(GfxText, EmptyTextMeasuresZeroAndDrawsNothing) {
    TestScreen screen(640, 200);
    EXPECT_EQ(screen.gfx.measure(1, 20, ""), 0.0);
    EXPECT_EQ(screen.gfx.text(1, 20, 10, 10, "", WHITE, 0, 3), 0.0);
    EXPECT_EQ(screen.ink(0, ALL).w, 0);
    EXPECT_TRUE(screen.gfx.fonts.empty());
}

TEST(GfxText, SpacingIsAddedBetweenCharactersOnly) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    EXPECT_NEAR(g.measure(1, 20, "ABCD", 2), g.measure(1, 20, "ABCD") + 3 * 2, 1e-9);
    EXPECT_NEAR(g.measure(1, 20, "A", 5), g.measure(1, 20, "A"), 1e-9);
}

// The ink of a string's last character lands where the measured width of what precedes it says:
// the advances drawn are the advances measured, for both faces and with letter spacing.
TEST(GfxText, TextIsDrawnWhereItIsMeasured) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    struct Case {
        int face;
        double px, spacing;
    };
    for (const Case& c : {Case{0, 16, 0}, Case{0, 22, 2}, Case{1, 26, 0}, Case{1, 21, 1.5}}) {
        screen.clear(0);
        g.text(c.face, c.px, 400, 40, "H", WHITE);
        const SDL_Rect alone = screen.ink(0, ALL);
        const std::string prefix = "Wide menu row, 0.45 ";
        const double before = g.measure(c.face, c.px, prefix, c.spacing) + c.spacing;
        screen.clear(0);
        g.text(c.face, c.px, 400 - before, 40, prefix + "H", WHITE, 0, c.spacing);
        const SDL_Rect last = screen.ink(0, SDL_Rect{395, 0, 245, 200});
        EXPECT_NEAR(last.x, alone.x, 1) << "face " << c.face << " px " << c.px;
        EXPECT_NEAR(last.x + last.w, alone.x + alone.w, 1) << "face " << c.face << " px " << c.px;
    }
}

TEST(GfxText, AlignmentAnchorsTheMeasuredWidth) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    const std::string text = "SELECT";
    const double w = g.measure(0, 16, text, 2);
    EXPECT_DOUBLE_EQ(g.text(0, 16, 300, 50, text, WHITE, 2, 2), w);
    const SDL_Rect right = screen.ink(0, ALL);
    screen.clear(0);
    g.text(0, 16, 300 - w, 50, text, WHITE, 0, 2);
    const SDL_Rect left = screen.ink(0, ALL);
    screen.clear(0);
    g.text(0, 16, 300 - w / 2, 50, text, WHITE, 1, 2);
    const SDL_Rect centre = screen.ink(0, ALL);
    EXPECT_EQ(right.x, left.x);
    EXPECT_EQ(right.w, left.w);
    EXPECT_EQ(centre.x, left.x);
    // The pixel font ends with its last glyph's advance; the ink stops short of the anchor.
    EXPECT_LE(right.x + right.w, 300);
    EXPECT_GE(right.x + right.w, 300 - 16 / 8 * 2);
}

TEST(GfxText, InkSitsBelowTheTopAnchor) {
    TestScreen screen(640, 200);
    screen.gfx.text(0, 16, 100, 60, "H", WHITE);
    const SDL_Rect ink = screen.ink(0, ALL);
    EXPECT_EQ(ink.x, 100);
    EXPECT_GE(ink.y, 60);
    EXPECT_LE(ink.y + ink.h, 60 + 17);
}

TEST(GfxText, WrappingBreaksAtSpacesAndKeepsEmptyLines) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    const double word = g.measure(1, 20, "alpha");
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", 100, {}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"abc\n", 100, {"abc"}},
        {"   lead  and   runs", 1000, {"lead and runs"}},
        {"alpha alpha alpha", word * 2 + 1, {"alpha", "alpha", "alpha"}},
        {"alpha alpha alpha", word * 2 + g.measure(1, 20, " ") + 0.01, {"alpha alpha", "alpha"}},
    };
    for (const Case& c : cases) EXPECT_EQ(g.wrap_text(1, 20, c.text, c.width), c.lines) << c.text;
}

// A word wider than its line stands alone, cut with "...": a path in its folders, so that the file
// name stays whole while it fits alone, other words at their end. Past the last line allowed, the
// rest of the text joins that line and is cut the same way.
TEST(GfxText, WrappingCutsWhatALineCannotHold) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    struct Case {
        std::string text;
        std::string widest;  // the line that just fits: the width is its own
        size_t max_lines;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"see /games/arcade/collection/brakmor.zip here",
         "/games/arc.../brakmor.zip",
         SIZE_MAX,
         {"see", "/games/arc.../brakmor.zip", "here"}},
        {"C:\\Games\\Arcade\\brakmor.zip", "C:\\Ga...\\brakmor.zip", SIZE_MAX, {"C:\\Ga...\\brakmor.zip"}},
        {"a incomprehensibilities b", "incompre...", SIZE_MAX, {"a", "incompre...", "b"}},
        {"/games/incomprehensibilities.zip", "/games/incom...", SIZE_MAX, {"/games/incom..."}},
        {"one two\n\nthree /games/arcade/brakmor.zip",
         "one two three /ga.../brakmor.zip",
         1,
         {"one two three /ga.../brakmor.zip"}},
        {"one two three", "one two", 2, {"one two", "three"}},
    };
    for (const Case& c : cases) {
        const double width = g.measure(1, 20, c.widest) + 0.01;
        EXPECT_EQ(g.wrap_text(1, 20, c.text, width, c.max_lines), c.lines) << c.text;
    }
}

TEST(GfxText, TextFitShrinksThenCuts) {
    TestScreen screen(640, 200);
    qv::Gfx& g = screen.gfx;
    const std::string text = "Interface Theme";
    // Fits as asked: drawn at the size and line asked for.
    EXPECT_DOUBLE_EQ(g.text_fit(1, 14, 10, 50, 1000, text, WHITE), g.measure(1, 14, text));
    const SDL_Rect asked = screen.ink(0, ALL);
    screen.clear(0);
    g.text(1, 14, 10, 50, text, WHITE);
    EXPECT_EQ(screen.ink(0, ALL).y, asked.y);

    // Fits at 10 px when asked for 14: drawn at 10 px, 2 px lower.
    const double at10 = g.measure(1, 10, text);
    screen.clear(0);
    EXPECT_DOUBLE_EQ(g.text_fit(1, 14, 10, 50, at10 + 0.01, text, WHITE), at10);
    const SDL_Rect fitted = screen.ink(0, ALL);
    screen.clear(0);
    g.text(1, 10, 10, 52, text, WHITE);
    const SDL_Rect expected = screen.ink(0, ALL);
    EXPECT_EQ(fitted.y, expected.y);
    EXPECT_EQ(fitted.h, expected.h);

    // Too wide even at 8 px: cut with "..." and drawn at the line asked for.
    screen.clear(0);
    const double cut = g.text_fit(1, 14, 10, 50, 40, text, WHITE);
    std::string longest;
    for (size_t n = 1; n <= text.size() && g.measure(1, 8, text.substr(0, n) + "...") <= 40; ++n)
        longest = text.substr(0, n);
    ASSERT_FALSE(longest.empty());
    EXPECT_DOUBLE_EQ(cut, g.measure(1, 8, longest + "..."));
    EXPECT_LE(cut, 40);
    EXPECT_LE(screen.ink(0, ALL).x + screen.ink(0, ALL).w, 10 + 41);
    // One character that does not fit stays, followed by "...".
    EXPECT_DOUBLE_EQ(g.text_fit(1, 14, 10, 50, 1, "W", WHITE), g.measure(1, 8, "W..."));
}

}  // namespace
