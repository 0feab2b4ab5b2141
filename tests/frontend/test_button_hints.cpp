// Button prompts read back from the software renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "test_screen.h"
#include "theme/theme.h"

namespace {

TEST(ButtonHints, FaceButtonsOnAPadAndKeyCapsOtherwise) {
    TestScreen screen(600, 200);
    qv::Gfx& g = screen.gfx;
    const qv::Theme theme = qv::builtin_themes()[3];  // monochrome: text #F2F2F2
    const double c = 20;
    // "A" on a controller: a green disc, then the label.
    const double a = g.button_hint(10, 50, c, "A", "Select", theme, true);
    const uint32_t disc = screen.pixel(int(10 + 0.2 * c), int(50 + 0.62 * c));
    EXPECT_GT(green(disc), 180);
    EXPECT_LT(red(disc), 120);
    EXPECT_NEAR(a, 1.25 * c + 0.35 * c + g.measure(1, c, "Select") + c, 1e-9);
    // "B" is red, "X" blue, "Y" yellow.
    g.button_hint(10, 100, c, "B", "", theme, true);
    EXPECT_GT(red(screen.pixel(int(10 + 0.2 * c), int(100 + 0.62 * c))), 200);
    g.button_hint(10, 150, c, "X", "", theme, true);
    EXPECT_GT(blue(screen.pixel(int(10 + 0.2 * c), int(150 + 0.62 * c))), 200);

    // The same glyph from the keyboard, and "LB/RB" even on a pad: a key cap in the text colour.
    const double cap_w = std::max(0.7 * c + g.measure(1, 0.8 * c, "LB/RB"), 1.25 * c);
    const double b = g.button_hint(300, 50, c, "LB/RB", "Next", theme, true);
    EXPECT_NEAR(red(screen.pixel(int(300 + 0.3 * c), int(50 + 0.3 * c))), 0xF2 * 229 / 255, 3);
    EXPECT_NEAR(b, cap_w + 0.35 * c + g.measure(1, c, "Next") + c, 1e-9);
    const double k = g.button_hint(300, 120, c, "A", "Select", theme, false);
    EXPECT_LT(green(screen.pixel(int(300 + 0.3 * c), int(120 + 0.3 * c))) -
                  red(screen.pixel(int(300 + 0.3 * c), int(120 + 0.3 * c))),
              5);
    EXPECT_NEAR(k, 1.25 * c + 0.35 * c + g.measure(1, c, "Select") + c, 1e-9);
}

}  // namespace
