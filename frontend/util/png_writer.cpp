/*
 * Saves a screenshot: the pixels are repacked into tight RGB rows, encoded to a PNG in memory by
 * stb_image_write, and only then written to the target atomically.
 */
#include "util/png_writer.h"

#include <stb_image_write.h>

#include <vector>

#include "util/files.h"

namespace qv {

namespace {

void append_bytes(void* context, void* data, int size) {
    // Appends each chunk the encoder hands over, in order, so the vector ends up holding the whole
    // PNG.
    std::vector<uint8_t>& png = *static_cast<std::vector<uint8_t>*>(context);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    png.insert(png.end(), bytes, bytes + size);
}

}  // namespace

bool save_png(const std::string& path, const uint32_t* pixels, int width, int height, int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * size_t(stride);
        // Drops the top byte: 0x00FF8000 gives 255, 128, 0.
        for (int x = 0; x < width; ++x) {
            *out++ = uint8_t(row[x] >> 16);
            *out++ = uint8_t(row[x] >> 8);
            *out++ = uint8_t(row[x]);
        }
    }
    // A global stb setting, so it is set before each encode.
    stbi_write_png_compression_level = 6;
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(append_bytes, &png, width, height, 3, rgb.data(), width * 3) || png.empty())
        return false;
    return write_file_atomic(path, png.data(), png.size());
}

}  // namespace qv
