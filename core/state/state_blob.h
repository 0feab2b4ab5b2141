// The board's state blob: an exact snapshot of the whole board (every memory, register and timer,
// the sound board, the sprite pipeline and both CPU contexts), tied to the loaded romset.
//
//   magic "1KRB", version, romset fingerprint, main board, sound board, video, CPUs, "!DNE", CRC-32
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t STATE_BLOB_MAGIC = 0x42524B31;
constexpr uint32_t STATE_BLOB_VERSION = 1;
constexpr uint32_t STATE_BLOB_END_MARKER = 0x454E4421;
constexpr size_t STATE_BLOB_HEADER_BYTES = 12;
constexpr size_t STATE_BLOB_MIN_SIZE = 16;  // header and CRC: anything shorter is refused unread

// Replaces `blob` with a snapshot and returns its size; 0 (blob empty) when no memory was available.
size_t save_state_blob(std::vector<uint8_t>& blob);

// The same snapshot written into `out` after its first `start` bytes, which are kept; `out` is cut
// or grown to hold exactly those bytes and the blob. Reuses the memory `out` already has, so a caller
// that snapshots often allocates nothing once its buffer has grown. 0 (`out` cut to `start` bytes)
// when no memory was available.
size_t save_state_blob_after(std::vector<uint8_t>& out, size_t start);

// Restores a snapshot of this romset. Returns false, with the board exactly as before, when the blob
// is damaged, foreign, of another layout or describes a state no board can be in.
bool load_state_blob(const uint8_t* data, size_t size);

// Little-endian 32-bit fields of the blob and of the adapter's header.
inline uint32_t load_le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void store_le32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}
