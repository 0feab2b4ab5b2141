// Filled shapes and gradients: single SDL calls each, so a panel costs a handful of draw commands.
#include "gfx/gfx.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double PI = 3.14159265358979323846;

SDL_Vertex vertex(double x, double y, SDL_Color colour) {
    return SDL_Vertex{SDL_FPoint{float(x), float(y)}, colour, SDL_FPoint{0.0f, 0.0f}};
}

// A quad (x, y), (x + w, y), (x + w, y + h), (x, y + h) with one colour per corner.
void quad(SDL_Renderer* renderer, double x, double y, double w, double h, SDL_Color c0, SDL_Color c1,
          SDL_Color c2, SDL_Color c3) {
    // Vertices run clockwise from the top left; triangles 0-1-2 and 0-2-3 cover the quad, and the
    // renderer blends the corner colours across each.
    const SDL_Vertex v[4] = {vertex(x, y, c0), vertex(x + w, y, c1), vertex(x + w, y + h, c2),
                             vertex(x, y + h, c3)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Untextured geometry blends with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

}  // namespace

SDL_Color rgb(uint32_t rgb, uint8_t alpha) {
    // Takes the three low bytes: 0x4FA3FF gives r 0x4F, g 0xA3, b 0xFF; bits above 23 are dropped.
    return SDL_Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

SDL_Color with_alpha(SDL_Color colour, double a) {
    // Clamping before the conversion keeps fractions outside 0..1 at 0 or 255 instead of wrapping.
    colour.a = uint8_t(int(std::clamp(a * 255.0, 0.0, 255.0)));
    return colour;
}

void Gfx::update_scale() {
    int ow = 0, oh = 0;
    // Without a renderer, or when the query fails, the previous size is kept.
    if (renderer && SDL_GetRendererOutputSize(renderer, &ow, &oh) == 0) {
        w = ow;
        h = oh;
    }
    // 1920 by 1080 gives min(1.745, 1.5) = 1.5; a 400 by 300 window gives 0.36, raised to 0.5.
    scale = std::max(0.5, std::min(w / 1100.0, h / 720.0));
}

void Gfx::fill_rect(double x, double y, double w, double h, SDL_Color colour) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    const SDL_FRect rect{float(x), float(y), float(w), float(h)};
    SDL_RenderFillRectF(renderer, &rect);
}

void Gfx::stroke_rect(double x, double y, double w, double h, SDL_Color colour, double t) {
    // The band lies inside the rectangle; the side bands fill only between top and bottom, so no
    // corner is covered twice and darkened when the colour is translucent.
    fill_rect(x, y, w, t, colour);
    fill_rect(x, y + h - t, w, t, colour);
    fill_rect(x, y + t, t, h - 2 * t, colour);
    fill_rect(x + w - t, y + t, t, h - 2 * t, colour);
}

void Gfx::gradient_v(double x, double y, double w, double h, SDL_Color top, SDL_Color bottom) {
    quad(renderer, x, y, w, h, top, top, bottom, bottom);
}

void Gfx::gradient_h(double x, double y, double w, double h, SDL_Color left, SDL_Color right) {
    quad(renderer, x, y, w, h, left, right, right, left);
}

void Gfx::line(double x1, double y1, double x2, double y2, SDL_Color colour) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLineF(renderer, float(x1), float(y1), float(x2), float(y2));
}

// A triangle fan from the centre through the rim points, closed back to the first one.
void Gfx::fan(const SDL_FPoint* points, int count, SDL_FPoint centre, SDL_Color colour) {
    // Room for the centre and 31 rim points; round_rect passes 28 and circle 20.
    SDL_Vertex v[32];
    int indices[3 * 32];
    v[0] = SDL_Vertex{centre, colour, SDL_FPoint{0.0f, 0.0f}};
    for (int i = 0; i < count; ++i) v[i + 1] = SDL_Vertex{points[i], colour, SDL_FPoint{0.0f, 0.0f}};
    int n = 0;
    // One triangle for each pair of neighbouring rim points, count - 1 in all, then a closing one
    // from the last point back to the first: count triangles and 3 × count indices.
    for (int i = 2; i <= count; ++i) {
        indices[n++] = 0;
        indices[n++] = i - 1;
        indices[n++] = i;
    }
    indices[n++] = 0;
    indices[n++] = count;
    indices[n++] = 1;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, count + 1, indices, n);
}

void Gfx::round_rect(double x, double y, double w, double h, double radius, SDL_Color colour) {
    // The radius is capped at half the shorter side, so a box 20 pixels high that asks for 15 uses
    // 10; below one pixel the box is drawn square.
    const double r = std::min(std::min(w, h) / 2, radius);
    if (r < 1) {
        fill_rect(x, y, w, h, colour);
        return;
    }
    // Four corner arcs of six segments each, clockwise from the top right.
    const double centres[4][2] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    SDL_FPoint rim[28];
    int n = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -PI / 2 + corner * (PI / 2);
        // Seven points per corner, both arc ends included, 28 in all; the straight sides are the
        // edges from one arc's end to the next arc's start.
        for (int i = 0; i <= 6; ++i) {
            const double a = start + i * (PI / 2) / 6;
            rim[n++] = SDL_FPoint{float(centres[corner][0] + r * std::cos(a)),
                                  float(centres[corner][1] + r * std::sin(a))};
        }
    }
    // A fan from the centre covers the shape exactly because the rounded rectangle is convex.
    fan(rim, n, SDL_FPoint{float(x + w / 2), float(y + h / 2)}, colour);
}

void Gfx::shadow(double x, double y, double w, double h, SDL_Color colour, double strength) {
    // Three rounded layers, widest first, each 3 × scale pixels larger per step, with alpha 0.06,
    // 0.12 and 0.18 times strength, so they pile up densest near the shape; a radius of h / 2 + e
    // makes each one a pill.
    for (int n = 3; n >= 1; --n) {
        const double e = 3 * n * scale;
        SDL_Color layer = colour;
        layer.a = uint8_t(int(std::clamp(0.06 * strength * (4 - n) * 255, 0.0, 255.0)));
        round_rect(x - e, y - e, w + 2 * e, h + 2 * e, h / 2 + e, layer);
    }
}

void Gfx::circle(double cx, double cy, double r, SDL_Color colour) {
    // Twenty segments; the fan's closing triangle is the last one.
    SDL_FPoint rim[20];
    for (int i = 0; i < 20; ++i) {
        const double a = 2 * PI * i / 20;
        rim[i] = SDL_FPoint{float(cx + r * std::cos(a)), float(cy + r * std::sin(a))};
    }
    fan(rim, 20, SDL_FPoint{float(cx), float(cy)}, colour);
}

}  // namespace qv
