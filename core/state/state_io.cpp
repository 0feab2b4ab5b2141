#include "state/state_io.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t FIRST_CAPACITY = size_t(1) << 20;

bool grow_to_fit(StateIo& io, size_t needed) {
    size_t capacity = io.capacity ? io.capacity : FIRST_CAPACITY;
    while (capacity < needed) capacity *= 2;
    if (capacity == io.capacity) return true;
    try {
        io.output.resize(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    io.capacity = capacity;
    return true;
}

}  // namespace

StateIo state_writer() { return StateIo{}; }

StateIo state_reader(const uint8_t* data, size_t size) {
    StateIo io;
    io.reading = true;
    io.input = data;
    io.capacity = size;
    return io;
}

void state_io_bytes(StateIo& io, void* field, size_t size) {
    if (io.error) return;
    if (io.reading) {
        if (size > io.capacity - io.position) {
            io.error = true;
            return;
        }
        std::memcpy(field, io.input + io.position, size);
    } else {
        if (!grow_to_fit(io, io.position + size)) {
            io.error = true;
            return;
        }
        std::memcpy(io.output.data() + io.position, field, size);
    }
    io.position += size;
}
