// Drawing the picture: the filter, then, with CRT effects on, a pass chain into a render target the
// size of the destination (glow, scanlines, phosphor mask with its brightness lift) that is finally
// laid onto the screen through a curved, edge-darkened mesh. Every derived texture is cached and
// rebuilt only when what it depends on changes.
#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"
#include "presenter/presenter.h"
#include "util/text_format.h"

namespace qv {

namespace {

constexpr double PI = 3.14159265358979323846;

SDL_Texture* make_target(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

bool texture_size_is(SDL_Texture* t, int w, int h) {
    int tw = 0, th = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h;
}

void drop(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

}  // namespace

// "sharp": an exact whole-number enlargement first, so the final linear scaling only softens the
// last fraction of a pixel.
SDL_Texture* Presenter::sharp_source(const SDL_Rect& dest) {
    const int s =
        int(clamp(std::ceil(std::max(double(dest.h) / frame_h, double(dest.w) / frame_w)), 1.0, 6.0));
    const int w = frame_w * s, h = frame_h * s;
    if (!texture_size_is(sharp_target, w, h)) {
        drop(sharp_target);
        sharp_target = make_target(renderer, w, h);
    }
    if (!sharp_target) return game_texture;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, sharp_target) != 0) return game_texture;
    SDL_SetTextureBlendMode(game_texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, game_texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    return sharp_target;
}

void Presenter::draw(Gfx&, const SDL_Rect& dest, double opacity) {
    if (!game_texture || dest.w <= 0 || dest.h <= 0) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetTextureScaleMode(game_texture, filter == "linear" ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Texture* source = filter == "sharp" && render_targets ? sharp_source(dest) : game_texture;

    if (!crt || !render_targets) {
        SDL_SetTextureBlendMode(source, opacity < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(source, uint8_t(int(opacity * 255)));
        SDL_RenderCopy(renderer, source, nullptr, &dest);
        SDL_SetTextureAlphaMod(source, 255);
        return;
    }
    draw_crt(source, dest, opacity, previous);
}

void Presenter::draw_crt(SDL_Texture* source, const SDL_Rect& dest, double opacity, SDL_Texture* previous) {
    if (!texture_size_is(crt_target, dest.w, dest.h)) {
        drop(crt_target);
        crt_target = make_target(renderer, dest.w, dest.h);
        mask_w = mask_h = 0;  // the mask follows the target
    }
    if (!crt_target || SDL_SetRenderTarget(renderer, crt_target) != 0) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, source, nullptr, &dest);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);

    if (glow > 0.01) apply_glow();
    if (scanlines > 0.01) apply_scanlines();
    if (mask != "none" && mask_strength > 0.01) apply_mask(dest);

    SDL_SetRenderTarget(renderer, previous);
    draw_mesh(dest, opacity);
}

// A soft bloom: the picture at a quarter of its size, added back over the whole target.
void Presenter::apply_glow() {
    if (!glow_texture)
        glow_texture = make_target(renderer, std::max(frame_w / 4, 1), std::max(frame_h / 4, 1));
    if (!glow_texture) return;
    SDL_SetRenderTarget(renderer, glow_texture);
    SDL_SetTextureScaleMode(game_texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(game_texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, game_texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, crt_target);
    SDL_SetTextureBlendMode(glow_texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(glow_texture, uint8_t(int(140 * glow)));
    SDL_RenderCopy(renderer, glow_texture, nullptr, nullptr);
}

// Four texels per game scanline (dark, bright, bright, dark), stretched over the target and
// multiplied in; they run across the game's lines, so vertically on screen when the picture is turned.
void Presenter::apply_scanlines() {
    if (!scanline_texture || scanline_rows != source_rows || scanline_strength != scanlines ||
        scanline_swapped != swapped) {
        drop(scanline_texture);
        const int n = 4 * source_rows;
        std::vector<uint32_t> texels(n);
        for (int i = 0; i < n; ++i) {
            const double wave = 0.5 * std::cos(2 * PI * ((i % 4 + 0.5) / 4 - 0.5)) + 0.5;
            const uint32_t g = uint32_t(int(clamp(255 * (1 - (1 - wave) * scanlines), 0.0, 255.0)));
            texels[i] = 0xFF000000u | g << 16 | g << 8 | g;
        }
        const int w = swapped ? n : 1, h = swapped ? 1 : n;
        scanline_texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!scanline_texture) return;
        SDL_UpdateTexture(scanline_texture, nullptr, texels.data(), w * 4);
        SDL_SetTextureScaleMode(scanline_texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(scanline_texture, SDL_BLENDMODE_MOD);
        scanline_rows = source_rows;
        scanline_strength = scanlines;
        scanline_swapped = swapped;
    }
    SDL_RenderCopy(renderer, scanline_texture, nullptr, nullptr);
}

// One texel per destination pixel: red, green and blue phosphor columns ("aperture"), or triads
// shifted by two columns every two rows with every odd row a little darker ("shadow").
void Presenter::apply_mask(const SDL_Rect& dest) {
    if (!mask_texture || mask_w != dest.w || mask_h != dest.h || mask_name != mask ||
        mask_built_strength != mask_strength) {
        drop(mask_texture);
        const uint32_t low = uint32_t(int(clamp((1 - mask_strength) * 255, 0.0, 255.0)));
        const bool aperture = mask == "aperture", shadow = mask == "shadow";
        std::vector<uint32_t> texels(size_t(dest.w) * dest.h);
        for (int y = 0; y < dest.h; ++y) {
            const bool dim = shadow && (y & 1);
            for (int x = 0; x < dest.w; ++x) {
                const int p = aperture ? x % 3 : (x + (y & 2)) % 3;
                uint32_t r = p == 0 ? 255 : low, g = p == 1 ? 255 : low, b = p == 2 ? 255 : low;
                if (dim) r = r * 9 / 10, g = g * 9 / 10, b = b * 9 / 10;
                texels[size_t(y) * dest.w + x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        }
        mask_texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, dest.w, dest.h);
        if (!mask_texture) return;
        SDL_UpdateTexture(mask_texture, nullptr, texels.data(), dest.w * 4);
        SDL_SetTextureBlendMode(mask_texture, SDL_BLENDMODE_MOD);
        mask_w = dest.w;
        mask_h = dest.h;
        mask_name = mask;
        mask_built_strength = mask_strength;
    }
    SDL_RenderCopy(renderer, mask_texture, nullptr, nullptr);
    // The mask darkens; a little grey added back keeps the picture's overall brightness.
    const uint8_t g = uint8_t(int(28 * mask_strength));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer, g, g, g, 255);
    SDL_RenderFillRect(renderer, nullptr);
}

// The target onto the screen through a 33 x 25 vertex grid, bulged by the curvature and darkened
// towards the edges.
void Presenter::draw_mesh(const SDL_Rect& dest, double opacity) {
    constexpr int COLS = 33, ROWS = 25;
    static int indices[(COLS - 1) * (ROWS - 1) * 6];
    static bool indexed = false;
    if (!indexed) {
        int n = 0;
        for (int j = 0; j < ROWS - 1; ++j)
            for (int i = 0; i < COLS - 1; ++i) {
                const int a = j * COLS + i;
                const int cell[6] = {a, a + 1, a + COLS + 1, a, a + COLS + 1, a + COLS};
                for (int v : cell) indices[n++] = v;
            }
        indexed = true;
    }
    SDL_Vertex vertices[COLS * ROWS];
    const double k = 0.12 * curvature;
    const double cx = dest.x + dest.w / 2.0, cy = dest.y + dest.h / 2.0;
    const uint8_t alpha = uint8_t(int(opacity * 255));
    // The grid lines are put on whole pixels first, with texture coordinates to match: SDL's
    // software renderer leaves one-pixel seams between textured triangles whose shared edge falls
    // between pixels, and a flat picture then maps texel for pixel.
    for (int j = 0; j < ROWS; ++j)
        for (int i = 0; i < COLS; ++i) {
            const double u = (std::round(dest.w * double(i) / (COLS - 1))) / dest.w;
            const double v = (std::round(dest.h * double(j) / (ROWS - 1))) / dest.h;
            double nx = 2 * u - 1, ny = 2 * v - 1;
            uint8_t b = 255;
            if (curvature > 0) {
                const double edge = std::pow(std::max(std::abs(nx), std::abs(ny)), 6);
                b = uint8_t(int(clamp((1 - 0.35 * curvature * edge) * 255, 0.0, 255.0)));
            }
            if (k > 0) {
                const double s = (k + 1) / ((nx * nx + ny * ny) * k + 1);
                nx *= s;
                ny *= s;
            }
            const SDL_FPoint at{float(std::round(cx + nx * dest.w / 2)),
                                float(std::round(cy + ny * dest.h / 2))};
            vertices[j * COLS + i] =
                SDL_Vertex{at, SDL_Color{b, b, b, alpha}, SDL_FPoint{float(u), float(v)}};
        }
    SDL_SetTextureBlendMode(crt_target, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, crt_target, vertices, COLS * ROWS, indices, (COLS - 1) * (ROWS - 1) * 6);
}

}  // namespace qv
