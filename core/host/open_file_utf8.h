// Opening files by UTF-8 path. On Windows the narrow fopen reads paths in the ANSI code page, so the
// path goes through the wide-character open there.
#pragma once

#include <cstdio>

// Returns null when the file cannot be opened or the path or mode is not valid UTF-8 (or, on
// Windows, longer than 4095 UTF-16 code units for the path, 15 for the mode).
FILE* open_file_utf8(const char* path, const char* mode);

// The same for the files the user's folders hold: a path that names anything but a regular file (a
// folder, a pipe, a device) is refused, so that nothing can block the open or stream without end.
FILE* open_regular_file_utf8(const char* path, const char* mode);
