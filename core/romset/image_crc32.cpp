#include <zlib.h>

#include "romset/romset_sources.h"

uint32_t image_crc32(const std::vector<uint8_t>& image) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), image.data(), image.size()));
}
