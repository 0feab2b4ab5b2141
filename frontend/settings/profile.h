// The game profile: the profile text embedded in the program, patched (JSON Merge Patch) by
// profiles/<game id>.json next to the program and then by profile.json in the data folder.
#pragma once

#include <string>

#include "settings/json.h"

namespace qv {

// Fills `profile`; an embedded text that does not parse gives an empty object. A profile file that
// is not a JSON object is logged and skipped. Always true.
bool load_profile(Json& profile, const std::string& game_id, const char* text);

}  // namespace qv
