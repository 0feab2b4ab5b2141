/*
 * Writes and reads the compressed blob. compress_blob stores the 4-byte little-endian size and
 * then deflates into a worst-case-sized buffer. decompress_blob checks that size against the
 * limits before allocating, then inflates into exactly that many bytes.
 */
#include "util/blob.h"

#include <zlib.h>

#include <new>

namespace qv {

namespace {

constexpr size_t SIZE_FIELD = 4;

}  // namespace

std::vector<uint8_t> compress_blob(const std::vector<uint8_t>& raw, int level) {
    if (raw.size() > uLong(-1)) return {};
    uLongf bound = compressBound(uLong(raw.size()));
    std::vector<uint8_t> blob;
    try {
        blob.resize(SIZE_FIELD + bound);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const uint32_t stored = uint32_t(raw.size());
    // Least significant byte first: 4096 is stored as 00 10 00 00.
    for (size_t i = 0; i < SIZE_FIELD; ++i) blob[i] = uint8_t(stored >> (8 * i));
    if (compress2(blob.data() + SIZE_FIELD, &bound, raw.data(), uLong(raw.size()), level) != Z_OK) return {};
    // Copies only the used bytes, so the result carries none of the bound-sized buffer's spare
    // room.
    return std::vector<uint8_t>(blob.begin(), blob.begin() + SIZE_FIELD + bound);
}

bool blob_stored_size(const uint8_t* data, size_t size, uint32_t& stored) {
    if (size < SIZE_FIELD) return false;
    stored = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    return true;
}

bool decompress_blob(const uint8_t* data, size_t size, std::vector<uint8_t>& out, uint32_t max_size) {
    uint32_t stored = 0;
    // Checked before the resize, so a damaged header cannot make it allocate more than the limit.
    if (!blob_stored_size(data, size, stored) || stored > max_size || stored > BLOB_MAX_SIZE) return false;
    try {
        out.resize(stored);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // uncompress2 also reports a stream that would produce more than `stored` bytes (even when
    // `stored` is 0), and one that ends early, as errors.
    uLongf produced = stored;
    uLong consumed = uLong(size - SIZE_FIELD);
    if (uncompress2(out.data(), &produced, data + SIZE_FIELD, &consumed) != Z_OK) return false;
    return produced == stored;
}

}  // namespace qv
