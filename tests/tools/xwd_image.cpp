/*
 * Parses an XWD screen dump into 0x00RRGGBB pixels. read_xwd first decodes the 25 big-endian
 * header words. It rejects any dump that is not a version-7, 32-bit ZPixmap whose rows lie wholly
 * inside the buffer. It then walks every pixel, assembling it in the byte order the header names
 * and reducing each colour mask's bits to 8 bits through channel.
 */
#include "xwd_image.h"

#include <bit>

namespace {

// The XWD header: 25 big-endian 32-bit fields, then the window name, then the colour map.
enum Field {
    HEADER_SIZE = 0,
    FILE_VERSION = 1,
    PIXMAP_FORMAT = 2,
    PIXMAP_WIDTH = 4,
    PIXMAP_HEIGHT = 5,
    IMAGE_BYTE_ORDER = 7,
    BITS_PER_PIXEL = 11,
    BYTES_PER_LINE = 12,
    RED_MASK = 14,
    GREEN_MASK = 15,
    BLUE_MASK = 16,
    NCOLORS = 19,
    FIELD_COUNT = 25,
};
constexpr uint32_t ZPIXMAP = 2;
constexpr size_t COLOR_ENTRY_BYTES = 12;

// Assembles four bytes most significant first; used for every header field, and for pixels when
// the dump says MSB first.
uint32_t big_endian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | p[2] << 8 | p[3];
}

// The mask's bits of the pixel as an 8-bit value.
uint32_t channel(uint32_t pixel, uint32_t mask) {
    // A zero mask returns 0 before countr_zero, which gives 32 for zero, could be used as a shift
    // count.
    if (mask == 0) return 0;
    const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Scales the field to 8 bits: a 5-bit mask 0xF800 turns a full 0x1F into 0xF8, while an 11-bit
    // mask drops its 3 lowest bits.
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

}  // namespace

bool read_xwd(const std::vector<uint8_t>& bytes, XwdImage& image, std::string& error) {
    if (bytes.size() < FIELD_COUNT * 4) {
        error = "shorter than an XWD header";
        return false;
    }
    uint32_t field[FIELD_COUNT];
    for (int i = 0; i < FIELD_COUNT; ++i) field[i] = big_endian(&bytes[size_t(i) * 4]);
    if (field[FILE_VERSION] != 7 || field[PIXMAP_FORMAT] != ZPIXMAP || field[BITS_PER_PIXEL] != 32) {
        error = "not a 32-bit ZPixmap XWD dump";
        return false;
    }
    const uint64_t width = field[PIXMAP_WIDTH], height = field[PIXMAP_HEIGHT], line = field[BYTES_PER_LINE];
    // Pixels start after HEADER_SIZE bytes plus 12 bytes per colour-map entry: a 100-byte header
    // with 256 entries puts them at offset 3172.
    const uint64_t data = uint64_t(field[HEADER_SIZE]) + uint64_t(field[NCOLORS]) * COLOR_ENTRY_BYTES;
    // Sizes are capped at 16384 and held in 64 bits so line * height cannot wrap; each row must
    // hold width four-byte pixels, and any padding past that is skipped.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || line < width * 4 ||
        data + line * height > bytes.size()) {
        error = "the picture does not fit the file";
        return false;
    }
    image.width = int(width);
    image.height = int(height);
    image.pixels.resize(width * height);
    const bool msb_first = field[IMAGE_BYTE_ORDER] != 0;
    for (uint64_t y = 0; y < height; ++y) {
        for (uint64_t x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[data + y * line + x * 4];
            const uint32_t pixel =
                msb_first ? big_endian(p) : uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
            image.pixels[y * width + x] = channel(pixel, field[RED_MASK]) << 16 |
                                          channel(pixel, field[GREEN_MASK]) << 8 |
                                          channel(pixel, field[BLUE_MASK]);
        }
    }
    return true;
}
