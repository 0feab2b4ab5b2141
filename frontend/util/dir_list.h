// Folder listings for the file browser and the theme loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct DirEntry {
    std::string name;     // UTF-8, without folder
    std::string path;     // the listed folder joined with the name
    bool is_dir = false;  // links followed
    uint64_t size = 0;    // 0 for folders
};

// The visible entries of a folder (names beginning with '.' are hidden), folders first, then by name
// ignoring ASCII case. With a non-empty extension list ({".zip"}, lower case with the dot), files whose
// lower-cased extension is not listed are left out; folders always stay. An unreadable folder gives
// what could be read, a missing one nothing.
std::vector<DirEntry> list_dir(const std::string& folder, const std::vector<std::string>& extensions);

}  // namespace qv
