// Interface colour schemes: four built in, more as JSON files in the "themes" folder next to the
// program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/json.h"

namespace qv {

struct Theme {
    // Every colour opaque but `panel` (alpha 215); `alert` is always #FF4A4A.
    Theme(std::string id, std::string name, uint32_t background, uint32_t background2, uint32_t panel,
          uint32_t panel_edge, uint32_t accent, uint32_t accent2, uint32_t accent3, uint32_t text,
          uint32_t text_dim, uint32_t highlight_text, std::string backdrop);

    std::string id;
    std::string name;
    SDL_Color background;   // bottom of the backdrop gradient, hint bar, shades
    SDL_Color background2;  // top of the backdrop gradient
    SDL_Color panel;        // panels, boxes, toasts, dialogs
    SDL_Color panel_edge;
    SDL_Color accent;   // titles, selection, backdrop pattern
    SDL_Color accent2;  // title shadow, rewind indicator, binding prompt bar
    SDL_Color accent3;
    SDL_Color text;
    SDL_Color text_dim;
    SDL_Color highlight_text;  // text on an accent-coloured background
    SDL_Color alert;           // errors
    std::string backdrop;      // "grid", "stripes" or "stars"
};

// "arcade_gold", "crimson", "azure", "mono" in that order.
std::vector<Theme> builtin_themes();

// Appends the built-in themes, then every *.json theme file of the folder in sorted order. Files
// that cannot be read, do not parse, are no object, lack a string "id" or hold a member of the
// wrong type are skipped.
void load_themes(std::vector<Theme>& themes, const std::string& folder);

// The first theme with the id; the first theme of the list (or the first built-in one) otherwise.
const Theme& find_theme(const std::vector<Theme>& themes, const std::string& id);
std::string theme_name(const std::vector<Theme>& themes, const std::string& id);
std::vector<std::string> theme_ids(const std::vector<Theme>& themes);

// "#RRGGBB" (opaque) or "#RRGGBBAA"; hex digits are read up to the first other character. Any other
// value gives the fallback.
SDL_Color parse_color(const Json& value, SDL_Color fallback);

}  // namespace qv
