// Whole-file reading and crash-safe writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qv {

// Replaces `out` with the file's contents. False, with `out` untouched, when the path names no
// readable regular file or the file holds more than `max_size` bytes (so that a huge or endless
// file is refused instead of filling memory).
bool read_file(const std::string& path, std::vector<uint8_t>& out,
               size_t max_size = std::numeric_limits<size_t>::max());

// The size of the file in bytes; 0 when there is no such file.
uint64_t file_size(const std::string& path);

// Writes the bytes to path + ".tmp", flushes them to the disk, then renames that file over the
// target, so the target holds either its old or its new contents whenever the machine stops. True
// when the target holds exactly the given bytes afterwards.
bool write_file_atomic(const std::string& path, const void* data, size_t size);

}  // namespace qv
