/*
 * Reads a display setting, keeps it finite, and clamps it to its range, found by a linear search
 * of the key table. Keys that are not listed pass through unchanged.
 */
#include "settings/display_ranges.h"

#include <cmath>

#include "util/text_format.h"

namespace qv {

double get_display_double(const Settings& settings, const std::string& key, double fallback) {
    const double value = settings.get_double(key, fallback);
    if (!std::isfinite(value)) return fallback;
    for (const DisplayRange& range : DISPLAY_RANGES)
        if (key == range.key) return clamp(value, range.lo, range.hi);
    return value;
}

}  // namespace qv
