#include "crc_force.h"

#include <zlib.h>

#include <array>

namespace testsupport {

uint32_t crc32_of(const std::vector<uint8_t>& image) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; feed large images in pieces.
    size_t done = 0;
    while (done < image.size()) {
        const size_t n = std::min<size_t>(image.size() - done, 1u << 30);
        crc = crc32(crc, image.data() + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<uint32_t>(crc);
}

// CRC-32 is affine over GF(2): flipping a set of bits changes the checksum by the XOR of the changes
// each bit makes alone. So the 32 single-bit effects of the four chosen bytes form a matrix, and the
// wanted change is solved for by Gaussian elimination. Four consecutive bytes always give a full-rank
// matrix because the CRC polynomial has degree 32.
bool force_crc32(std::vector<uint8_t>& image, size_t offset, uint32_t target) {
    if (offset > image.size() || image.size() - offset < 4) return false;

    const std::vector<uint8_t> prefix(image.begin(), image.begin() + offset);
    const std::vector<uint8_t> suffix(image.begin() + offset + 4, image.end());
    const uLong prefix_crc = crc32_of(prefix);
    const uLong suffix_crc = crc32_of(suffix);
    const auto whole_crc = [&](const std::array<uint8_t, 4>& window) {
        const uLong with_window = crc32(prefix_crc, window.data(), 4);
        return static_cast<uint32_t>(
            crc32_combine(with_window, suffix_crc, static_cast<z_off_t>(suffix.size())));
    };

    const std::array<uint8_t, 4> original = {image[offset], image[offset + 1], image[offset + 2],
                                             image[offset + 3]};
    const uint32_t base = whole_crc(original);

    // Row i: effect of flipping window bit i, with bit 32 + i marking which flips it combines.
    std::array<uint64_t, 32> rows{};
    for (int bit = 0; bit < 32; ++bit) {
        std::array<uint8_t, 4> flipped = original;
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        rows[bit] = (whole_crc(flipped) ^ base) | (uint64_t{1} << (32 + bit));
    }
    // Reduce to a basis where row r has its lowest effect bit at r.
    for (int col = 0; col < 32; ++col) {
        int pivot = col;
        while (pivot < 32 && !((rows[pivot] >> col) & 1)) ++pivot;
        if (pivot == 32) return false;  // cannot happen for four consecutive bytes
        std::swap(rows[col], rows[pivot]);
        for (int r = 0; r < 32; ++r)
            if (r != col && ((rows[r] >> col) & 1)) rows[r] ^= rows[col];
    }
    const uint32_t wanted = base ^ target;
    uint32_t flips = 0;
    for (int col = 0; col < 32; ++col)
        if ((wanted >> col) & 1) flips ^= static_cast<uint32_t>(rows[col] >> 32);

    for (int i = 0; i < 4; ++i) image[offset + i] = original[i] ^ static_cast<uint8_t>(flips >> (8 * i));
    return true;
}

}  // namespace testsupport
