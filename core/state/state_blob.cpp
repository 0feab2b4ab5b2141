#include "state/state_blob.h"

#include <zlib.h>

#include "romset/romset.h"
#include "state/state_io.h"

namespace {

uint32_t crc32_of(const uint8_t* data, size_t size) {
    return uint32_t(crc32_z(crc32_z(0, nullptr, 0), data, size));
}

void blocks_io(StateIo& io) {
    board_state_io(io);
    sound_state_io(io);
    video_state_io(io);
    cpu_state_io(io);
}

// Reads the four blocks of a blob whose header and CRC have been checked. On false the board is
// partly overwritten and must be restored.
bool read_blocks(const uint8_t* data, size_t size) {
    StateIo io = state_reader(data, size - sizeof(uint32_t));  // the CRC is not part of the blocks
    io.position = STATE_BLOB_HEADER_BYTES;
    blocks_io(io);
    uint32_t marker = 0;
    state_io_value(io, marker);
    return !io.error && marker == STATE_BLOB_END_MARKER && io.position + sizeof(uint32_t) == size;
}

}  // namespace

size_t save_state_blob_after(std::vector<uint8_t>& out, size_t start) {
    StateIo io = state_writer();
    out.resize(start);
    io.output = std::move(out);
    io.position = start;  // the writer grows the buffer from here (io.capacity 0: to its first size)
    uint32_t magic = STATE_BLOB_MAGIC;
    uint32_t version = STATE_BLOB_VERSION;
    uint32_t fingerprint = romset_fingerprint;
    state_io_value(io, magic);
    state_io_value(io, version);
    state_io_value(io, fingerprint);
    blocks_io(io);
    uint32_t marker = STATE_BLOB_END_MARKER;
    state_io_value(io, marker);
    if (!io.error) {
        uint32_t crc = crc32_of(io.output.data() + start, io.position - start);
        state_io_value(io, crc);
    }
    io.output.resize(io.error ? start : io.position);
    out = std::move(io.output);
    return out.size() - start;
}

size_t save_state_blob(std::vector<uint8_t>& blob) {
    blob.clear();
    return save_state_blob_after(blob, 0);
}

bool load_state_blob(const uint8_t* data, size_t size) {
    if (!data || size < STATE_BLOB_MIN_SIZE) return false;
    if (load_le32(data) != STATE_BLOB_MAGIC || load_le32(data + 4) != STATE_BLOB_VERSION ||
        load_le32(data + 8) != romset_fingerprint)
        return false;
    if (load_le32(data + size - 4) != crc32_of(data, size - 4)) return false;

    std::vector<uint8_t> backup;
    if (!save_state_blob(backup)) return false;
    if (read_blocks(data, size)) return true;
    read_blocks(backup.data(), backup.size());
    return false;
}
