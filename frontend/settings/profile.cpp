/*
 * Builds the game profile from the embedded text, then applies each profile file that exists as a
 * JSON Merge Patch. The program folder's file goes first and the data folder's second, so the data
 * folder's values win. A file that cannot be read is skipped without a log.
 */
#include "settings/profile.h"

#include <SDL.h>

#include <cstring>

#include "util/files.h"
#include "util/folders.h"
#include "util/paths.h"

namespace qv {

namespace {

constexpr size_t PROFILE_MAX_BYTES = 16 << 20;

}  // namespace

bool load_profile(Json& profile, const std::string& game_id, const char* text) {
    profile = text ? parse_json(text, text + std::strlen(text)) : Json();
    if (!profile.is_object()) profile = Json::object();

    const std::string patches[] = {
        path_join(path_join(base_dir(), "profiles"), game_id + ".json"),
        path_join(pref_dir(game_id), "profile.json"),
    };
    for (const std::string& path : patches) {
        std::vector<uint8_t> bytes;
        if (!is_regular_file(path) || !read_file(path, bytes, PROFILE_MAX_BYTES)) continue;
        const Json patch = parse_json(bytes);
        // Merge Patch rules: a null member deletes the key, objects merge recursively, and any
        // other value replaces the old one.
        if (patch.is_object()) profile.merge_patch(patch);
        else
            SDL_Log("profile %s is not valid JSON - ignored", path.c_str());
    }
    return true;
}

}  // namespace qv
