// The compressed blob, the frontend's one container for compressed bytes (save files, rewind):
// a little-endian 32-bit uncompressed size, then one zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// Readers accept at most this many uncompressed bytes, and less when they ask for less.
constexpr uint32_t BLOB_MAX_SIZE = 0x10000000;

// The blob at zlib level 0-9, or an empty vector when compression fails. The vector holds exactly
// the blob's bytes (no spare capacity), since callers keep many of them.
std::vector<uint8_t> compress_blob(const std::vector<uint8_t>& raw, int level);

// True when `out` holds exactly the stored bytes. Too short, a stored size above `max_size`, a
// damaged or short stream, or too little memory for the stored size: false, and `out` is unchanged
// when the header was refused, of no defined content otherwise.
bool decompress_blob(const uint8_t* data, size_t size, std::vector<uint8_t>& out,
                     uint32_t max_size = BLOB_MAX_SIZE);

// The stored uncompressed size, or false when the blob is too short to hold one.
bool blob_stored_size(const uint8_t* data, size_t size, uint32_t& stored);

}  // namespace qv
