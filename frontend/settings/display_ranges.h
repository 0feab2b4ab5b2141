// The ranges the display and CRT pages offer for the picture's numeric settings. Values read from a
// hand-edited or damaged "settings.json" are kept inside them, so the presenter never gets a
// negative zoom or a gamma of 1e300.
#pragma once

#include <string>

#include "settings/settings.h"

namespace qv {

struct DisplayRange {
    const char* key;
    double lo;
    double hi;
};

inline constexpr DisplayRange DISPLAY_RANGES[] = {
    {"display.scanlines", 0.0, 1.0}, {"display.curvature", 0.0, 1.0},  {"display.mask_strength", 0.0, 1.0},
    {"display.glow", 0.0, 1.0},      {"display.brightness", 0.5, 1.5}, {"display.gamma", 0.6, 1.6},
    {"display.zoom", 0.5, 1.0},
};

// The layered double at one of the keys above, clamped to its range; a value that is not finite
// gives the fallback. Any other key reads as get_double.
double get_display_double(const Settings& settings, const std::string& key, double fallback);

}  // namespace qv
