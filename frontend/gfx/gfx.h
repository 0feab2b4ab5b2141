// The frontend's immediate-mode drawing context: shapes, gradients and text on SDL's 2D renderer, in
// window pixels. Every menu, panel, toast, dialog and gadget is drawn through it; the game picture is
// the presenter's. It owns the two embedded faces: face 0 "Press Start 2P" (the pixel font of titles)
// and face 1 "Rajdhani SemiBold" (body text), rasterised on demand into glyph atlases.
#pragma once

#include <SDL.h>
// stb_rect_pack first: the library was built with it, and it decides stb_truetype's packing records.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct Theme;

// 0xRRGGBB plus an alpha byte.
SDL_Color rgb(uint32_t rgb, uint8_t alpha = 255);
// The colour with its alpha replaced by a fraction 0..1 of full (truncated: 0.9 gives 229).
SDL_Color with_alpha(SDL_Color colour, double a);

// The glyphs of the printable ASCII characters 32..126 of one face at one pixel size, in a texture
// 1024 pixels wide: white texels whose alpha is the glyph coverage.
struct FontAtlas {
    SDL_Texture* texture = nullptr;  // null when the renderer could not make it: its text draws nothing
    int32_t px = 0;                  // the pixel size the glyphs were rasterised at
    double ascent = 0.0;             // the face's ascent at that size, in pixels
    stbtt_packedchar glyphs[96] = {};
    int32_t height = 0;     // texture height: as many rows as the glyphs need
    uint64_t last_use = 0;  // for dropping the least recently used atlas
    size_t bytes = 0;       // texture memory it holds
};

class Gfx {
public:
    // Atlases are rasterised at most at this size; larger text is drawn from it scaled up, so one
    // atlas never needs more than a few megabytes.
    static constexpr int MAX_ATLAS_PX = 128;
    // Texture memory all atlases together may hold; the least recently used go first.
    static constexpr size_t ATLAS_BUDGET_BYTES = size_t(40) << 20;

    SDL_Renderer* renderer = nullptr;
    int32_t w = 1280;
    int32_t h = 800;
    double scale = 1.0;
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> fonts;  // (face, pixel size)
    std::vector<uint8_t> font_data[2];

    // Stores the renderer and copies the embedded faces. Textures are released with the renderer,
    // never by this object's destructor.
    bool init(SDL_Renderer* renderer);
    // Output size from the renderer; scale = max(0.5, min(w / 1100, h / 720)).
    void update_scale();

    void fill_rect(double x, double y, double w, double h, SDL_Color colour);
    void stroke_rect(double x, double y, double w, double h, SDL_Color colour, double t);
    void gradient_v(double x, double y, double w, double h, SDL_Color top, SDL_Color bottom);
    void gradient_h(double x, double y, double w, double h, SDL_Color left, SDL_Color right);
    void line(double x1, double y1, double x2, double y2, SDL_Color colour);
    void round_rect(double x, double y, double w, double h, double radius, SDL_Color colour);
    void shadow(double x, double y, double w, double h, SDL_Color colour, double strength);
    void circle(double cx, double cy, double r, SDL_Color colour);

    // The atlas of a face at max(px, 6) pixels (at most MAX_ATLAS_PX), made on first use.
    FontAtlas& font(int face, int px);
    // Advance width of one line, from the face's metrics (no atlas is made).
    double measure(int face, double px, const std::string& text, double spacing = 0.0);
    // Lines broken at spaces and line breaks to fit max_width. A word wider than a line stands alone,
    // made to fit as fit_line does; when more than max_lines are needed, the last one holds the rest
    // of the text, made to fit likewise.
    std::vector<std::string> wrap_text(int face, double px, const std::string& text, double max_width,
                                       size_t max_lines = SIZE_MAX);
    // The text when it fits max_width, else cut with "...": a path loses folders from the middle and
    // keeps its file name, and what follows it, whole (while that fits alone); other text loses its end.
    std::string fit_line(int face, double px, const std::string& text, double max_width);
    // Draws one line anchored at the top: align 0 left edge at x, 1 centred on x, 2 right edge at x;
    // spacing is added after every character but the last. Returns the measured width.
    double text(int face, double px, double x, double y, const std::string& text, SDL_Color colour,
                int align = 0, double spacing = 0.0);
    // Draws a line made to fit max_width: smaller type down to 8 px, then cut as fit_line cuts.
    double text_fit(int face, double px, double x, double y, double max_width, const std::string& text,
                    SDL_Color colour, int align = 0);
    // A controller button or key cap followed by a label; returns the room it takes with the gap.
    double button_hint(double x, double y, double size, const std::string& glyph, const std::string& label,
                       const Theme& theme, bool pad);

    // Texture memory the atlases hold now.
    size_t atlas_bytes() const { return atlas_total; }

private:
    struct FaceMetrics {
        stbtt_fontinfo info{};
        bool valid = false;
        int advance[95] = {};  // unscaled advance widths of characters 32..126
    };
    FaceMetrics metrics[2];
    size_t atlas_total = 0;
    uint64_t use_clock = 0;

    void load_metrics(int face);
    void make_room(size_t bytes);
    void fan(const SDL_FPoint* points, int count, SDL_FPoint centre, SDL_Color colour);
};

}  // namespace qv
