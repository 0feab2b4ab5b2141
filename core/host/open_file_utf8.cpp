#include "host/open_file_utf8.h"

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

FILE* open_file_utf8(const char* path, const char* mode) {
    wchar_t wide_path[4096];
    wchar_t wide_mode[16];
    if (!MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide_path, 4096)) return nullptr;
    if (!MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, mode, -1, wide_mode, 16)) return nullptr;
    return _wfopen(wide_path, wide_mode);
}

#else

FILE* open_file_utf8(const char* path, const char* mode) { return std::fopen(path, mode); }

#endif

FILE* open_regular_file_utf8(const char* path, const char* mode) {
    const std::string text(path);
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(std::u8string(text.begin(), text.end())), error);
    // A path that does not exist yet is left to the open: it fails for reading and creates for writing.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return nullptr;
    return open_file_utf8(path, mode);
}
