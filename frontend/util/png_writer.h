// Screenshots as 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Writes the picture (0x??RRGGBB, top byte ignored; `stride` in pixels) as an RGB PNG, atomically.
bool save_png(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

}  // namespace qv
