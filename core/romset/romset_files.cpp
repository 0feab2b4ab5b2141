#include <zlib.h>

#include <filesystem>
#include <system_error>

#include "host/open_file_utf8.h"
#include "romset/romset_sources.h"

uint32_t image_crc32(const std::vector<uint8_t>& image) {
    return static_cast<uint32_t>(crc32_z(crc32_z(0, nullptr, 0), image.data(), image.size()));
}

FILE* open_romset_file(const std::string& path) {
    const std::u8string utf8(path.begin(), path.end());
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(utf8), error)) return nullptr;
    return open_file_utf8(path.c_str(), "rb");
}
