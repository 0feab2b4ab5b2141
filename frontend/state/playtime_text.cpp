#include <cmath>

#include "state/slot_info.h"
#include "util/text_format.h"

namespace qv {

std::string format_playtime(double seconds) {
    // Kept in range before the cast: a play time from a file may be anything.
    const int s = std::isfinite(seconds) ? int(clamp(seconds, 0, 999999999)) : 0;
    if (s < 3600) return format("%02d:%02d", s / 60, s % 60);
    return format("%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
}

}  // namespace qv
