#include "util/files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/open_file_utf8.h"
#include "util/paths.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif
#include <sys/stat.h>

namespace qv {

namespace {

// Makes the file's data reach the disk before anything refers to it by its final name.
bool flush_to_disk(FILE* file) {
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// After a rename the folder's entry must reach the disk too. Best effort: some file systems refuse
// to sync a folder, and the data itself is safe already.
void flush_folder(const std::string& path) {
#ifndef _WIN32
    const std::string folder = path_parent(path);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#else
    (void)path;
#endif
}

bool rename_over(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(native_path(from), native_path(to), error);
    return !error;
}

}  // namespace

bool read_file(const std::string& path, std::vector<uint8_t>& out, size_t max_size) {
    FILE* file = open_regular_file_utf8(path.c_str(), "rb");
    if (!file) return false;
    // A file already larger than the limit is refused unread; the limit is checked again while
    // reading, for a file that grows.
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && uint64_t(info.st_size) > max_size) {
        std::fclose(file);
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    bool ok = true;
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        if (got > max_size - data.size()) {
            ok = false;
            break;
        }
        data.insert(data.end(), chunk, chunk + got);
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    if (ok) out = std::move(data);
    return ok;
}

uint64_t file_size(const std::string& path) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(native_path(path), error);
    return error ? 0 : uint64_t(size);
}

bool write_file_atomic(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    FILE* file = open_file_utf8(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const bool flushed = written && flush_to_disk(file);
    if (std::fclose(file) != 0 || !flushed) return false;

    bool renamed = rename_over(temporary, path);
    if (!renamed) {
        std::error_code ignored;
        std::filesystem::remove(native_path(path), ignored);
        renamed = rename_over(temporary, path);
    }
    if (renamed) flush_folder(path);
    return renamed;
}

}  // namespace qv
