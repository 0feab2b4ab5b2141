#include "util/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace qv {

std::string format(const char* fmt, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (written < 0) return {};
    return std::string(buffer);  // up to the first NUL, which also ends a cut text
}

double clamp(double x, double lo, double hi) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

double ease_out_cubic(double t) {
    if (t < 0) return 0;
    if (t > 1) return 1;
    const double u = 1 - t;
    return 1 - u * u * u;
}

}  // namespace qv
