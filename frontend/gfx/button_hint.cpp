// Button prompts: a controller face button in its usual colour, or a key cap, followed by a label.
#include <algorithm>

#include "gfx/gfx.h"
#include "theme/theme.h"

namespace qv {

namespace {

// A, B, X and Y get fixed colours at alpha 242; any other glyph takes the theme's text colour.
SDL_Color face_button_colour(char glyph, const Theme& theme) {
    switch (glyph) {
        case 'A': return rgb(0x5FD35F, 242);
        case 'B': return rgb(0xFF5050, 242);
        case 'X': return rgb(0x4FA3FF, 242);
        case 'Y': return rgb(0xFFD23A, 242);
        default: return with_alpha(theme.text, 0.95);
    }
}

}  // namespace

double Gfx::button_hint(double x, double y, double c, const std::string& glyph, const std::string& label,
                        const Theme& theme, bool pad) {
    const double gw = measure(1, 0.8 * c, glyph, 0);
    const double ch = 1.25 * c;
    // The key cap is the glyph width plus 0.7c of padding, but never narrower than its 1.25c
    // height, so a one-letter key is square.
    const double cw = std::max(0.7 * c + gw, ch);
    const SDL_Color ink = rgb(0x101010);
    double advance;
    if (pad && glyph.size() == 1) {
        circle(x + 0.62 * c, y + 0.62 * c, 0.62 * c, face_button_colour(glyph[0], theme));
        text(1, 0.85 * c, x + 0.62 * c, y + 0.12 * c, glyph, ink, 1);
        advance = ch;
    } else {
        round_rect(x, y, cw, ch, 0.25 * c, with_alpha(theme.text, 0.9));
        text(1, 0.8 * c, x + cw / 2, y + 0.2 * c, glyph, ink, 1);
        advance = cw;
    }
    const double label_width = text(1, c, x + advance + 0.35 * c, y + 0.05 * c, label, theme.text);
    // The room taken is the button, a 0.35c gap, the label and one more c before the next hint: a
    // face button with a 40-pixel label at c 20 takes 25 + 7 + 40 + 20 = 92.
    return advance + 0.35 * c + label_width + c;
}

}  // namespace qv
