/*
 * Lists one folder through std::filesystem with error codes instead of exceptions. It drops hidden
 * names and, for files, extensions not asked for, then sorts folders before files and names
 * without regard to ASCII case. Iteration stops at the first error, keeping the entries read so
 * far.
 */
#include "util/dir_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/paths.h"

namespace qv {

namespace {

std::string ascii_lower(std::string text) {
    // Only ASCII letters change; UTF-8 multi-byte sequences pass through untouched.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string extension_of(const std::string& name) {
    const size_t dot = name.rfind('.');
    // From the last dot on: "Game.SAV.ZIP" gives ".zip"; a name without a dot gives an empty text.
    return dot == std::string::npos ? std::string() : ascii_lower(name.substr(dot));
}

bool listed_before(const DirEntry& a, const DirEntry& b) {
    if (a.is_dir != b.is_dir) return a.is_dir;
    // std::string compares bytes as unsigned and puts a prefix first.
    return ascii_lower(a.name) < ascii_lower(b.name);
}

}  // namespace

std::vector<DirEntry> list_dir(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<DirEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(native_path(folder), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        DirEntry entry;
        entry.name = utf8_path(it->path().filename());
        if (entry.name.empty() || entry.name[0] == '.') continue;
        entry.path = utf8_path(it->path());
        std::error_code status_error;
        entry.is_dir = it->is_directory(status_error);
        if (!entry.is_dir) {
            // A size that cannot be read is reported as 0, and the file is still listed.
            const uintmax_t size = it->file_size(status_error);
            entry.size = status_error ? 0 : uint64_t(size);
            if (!extensions.empty() &&
                std::find(extensions.begin(), extensions.end(), extension_of(entry.name)) == extensions.end())
                continue;
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), listed_before);
    return entries;
}

}  // namespace qv
