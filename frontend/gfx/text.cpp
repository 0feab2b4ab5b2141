// Measuring, wrapping and drawing single-byte text. Widths come from the faces' metrics at the same
// whole pixel size the atlas is made for, so what is measured is what is drawn.
#include "gfx/gfx.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Characters outside printable ASCII (controls, bytes of 128 and above) show as "?".
int glyph_index(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // A tab, or any byte of 128 and above, maps to index 31, the slot of "?".
    return u >= 32 && u <= 126 ? u - 32 : '?' - 32;
}

int pixel_size(double px) { return std::max(int(px + 0.5), 6); }

}  // namespace

double Gfx::measure(int face, double px, const std::string& text, double spacing) {
    face = face == 0 ? 0 : 1;
    const FaceMetrics& m = metrics[face];
    if (text.empty() || !m.valid) return 0.0;
    // The same float product stb_truetype stores as a packed glyph's advance.
    const float scale = stbtt_ScaleForPixelHeight(&m.info, float(pixel_size(px)));
    double width = 0.0;
    // Spacing is added after every character and removed once, so it sits only between characters.
    for (char c : text) width += double(scale * m.advance[glyph_index(c)]) + spacing;
    return width - spacing;
}

std::vector<std::string> Gfx::wrap_text(int face, double px, const std::string& text, double max_width,
                                        size_t max_lines) {
    std::vector<std::string> lines;
    std::string line, word;
    // A word that no longer fits closes the line and starts the next one; a word on an empty line
    // stays however wide it is, and fit_line cuts its end later.
    auto end_word = [&] {
        if (word.empty()) return;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(face, px, candidate, 0) > max_width && !line.empty()) {
            lines.push_back(line);
            line = word;
        } else {
            line = std::move(candidate);
        }
        word.clear();
    };
    for (char c : text) {
        // A line break always closes the line, even an empty one, so "a\n\nb" gives a blank middle
        // line; runs of spaces collapse because empty words are skipped.
        if (c == '\n') {
            end_word();
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            end_word();
        } else {
            word += c;
        }
    }
    end_word();
    if (!line.empty()) lines.push_back(line);
    // max_lines 0 means no limit. Overflow lines are joined to the last kept line with spaces, and
    // blank ones are skipped.
    if (max_lines > 0 && lines.size() > max_lines) {
        std::string& last = lines[max_lines - 1];
        for (size_t i = max_lines; i < lines.size(); ++i)
            if (!lines[i].empty()) last += (last.empty() ? "" : " ") + lines[i];
        lines.resize(max_lines);
    }
    for (std::string& fitted : lines) fitted = fit_line(face, px, fitted, max_width);
    return lines;
}

std::string Gfx::fit_line(int face, double px, const std::string& text, double max_width) {
    if (measure(face, px, text, 0) <= max_width) return text;
    // Where a file name follows the last separator, the cut is made before it.
    size_t keep = text.find_last_of("/\\");
    // When even "..." plus the file name does not fit, the whole text becomes the head and loses
    // its end instead.
    if (keep == std::string::npos || measure(face, px, "..." + text.substr(keep), 0) > max_width)
        keep = text.size();
    const std::string tail = "..." + text.substr(keep);
    std::string head = text.substr(0, keep);
    while (head.size() >= 2 && measure(face, px, head + tail, 0) > max_width) head.pop_back();
    return head + tail;
}

double Gfx::text(int face, double px, double x, double y, const std::string& text, SDL_Color colour,
                 int align, double spacing) {
    if (text.empty()) return 0.0;
    face = face == 0 ? 0 : 1;
    const int size = pixel_size(px);
    const double width = measure(face, px, text, spacing);
    FontAtlas& atlas = font(face, size);
    // Without a texture nothing is drawn, but the width is still returned, so layouts do not
    // change.
    if (!atlas.texture) return width;
    if (align == 1) x -= width / 2;
    if (align == 2) x -= width;

    SDL_SetTextureColorMod(atlas.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(atlas.texture, colour.a);
    // Above the largest atlas the glyphs are drawn from it scaled up.
    const float k = float(size) / float(atlas.px);
    const bool snap = face == 0;  // the pixel font stays on whole pixels
    float pen_x = float(x);
    // y is the top of the line; the pen starts on the baseline, one ascent lower.
    float pen_y = float(y + atlas.ascent * k);
    if (snap) {
        pen_x = std::floor(pen_x);
        pen_y = std::floor(pen_y);
    }
    for (char c : text) {
        const stbtt_packedchar& g = atlas.glyphs[glyph_index(c)];
        const SDL_Rect source{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0};
        if (source.w > 0 && source.h > 0) {
            SDL_FRect dest;
            if (snap) {
                dest.x = std::floor(pen_x + g.xoff * k + 0.5f);
                dest.y = std::floor(pen_y + g.yoff * k + 0.5f);
            } else {
                dest.x = pen_x + g.xoff * k;
                dest.y = pen_y + g.yoff * k;
            }
            dest.w = (g.xoff2 - g.xoff) * k;
            dest.h = (g.yoff2 - g.yoff) * k;
            SDL_RenderCopyF(renderer, atlas.texture, &source, &dest);
        }
        // The pen moves by unrounded advances, matching the widths that measure adds up.
        pen_x += g.xadvance * k + float(spacing);
    }
    return width;
}

double Gfx::text_fit(int face, double px, double x, double y, double max_width, const std::string& text,
                     SDL_Color colour, int align) {
    double f = px;
    while (f > 8 && measure(face, f, text, 0) > max_width) f -= 1;
    if (measure(face, f, text, 0) <= max_width)
        return this->text(face, f, x, y + (px - f) / 2, text, colour, align, 0);
    // Still too wide at the smallest size: the text is cut instead and drawn at the top, without
    // the centring offset.
    return this->text(face, f, x, y, fit_line(face, f, text, max_width), colour, align, 0);
}

}  // namespace qv
