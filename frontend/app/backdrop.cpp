// The animated theme backdrop behind the menus (and around the picture), and the title header.
#include <cctype>
#include <cmath>

#include "app/frontend.h"

namespace qv {

namespace {

double fract(double v) { return std::fmod(v, 1.0); }

}  // namespace

void Frontend::draw_backdrop(double dim) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h, t = clock;
    const Theme& th = theme();
    gfx.gradient_v(0, 0, W, H, th.background2, th.background);

    if (th.backdrop == "grid") {
        const double d = 48 * S;
        const double o = std::fmod(18 * S * t, d) - d;
        for (double x = o; x < W; x += d) gfx.fill_rect(x, 0, 1, H, with_alpha(th.accent, 0.05));
        for (double y = o; y < H; y += d) gfx.fill_rect(0, y, W, 1, with_alpha(th.accent, 0.05));
    } else if (th.backdrop == "stripes") {
        const double d = 70 * S;
        const SDL_Color c = {th.accent.r, th.accent.g, th.accent.b, 14};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (double x0 = -H - d + std::fmod(25 * S * t, d); x0 < W; x0 += d) {
            const SDL_Vertex v[4] = {{{float(x0), float(H)}, c, {0, 0}},
                                     {{float(x0 + 0.45 * d), float(H)}, c, {0, 0}},
                                     {{float(x0 + 0.45 * d + H), 0}, c, {0, 0}},
                                     {{float(x0 + H), 0}, c, {0, 0}}};
            SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
        }
    } else {
        for (int i = 0; i < 90; ++i) {
            const double f = fract(0.618 * i) + 0.2;
            const double x = std::fmod(30 * f * S * t + fract(0.37 * 7919 * i) * W, W);
            const double y = fract(0.0137 * 104729 * i) * H;
            const double size = 2 * f * S;
            gfx.fill_rect(x, y, size, size, with_alpha(i % 3 == 0 ? th.accent : th.text, 0.25 * f));
        }
    }

    gfx.gradient_v(0, 0, W, 0.35 * H, with_alpha(th.accent, 0.06), with_alpha(th.accent, 0.0));
    gfx.gradient_v(0, 0.7 * H, W, 0.3 * H, with_alpha(th.background, 0.0), with_alpha(th.background, 0.85));
    if (dim > 0) gfx.fill_rect(0, 0, W, H, rgb(0, uint8_t(int(255 * dim))));
}

void Frontend::draw_header(double x, double y, double max_width) {
    const double S = gfx.scale;
    const Theme& th = theme();
    std::string title = info.title;
    for (char& c : title) c = char(std::toupper(static_cast<unsigned char>(c)));

    double f = 46 * S;
    while (f > 18 * S && gfx.measure(0, f, title, 2 * S) > max_width) f -= 2 * S;
    gfx.text(0, f, x + 4 * S, y + 4 * S, title, with_alpha(th.accent2, 0.9), 0, 2 * S);
    gfx.text(0, f, x, y, title, th.text, 0, 2 * S);

    const double tw = gfx.measure(0, f, title, 2 * S);
    const double u = fract(0.35 * clock);
    gfx.gradient_h(x, y + f + 12 * S, tw, 4 * S, th.accent, with_alpha(th.accent2, 0.6));
    gfx.fill_rect(x + tw * u, y + f + 11 * S, 30 * S, 6 * S, with_alpha(th.text, 0.5));

    const std::string subtitle = info.maker + "  " + info.year + "   |   " + info.platform;
    gfx.text_fit(1, 22 * S, x, y + f + 26 * S, max_width, subtitle, th.text_dim, 0);
}

}  // namespace qv
