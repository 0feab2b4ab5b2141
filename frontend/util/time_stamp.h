// Local-time stamps: the date of a save slot and the part of a screenshot's file name.
#pragma once

#include <ctime>
#include <string>

namespace qv {

std::string timestamp_text();     // "%Y-%m-%d %H:%M"
std::string timestamp_compact();  // "%Y%m%d-%H%M%S"

// The same formatting for a given calendar time, so the layouts can be checked.
std::string local_time_text(std::time_t when, const char* layout);

}  // namespace qv
