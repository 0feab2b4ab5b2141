// The backdrop drawn row by row gives the picture of drawing its layers one over another: the
// gradient, the pattern, the glow along the top, the shade along the bottom and the dimming; and a
// grid theme's pattern is a grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app_harness.h"

namespace {

double fract(double v) { return std::fmod(v, 1.0); }

// Each layer drawn over the one before, as shapes of the drawing context.
void layered_backdrop(qv::Gfx& gfx, const qv::Theme& th, double t, double dim) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    gfx.gradient_v(0, 0, W, H, th.background2, th.background);
    if (th.backdrop == "grid") {
        const double d = 48 * S, o = std::fmod(18 * S * t, d) - d;
        for (double x = o; x < W; x += d) gfx.fill_rect(x, 0, 1, H, qv::with_alpha(th.accent, 0.05));
        for (double y = o; y < H; y += d) gfx.fill_rect(0, y, W, 1, qv::with_alpha(th.accent, 0.05));
    } else if (th.backdrop == "stripes") {
        const double d = 70 * S;
        const SDL_Color c = {th.accent.r, th.accent.g, th.accent.b, 14};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (double x0 = -H - d + std::fmod(25 * S * t, d); x0 < W; x0 += d) {
            const SDL_Vertex v[4] = {{{float(x0), float(H)}, c, {0, 0}},
                                     {{float(x0 + 0.45 * d), float(H)}, c, {0, 0}},
                                     {{float(x0 + 0.45 * d + H), 0}, c, {0, 0}},
                                     {{float(x0 + H), 0}, c, {0, 0}}};
            SDL_SetRenderDrawBlendMode(gfx.renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(gfx.renderer, nullptr, v, 4, indices, 6);
        }
    } else {
        for (int i = 0; i < 90; ++i) {
            const double f = fract(0.618 * i) + 0.2;
            const double x = std::fmod(30 * f * S * t + fract(0.37 * 7919 * i) * W, W);
            const double y = fract(0.0137 * 104729 * i) * H;
            gfx.fill_rect(x, y, 2 * f * S, 2 * f * S,
                          qv::with_alpha(i % 3 == 0 ? th.accent : th.text, 0.25 * f));
        }
    }
    gfx.gradient_v(0, 0, W, 0.35 * H, qv::with_alpha(th.accent, 0.06), qv::with_alpha(th.accent, 0.0));
    gfx.gradient_v(0, 0.7 * H, W, 0.3 * H, qv::with_alpha(th.background, 0.0),
                   qv::with_alpha(th.background, 0.85));
    if (dim > 0) gfx.fill_rect(0, 0, W, H, qv::rgb(0, uint8_t(int(255 * dim))));
}

TEST(AppBackdrop, RowByRowMatchesTheLayersDrawnOneOverAnother) {
    AppHarness h;
    ASSERT_EQ(h.start({}), 0);
    h.app->clock = 7.3;  // the pattern somewhere along its drift
    for (const char* theme : {"arcade_gold", "crimson", "azure", "mono"})
        for (double dim : {0.0, 0.55}) {
            h.app->ui_theme = theme;
            h.app->gfx.update_scale();
            h.app->draw_backdrop(dim);
            const std::vector<uint32_t> rows = h.screen();
            layered_backdrop(h.app->gfx, h.app->theme(), h.app->clock, dim);
            const std::vector<uint32_t> layers = h.screen();
            ASSERT_EQ(rows.size(), layers.size());
            size_t close = 0;
            double total = 0;
            for (size_t i = 0; i < rows.size(); ++i) {
                int diff = 0;
                for (int shift : {16, 8, 0})
                    diff = std::max(diff,
                                    std::abs(int(rows[i] >> shift & 0xFF) - int(layers[i] >> shift & 0xFF)));
                close += diff <= 3;
                total += diff;
            }
            // The software renderer rounds each blend down, so the layered picture runs a little darker;
            // the pattern's edges may fall a pixel apart.
            EXPECT_GT(double(close) / rows.size(), 0.9) << theme << " dim " << dim;
            EXPECT_LT(total / rows.size(), 2.5) << theme << " dim " << dim;
        }
}

// The lines of a grid in one direction: the positions (columns, or rows when `across` is false)
// brighter than both neighbours all along the area.
std::vector<int> grid_lines(const std::vector<uint32_t>& screen, int width, const SDL_Rect& area,
                            bool across) {
    const auto brightness = [&](int x, int y) {
        const uint32_t c = screen[size_t(y) * width + x];
        return int(c >> 16 & 0xFF) + int(c >> 8 & 0xFF) + int(c & 0xFF);
    };
    const int count = across ? area.w : area.h, length = across ? area.h : area.w;
    std::vector<int> lines;
    for (int i = 1; i + 1 < count; ++i) {
        int brighter = 0;
        for (int j = 0; j < length; ++j) {
            const int x = area.x + (across ? i : j), y = area.y + (across ? j : i);
            const int dx = across ? 1 : 0, dy = across ? 0 : 1;
            brighter += brightness(x, y) > brightness(x - dx, y - dy) &&
                        brightness(x, y) > brightness(x + dx, y + dy);
        }
        if (brighter >= length * 9 / 10) lines.push_back(i);
    }
    return lines;
}

// A grid theme's backdrop, where a page leaves it bare (right of the game-files page's text), is a
// grid: one-pixel lines across and down, evenly spaced, the same distance apart both ways.
TEST(AppBackdrop, AGridThemeDrawsItsGrid) {
    AppHarness h;
    ASSERT_EQ(h.start({}), 0);
    for (const char* theme : {"arcade_gold", "mono"}) {
        SCOPED_TRACE(theme);
        h.app->ui_theme = theme;
        h.pass();
        const qv::Gfx& g = h.app->gfx;
        const SDL_Rect bare{int(0.52 * g.w), int(0.45 * g.h), int(0.44 * g.w), int(0.35 * g.h)};
        const std::vector<uint32_t> screen = h.screen();
        const std::vector<int> columns = grid_lines(screen, g.w, bare, true);
        const std::vector<int> rows = grid_lines(screen, g.w, bare, false);
        ASSERT_GE(columns.size(), 3u);
        ASSERT_GE(rows.size(), 3u);
        const int spacing = columns[1] - columns[0];
        EXPECT_GT(spacing, 8);
        for (size_t i = 1; i < columns.size(); ++i) EXPECT_NEAR(columns[i] - columns[i - 1], spacing, 1) << i;
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i] - rows[i - 1], spacing, 1) << i;
    }
}

}  // namespace
