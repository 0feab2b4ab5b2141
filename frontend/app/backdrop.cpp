// The animated theme backdrop behind the menus (and around the picture), and the title header.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "app/frontend.h"

namespace qv {

namespace {

double fract(double v) { return std::fmod(v, 1.0); }

// The layers of the backdrop that do not move (its gradient, the glow along the top, the shade along
// the bottom and the dimming) change only from row to row. So each row of the screen is one opaque
// colour, and the layers above the moving pattern act on whatever lies beneath them as one affine
// map per row, c -> k c + m. The pattern is drawn over the rows with its colour put through its row's
// map, which gives the picture of drawing every layer over the one before (the blending is linear)
// at a fraction of the cost: a software renderer fills a full-screen gradient in about 15 ms, and
// its rows as plain rectangles in 0.15 ms.
struct RowLight {
    double k = 1.0;
    double m[3] = {0.0, 0.0, 0.0};

    SDL_Color apply(SDL_Color c) const {
        const auto channel = [&](uint8_t v, double add) {
            return uint8_t(std::clamp(k * v + add + 0.5, 0.0, 255.0));
        };
        return {channel(c.r, m[0]), channel(c.g, m[1]), channel(c.b, m[2]), c.a};
    }
};

// Over c, a layer of colour `over` at alpha a: c -> (1 - a) c + a over.
void add_layer(RowLight& light, SDL_Color over, double a) {
    light.k *= 1.0 - a;
    const double add[3] = {a * over.r, a * over.g, a * over.b};
    for (int i = 0; i < 3; ++i) light.m[i] = (1.0 - a) * light.m[i] + add[i];
}

double alpha_of(SDL_Color c, double fraction) { return with_alpha(c, fraction).a / 255.0; }

class BackdropRows {
public:
    BackdropRows(const Theme& theme, int height, double dim) : lights(size_t(std::max(height, 0))) {
        const double h = height;
        const double glow = alpha_of(theme.accent, 0.06), shade = alpha_of(theme.background, 0.85);
        const double dimming = uint8_t(int(255 * dim)) / 255.0;
        for (int y = 0; y < height; ++y) {
            const double c = y + 0.5;  // the row's pixel centres, where a gradient is sampled
            RowLight& light = lights[size_t(y)];
            if (c < 0.35 * h) add_layer(light, theme.accent, glow * (1.0 - c / (0.35 * h)));
            if (c >= 0.7 * h) add_layer(light, theme.background, shade * (c - 0.7 * h) / (0.3 * h));
            if (dimming > 0) add_layer(light, SDL_Color{0, 0, 0, 255}, dimming);
        }
    }
    const RowLight& at(double y) const {
        return lights[size_t(std::clamp(int(y), 0, int(lights.size()) - 1))];
    }
    bool empty() const { return lights.empty(); }

    std::vector<RowLight> lights;
};

SDL_Color mix(SDL_Color a, SDL_Color b, double f) {
    const auto channel = [&](uint8_t x, uint8_t y) { return uint8_t(x + (y - x) * f + 0.5); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void set_colour(SDL_Renderer* renderer, SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

}  // namespace

void Frontend::draw_backdrop(double dim) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h, t = clock;
    const Theme& th = theme();
    const BackdropRows rows(th, gfx.h, dim);
    if (rows.empty()) return;

    // The gradient with the layers above it: one opaque rectangle per run of equal rows.
    const auto row_colour = [&](int y) {
        return rows.at(y).apply(mix(th.background2, th.background, (y + 0.5) / H));
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int y = 0; y < gfx.h;) {
        const SDL_Color c = row_colour(y);
        int end = y + 1;
        for (SDL_Color next; end < gfx.h && (next = row_colour(end), same(next, c));) ++end;
        set_colour(renderer, c);
        const SDL_Rect run{0, y, gfx.w, end - y};
        SDL_RenderFillRect(renderer, &run);
        y = end;
    }

    // The moving pattern, each piece in the colour its row's layers give it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (th.backdrop == "grid") {
        const double d = 48 * S;
        const double o = std::fmod(18 * S * t, d) - d;
        const SDL_Color line = with_alpha(th.accent, 0.05);
        constexpr int SEGMENTS = 64;  // a vertical line crosses the rows' layers in short pieces
        for (double x = o; x < W; x += d)
            for (int j = 0; j < SEGMENTS; ++j) {
                const double y0 = H * j / SEGMENTS, y1 = H * (j + 1) / SEGMENTS;
                set_colour(renderer, rows.at((y0 + y1) / 2).apply(line));
                const SDL_FRect piece{float(x), float(y0), 1.0f, float(y1 - y0)};
                SDL_RenderFillRectF(renderer, &piece);
            }
        for (double y = o; y < H; y += d) {
            set_colour(renderer, rows.at(y).apply(line));
            const SDL_FRect rule{0.0f, float(y), float(W), 1.0f};
            SDL_RenderFillRectF(renderer, &rule);
        }
    } else if (th.backdrop == "stripes") {
        // Bands 0.45 d wide rising to the right, drawn row by row.
        const double d = 70 * S;
        const SDL_Color band = {th.accent.r, th.accent.g, th.accent.b, 14};
        const double first = -H - d + std::fmod(25 * S * t, d);
        std::vector<SDL_FRect> spans;
        for (int y = 0; y < gfx.h; ++y) {
            spans.clear();
            const double shift = H - (y + 0.5);  // how far right a band's left edge lies at this row
            for (double x0 = first; x0 < W; x0 += d) {
                const double left = x0 + shift;
                if (left + 0.45 * d > 0 && left < W)
                    spans.push_back({float(left), float(y), float(0.45 * d), 1.0f});
            }
            set_colour(renderer, rows.at(y).apply(band));
            SDL_RenderFillRectsF(renderer, spans.data(), int(spans.size()));
        }
    } else {
        for (int i = 0; i < 90; ++i) {
            const double f = fract(0.618 * i) + 0.2;
            const double x = std::fmod(30 * f * S * t + fract(0.37 * 7919 * i) * W, W);
            const double y = fract(0.0137 * 104729 * i) * H;
            const double size = 2 * f * S;
            set_colour(renderer,
                       rows.at(y + size / 2).apply(with_alpha(i % 3 == 0 ? th.accent : th.text, 0.25 * f)));
            const SDL_FRect star{float(x), float(y), float(size), float(size)};
            SDL_RenderFillRectF(renderer, &star);
        }
    }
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
