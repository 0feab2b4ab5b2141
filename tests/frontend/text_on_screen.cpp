#include "text_on_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double brightness(uint32_t c) { return ((c >> 16 & 0xFF) * 2 + (c >> 8 & 0xFF) * 5 + (c & 0xFF)) / 8.0; }

// The text's coverage, 0..1, cropped to its ink: white glyphs drawn on black in a texture.
std::vector<double> glyph_coverage(qv::Gfx& gfx, int face, double px, const std::string& text, int& w,
                                   int& h) {
    const int margin = int(px);
    const int tw = int(gfx.measure(face, px, text)) + 2 * margin, th = int(2 * px) + 2 * margin;
    SDL_Renderer* renderer = gfx.renderer;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    EXPECT_NE(target, nullptr) << SDL_GetError();
    std::vector<uint32_t> pixels(size_t(tw) * th);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    gfx.text(face, px, margin, margin, text, SDL_Color{255, 255, 255, 255});
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), tw * 4), 0)
        << SDL_GetError();
    SDL_SetRenderTarget(renderer, previous);
    SDL_DestroyTexture(target);

    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (pixels[size_t(y) * tw + x] & 0xFF) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        w = h = 0;
        return {};
    }
    // A plain edge around the ink, so that the text is matched whole, not inside a longer word.
    const int side = int(0.3 * px), top = int(0.1 * px);
    x0 -= side, x1 += side, y0 -= top, y1 += top;
    w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<double> coverage(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coverage[size_t(y) * w + x] = (pixels[size_t(y0 + y) * tw + x0 + x] & 0xFF) / 255.0;
    return coverage;
}

}  // namespace

TextMatch find_text(qv::Gfx& gfx, const std::vector<uint32_t>& screen, SDL_Rect area, int face, double px,
                    const std::string& text) {
    int tw = 0, th = 0;
    const std::vector<double> glyphs = glyph_coverage(gfx, face, px, text, tw, th);
    TextMatch best;
    if (glyphs.empty()) return best;
    const int n = tw * th;
    double mean = 0;
    for (double c : glyphs) mean += c;
    mean /= n;
    double glyph_energy = 0;
    for (double c : glyphs) glyph_energy += (c - mean) * (c - mean);
    // The correlation sum(b (c - mean)) is sum(b c) over the inked pixels alone, less mean sum(b).
    struct Ink {
        int x, y;
        double c;
    };
    std::vector<Ink> ink;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (const double c = glyphs[size_t(y) * tw + x]; c > 0) ink.push_back({x, y, c});

    // Brightness of the area with running sums, so that plain windows are passed over at once.
    const int W = gfx.w, H = gfx.h;
    const int ax0 = std::max(area.x, 0), ay0 = std::max(area.y, 0);
    const int ax1 = std::min(area.x + area.w, W), ay1 = std::min(area.y + area.h, H);
    const int aw = ax1 - ax0, ah = ay1 - ay0;
    if (aw < tw || ah < th) return best;
    std::vector<double> b(size_t(aw) * ah), sum(size_t(aw + 1) * (ah + 1)), sum2(sum.size());
    for (int y = 0; y < ah; ++y)
        for (int x = 0; x < aw; ++x) {
            const double v = brightness(screen[size_t(ay0 + y) * W + ax0 + x]);
            b[size_t(y) * aw + x] = v;
            const size_t i = size_t(y + 1) * (aw + 1) + x + 1, up = size_t(y) * (aw + 1) + x + 1;
            sum[i] = v + sum[i - 1] + sum[up] - sum[up - 1];
            sum2[i] = v * v + sum2[i - 1] + sum2[up] - sum2[up - 1];
        }
    const auto box = [&](const std::vector<double>& s, int x, int y) {
        const size_t top = size_t(y) * (aw + 1), bottom = size_t(y + th) * (aw + 1);
        return s[bottom + x + tw] - s[bottom + x] - s[top + x + tw] + s[top + x];
    };
    for (int y = 0; y + th <= ah; ++y)
        for (int x = 0; x + tw <= aw; ++x) {
            const double s = box(sum, x, y), variance = box(sum2, x, y) - s * s / n;
            if (variance < 64.0 * n) continue;  // plainer than any text
            const double* window = &b[size_t(y) * aw + x];
            double product = -mean * s;
            for (const Ink& p : ink) product += window[size_t(p.y) * aw + p.x] * p.c;
            const double score = std::abs(product) / std::sqrt(variance * glyph_energy);
            if (score > best.score) best = {score, ax0 + x, ay0 + y};
        }
    return best;
}
