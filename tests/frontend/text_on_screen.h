// Finds text on a screen read back from the renderer: where the drawn pixels have the shape of the
// text's glyphs, as Gfx::text draws them in a face and size, light on dark or dark on light, with
// nothing else drawn just beside them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"

struct TextMatch {
    double score = 0.0;  // 0: nothing alike; 1: the glyphs' very shape
    int x = 0;           // the top left corner of the matched window: the glyphs' ink and its edge
    int y = 0;
};

// The best match of the text within `area` of `screen` (0xRRGGBB rows of gfx.w pixels). The text is
// drawn into a texture of its own, so the screen on the renderer stays as it is.
TextMatch find_text(qv::Gfx& gfx, const std::vector<uint32_t>& screen, SDL_Rect area, int face, double px,
                    const std::string& text);

// Whether the area shows the text: a match of 0.97 or better. Glyphs drawn at another size or other
// letters score well below.
inline bool shows_text(qv::Gfx& gfx, const std::vector<uint32_t>& screen, SDL_Rect area, int face, double px,
                       const std::string& text) {
    return find_text(gfx, screen, area, face, px, text).score >= 0.97;
}
