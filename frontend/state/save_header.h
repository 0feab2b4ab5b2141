// The JSON header of a save file, type-checked: a file whose header is no object, or holds one of
// these keys with another JSON type or value, is a damaged file.
#pragma once

#include <cstdint>
#include <string>

#include "settings/json.h"

namespace qv {

struct SaveHeader {
    std::string game;        // "game"; empty when absent
    std::string date = "?";  // "date"; "?" when absent
    double playtime = 0;     // "playtime": finite, 0 <= p < 1e9; 0 when absent
    int64_t tw = 0;          // "tw" and "th": integers; 0 when absent
    int64_t th = 0;
    bool thumbnail_size_valid() const;  // both 1 .. 192
    uint64_t thumbnail_bytes() const;   // tw x th x 4
};

bool read_save_header(const Json& header, SaveHeader& out);

Json make_save_header(const std::string& game, double playtime, int tw, int th);

}  // namespace qv
