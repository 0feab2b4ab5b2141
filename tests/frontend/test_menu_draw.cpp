// The menu drawn on the software renderer at UI scale 1: the highlight on the selected row and how it
// glides, scroll marks, dimmed rows, the description, and pointer input on the rows drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/menu.h"
#include "test_screen.h"
#include "theme/theme.h"

namespace {

using qv::MenuItem;

// Panel (60, 40, 500 x 600): the list starts at L = 90 and is V = 486 high; rows are 40 high.
constexpr double X = 60, Y = 40, W = 500, H = 600, L = 90, V = 486;

struct MenuDraw : ::testing::Test {
    MenuDraw() : screen(1100, 720), theme(qv::builtin_themes()[0]) {
        auto page = std::make_unique<qv::Page>();
        page->title = "DISPLAY";
        page->items.push_back(qv::make_action("Act", "", [this] { ++actions; }));
        page->items.push_back(qv::make_header("SECTION"));
        page->items.push_back(qv::make_slider(
            "Glow", "", 0, 1, 0.1, [this] { return value; }, [this](double v) { value = v; }));
        MenuItem off = qv::make_toggle(
            "Disabled", "", [] { return false; }, [](bool) {});
        off.enabled = [] { return false; };
        page->items.push_back(off);
        MenuItem gone = qv::make_action("Hidden", "", nullptr);
        gone.visible = [] { return false; };
        page->items.push_back(gone);
        for (int i = 0; i < 12; ++i)
            page->items.push_back(qv::make_action("Row " + std::to_string(i), "", nullptr));
        menu.push(std::move(page));
        menu.transition = 1.0;
    }
    void draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            screen.clear(0);
            menu.draw(screen.gfx, theme, X, Y, W, H, 0.0);
        }
    }
    qv::Page& page() { return *menu.pages.back(); }

    TestScreen screen;
    qv::Theme theme;
    qv::Menu menu;
    int actions = 0;
    double value = 0.0;
};

TEST_F(MenuDraw, TheSelectedRowIsHighlightedInTheAccentColour) {
    draw();
    // Row 0 at the list top: the highlight covers y 92..128 across the panel (at 0.92 over the
    // faint glow of its shadow).
    const uint32_t lit = screen.pixel(int(X + W - 100), 110);
    EXPECT_NEAR(red(lit), 0xE8 * 234 / 255, 6);
    EXPECT_NEAR(green(lit), 0xB3 * 234 / 255, 6);
    EXPECT_NEAR(blue(lit), 0x3A * 234 / 255, 6);
    EXPECT_EQ(screen.pixel(int(X + W - 100), 150), 0u);  // the next row is not
}

TEST_F(MenuDraw, TheHighlightIsPlacedAtOnceThenGlides) {
    draw();
    EXPECT_DOUBLE_EQ(page().highlight_y, L);
    page().selected = 2;  // below the header, which takes 30 + 8 after row 0
    draw();
    const double target = L + 40 + 38;
    EXPECT_DOUBLE_EQ(page().highlight_y, L + (target - L) * 0.4);
    draw(40);
    EXPECT_NEAR(page().highlight_y, target, 0.01);
}

TEST_F(MenuDraw, HitRectanglesCoverTheDrawnSelectableRows) {
    draw();
    ASSERT_GE(menu.hits.size(), 3u);
    EXPECT_EQ(menu.hits[0].index, 0);
    EXPECT_EQ(menu.hits[1].index, 2);  // the header has none
    EXPECT_EQ(menu.hits[2].index, 3);
    EXPECT_EQ(menu.hits[3].index, 5);  // the hidden row has none
    EXPECT_DOUBLE_EQ(menu.hits[0].x, X - 10);
    EXPECT_DOUBLE_EQ(menu.hits[0].w, W + 20);
    EXPECT_DOUBLE_EQ(menu.hits[1].y, L + 78);
    EXPECT_DOUBLE_EQ(menu.hits[1].h, 40);
}

TEST_F(MenuDraw, PointerHoverSelectsAndClicksAct) {
    draw();
    menu.handle_pointer(int(X + 100), int(L + 78 + 20), false, 0);
    EXPECT_EQ(page().selected, 2);
    menu.handle_pointer(int(X + 100), int(L + 45), true, 0);  // the header: ignored
    EXPECT_EQ(page().selected, 2);
    menu.handle_pointer(int(X + 100), int(L + 10), true, 0);
    EXPECT_EQ(page().selected, 0);
    EXPECT_EQ(actions, 1);
    menu.handle_pointer(int(X + 100), int(L + 118 + 10), true, 0);  // disabled: selected, not changed
    EXPECT_EQ(page().selected, 3);
    menu.handle_pointer(5, 5, true, 0);  // outside every row
    EXPECT_EQ(page().selected, 3);
    menu.handle_pointer(0, 0, false, -1);  // wheel down
    EXPECT_EQ(page().selected, 5);
    menu.handle_pointer(0, 0, false, 1);
    EXPECT_EQ(page().selected, 3);
}

// A click on a slider row takes the value under the pointer along the drawn track: from 70 px left of
// the right anchor (x + w - 6) back over 0.3 of the panel width.
TEST_F(MenuDraw, ASliderClickTakesTheValueUnderThePointer) {
    draw();
    const double track_end = X + W - 6 - 70, track_start = track_end - 0.3 * W;
    const int row_y = int(L + 78 + 20);
    struct Case {
        double x, value;
    };
    for (const Case& c :
         {Case{track_start, 0.0}, Case{track_end, 1.0}, Case{(track_start + track_end) / 2, 0.5},
          Case{track_start + 0.3 * (track_end - track_start), 0.3}, Case{X, 0.0}, Case{X + W, 1.0}}) {
        menu.handle_pointer(int(c.x), row_y, true, 0);
        EXPECT_NEAR(value, c.value, 1e-9) << c.x;
    }
    // The knob is drawn where the value puts it.
    value = 0.5;
    draw();
    const uint32_t knob = screen.pixel(int((track_start + track_end) / 2), int(L + 78 + 20));
    EXPECT_EQ(knob, 0x1A1408u);  // highlight text colour on the selected row
}

TEST_F(MenuDraw, ScrollMarksShowWhenRowsLieOutsideTheList) {
    // Below the list's clip (L + V) and above the rule under the heading (L - 14).
    const SDL_Rect up_mark{int(X + W / 2 - 10), int(L - 22), 20, 8},
        down_mark{int(X + W / 2 - 10), int(L + V), 20, 16};
    draw();
    EXPECT_GT(screen.ink(0, down_mark).w, 0);
    EXPECT_EQ(screen.ink(0, up_mark).w, 0);
    page().selected = int(page().items.size()) - 1;
    draw(60);
    EXPECT_GT(page().scroll, 2);
    EXPECT_GT(screen.ink(0, up_mark).w, 0);
    EXPECT_EQ(screen.ink(0, down_mark).w, 0);
}

TEST_F(MenuDraw, ADisabledRowIsDimmed) {
    draw();
    // The label of row 3 ("Disabled") in text_dim at 0.55: its brightest pixel.
    const SDL_Rect label{int(X + 8), int(L + 118), 120, 40};
    const std::vector<uint32_t> pixels = screen.read();
    int brightest = 0;
    for (int y = label.y; y < label.y + label.h; ++y)
        for (int x = label.x; x < label.x + label.w; ++x)
            brightest = std::max(brightest, red(pixels[y * 1100 + x]));
    EXPECT_NEAR(brightest, 0x8D * 140 / 255, 4);
}

TEST_F(MenuDraw, OnlyTwoLinesOfADescriptionAreShown) {
    page().items[0].description =
        "A description long enough to need three lines in the panel below the list, so that the third one, "
        "which would stand lower than the panel reaches, is left out of the drawing altogether.";
    draw();
    EXPECT_GT(screen.ink(0, SDL_Rect{int(X), int(Y + H - 56), int(W), 20}).w, 0);
    EXPECT_GT(screen.ink(0, SDL_Rect{int(X), int(Y + H - 32), int(W), 20}).w, 0);
    EXPECT_EQ(screen.ink(0, SDL_Rect{int(X), int(Y + H - 8), int(W), 40}).w, 0);
}

TEST_F(MenuDraw, NothingIsDrawnWithoutAPage) {
    qv::Menu empty;
    empty.draw(screen.gfx, theme, X, Y, W, H, 0.0);
    EXPECT_TRUE(empty.hits.empty());
    EXPECT_EQ(screen.ink(0, SDL_Rect{0, 0, 1100, 720}).w, 0);
}

}  // namespace
