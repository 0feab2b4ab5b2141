/*
 * Reads and writes the JSON header of a save. read_save_header walks every member, checks the type
 * and range of five known keys and ignores any other key, so an extra key never damages a file but
 * a known key of the wrong type does. Sides are kept as int64 so that out-of-range values survive
 * until thumbnail_size_valid rejects them.
 */
#include "state/save_header.h"

#include <cmath>

#include "state/state_manager.h"
#include "util/time_stamp.h"

namespace qv {

namespace {

constexpr double PLAYTIME_LIMIT = 1e9;

}  // namespace

bool SaveHeader::thumbnail_size_valid() const {
    return tw >= 1 && tw <= THUMBNAIL_MAX_SIDE && th >= 1 && th <= THUMBNAIL_MAX_SIDE;
}

uint64_t SaveHeader::thumbnail_bytes() const { return uint64_t(tw) * uint64_t(th) * 4; }

bool read_save_header(const Json& header, SaveHeader& out) {
    if (!header.is_object()) return false;
    // The reset makes every absent key take its default rather than a value left from an earlier
    // header.
    out = SaveHeader{};
    for (const auto& [key, value] : header.items()) {
        if (key == "game" || key == "date") {
            if (!value.is_string()) return false;
            (key == "game" ? out.game : out.date) = value.get<std::string>();
        } else if (key == "playtime") {
            if (!value.is_number()) return false;
            const double seconds = value.get<double>();
            // For example, 3600.5 is kept, while -1, 1e9 and infinity make the header damaged.
            if (!std::isfinite(seconds) || seconds < 0 || seconds >= PLAYTIME_LIMIT) return false;
            out.playtime = seconds;
        } else if (key == "tw" || key == "th") {
            if (!value.is_number_integer()) return false;
            // A value beyond int64 reads as unusable, like any other size out of range.
            const int64_t side = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                                     ? -1
                                     : value.get<int64_t>();
            (key == "tw" ? out.tw : out.th) = side;
        }
    }
    return true;
}

Json make_save_header(const std::string& game, double playtime, int tw, int th) {
    Json header = Json::object();
    header["date"] = timestamp_text();
    header["format"] = 1;
    header["game"] = game;
    header["playtime"] = playtime;
    header["th"] = th;
    header["tw"] = tw;
    return header;
}

}  // namespace qv
