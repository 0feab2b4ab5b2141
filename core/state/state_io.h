// One pass over the board state, writing a blob or reading one back. The same block functions serve
// both directions, so the reader sees exactly the writer's layout. Values are stored as the host
// holds them (little-endian); memories byte for byte in guest order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "state blobs hold little-endian host values");

struct StateIo {
    bool reading = false;
    bool error = false;  // once set, every further step does nothing
    size_t position = 0;
    size_t capacity = 0;             // readable bytes, or the size of `output`
    const uint8_t* input = nullptr;  // reading
    std::vector<uint8_t> output;     // writing; the blob is its first `position` bytes
};

StateIo state_writer();
// Reads `size` bytes of `data`, which must outlive the StateIo.
StateIo state_reader(const uint8_t* data, size_t size);

// One field: reading copies the next `size` bytes into it (a field beyond the readable bytes sets the
// error flag); writing appends it, growing the buffer to 1 MB and then by doubling.
void state_io_bytes(StateIo& io, void* field, size_t size);

template <typename T> void state_io_value(StateIo& io, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    state_io_bytes(io, &value, sizeof value);
}

// The board's four blocks, in blob order. Reading checks or masks every value that indexes an
// array, bounds a loop or sets a time, and sets the error flag for a state no board can be in.
void board_state_io(StateIo& io);
void sound_state_io(StateIo& io);
void video_state_io(StateIo& io);
void cpu_state_io(StateIo& io);
