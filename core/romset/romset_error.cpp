#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "romset/romset.h"
#include "romset/romset_sources.h"

char romset_error[ROMSET_ERROR_SIZE];

// A message cut at the buffer's end must not end inside a UTF-8 sequence (paths may hold any text).
static void drop_cut_utf8_sequence() {
    const size_t length = std::strlen(romset_error);
    size_t lead = length;
    while (lead > 0 && (static_cast<unsigned char>(romset_error[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    const unsigned char first = static_cast<unsigned char>(romset_error[lead - 1]);
    const size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (length - (lead - 1) < needed) romset_error[lead - 1] = '\0';
}

void set_romset_error(const char* format, ...) {
    if (romset_error[0] != '\0') return;
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(romset_error, sizeof romset_error, format, args);
    va_end(args);
    if (wanted >= static_cast<int>(sizeof romset_error)) drop_cut_utf8_sequence();
}
