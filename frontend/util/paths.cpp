/*
 * Converts between the frontend's UTF-8 strings and std::filesystem paths, and wraps the few
 * file-system queries it needs with error codes so nothing throws.
 */
#include "util/paths.h"

#include <system_error>

namespace qv {

std::filesystem::path native_path(const std::string& utf8) {
    // Going through std::u8string makes the bytes read as UTF-8 whatever the locale.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string path_filename(const std::string& path) { return utf8_path(native_path(path).filename()); }

std::string path_parent(const std::string& path) { return utf8_path(native_path(path).parent_path()); }

std::string path_join(const std::string& a, const std::string& b) {
    return utf8_path(native_path(a) / native_path(b));
}

bool is_directory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(native_path(path), error);
}

bool is_regular_file(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(native_path(path), error);
}

bool make_directories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(native_path(path), error);
    // The create error is ignored; checking afterwards also counts a folder that already existed
    // as success.
    return is_directory(path);
}

}  // namespace qv
