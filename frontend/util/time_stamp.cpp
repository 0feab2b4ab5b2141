/*
 * Formats a calendar time in the local time zone with strftime.
 */
#include "util/time_stamp.h"

namespace qv {

std::string local_time_text(std::time_t when, const char* layout) {
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &when) != 0) return {};
#else
    if (!localtime_r(&when, &local)) return {};
#endif
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, layout, &local);
    // strftime returns 0 when the text does not fit in 64 bytes, which gives an empty string.
    return std::string(buffer, length);
}

std::string timestamp_text() { return local_time_text(std::time(nullptr), "%Y-%m-%d %H:%M"); }

std::string timestamp_compact() { return local_time_text(std::time(nullptr), "%Y%m%d-%H%M%S"); }

}  // namespace qv
