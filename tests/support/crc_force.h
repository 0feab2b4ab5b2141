// Makes a byte image have any chosen zlib CRC-32 by rewriting four consecutive bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

uint32_t crc32_of(const std::vector<uint8_t>& image);

// Rewrites image[offset .. offset+3] so that the CRC-32 of the whole image becomes `target`.
// Returns false (image unchanged) when the four bytes do not fit in the image.
bool force_crc32(std::vector<uint8_t>& image, size_t offset, uint32_t target);

}  // namespace testsupport
