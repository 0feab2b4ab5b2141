#include "host/open_file_utf8.h"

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
