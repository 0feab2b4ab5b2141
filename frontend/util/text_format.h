// printf-style text and the two small numeric helpers that drawing and animation share.
#pragma once

#include <string>

namespace qv {

// The formatted text, cut to its first 2047 bytes (and at the first NUL the formatting produced).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// lo below lo, hi above hi; the lower bound is tested first, so it wins when the bounds are reversed.
double clamp(double x, double lo, double hi);

// 1 - (1 - t)^3 for t in 0..1; 0 below, 1 above.
double ease_out_cubic(double t);

}  // namespace qv
