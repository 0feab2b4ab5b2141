/*
 * Implements the two-layer settings store. Reads walk a dotted key through the user layer and then
 * the profile, taking the first value whose JSON type fits the getter. Writes go only into the
 * user layer and set `dirty`, which save() clears once the write succeeds. load() resets every
 * field before reading, and a file that exists but cannot be used is renamed aside so that the
 * next save does not overwrite it.
 */
#include "settings/settings.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "util/files.h"
#include "util/paths.h"

namespace qv {

namespace {

// A settings file larger than this is no settings file; it is treated as damaged.
constexpr size_t SETTINGS_MAX_BYTES = 16 << 20;

bool is_bool(const Json& value) { return value.is_boolean(); }
bool is_number(const Json& value) {
    // A float NaN does not count as a number, so the read falls through to the profile or the
    // fallback.
    return value.is_number() && !(value.is_number_float() && std::isnan(value.get<double>()));
}
bool is_string(const Json& value) { return value.is_string(); }

// Splits at every dot and keeps empty segments: "a..b" gives "a", "", "b", and "" gives one empty
// segment.
std::vector<std::string> split_key(const std::string& key) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1)
        segments.push_back(key.substr(start, dot - start));
    segments.push_back(key.substr(start));
    return segments;
}

// Keeps a damaged settings file as <path>.bad, replacing an older one. The kept file's path, or empty
// when it could not be moved.
std::string keep_damaged_file(const std::string& path) {
    const std::string kept = path + ".bad";
    std::error_code error;
    // The error_code overload reports failure instead of throwing.
    std::filesystem::rename(native_path(path), native_path(kept), error);
    if (error) {
        SDL_Log("settings %s is not valid JSON and could not be kept as %s - it will be replaced",
                path.c_str(), kept.c_str());
        return "";
    }
    SDL_Log("settings %s is not valid JSON - kept as %s, defaults used", path.c_str(), kept.c_str());
    return kept;
}

}  // namespace

const Json* json_at_path(const Json& root, const std::string& key) {
    const Json* current = &root;
    for (const std::string& segment : split_key(key)) {
        if (!current->is_object()) return nullptr;
        const auto member = current->find(segment);
        if (member == current->end()) return nullptr;
        current = &*member;
    }
    return current;
}

const Json* Settings::layered(const std::string& key, bool (*fits)(const Json&)) const {
    // With the user layer checked first, a user value of the wrong type (a string at a boolean
    // key, say) is passed over and the profile's value is used.
    for (const Json* layer : {&user, &profile})
        if (const Json* value = json_at_path(*layer, key); value && fits(*value)) return value;
    return nullptr;
}

bool Settings::get_bool(const std::string& key, bool fallback) const {
    const Json* value = layered(key, is_bool);
    return value ? value->get<bool>() : fallback;
}

int Settings::get_int(const std::string& key, int fallback) const {
    const Json* value = layered(key, is_number);
    return value ? json_int(*value) : fallback;
}

double Settings::get_double(const std::string& key, double fallback) const {
    const Json* value = layered(key, is_number);
    return value ? value->get<double>() : fallback;
}

std::string Settings::get_string(const std::string& key, const std::string& fallback) const {
    const Json* value = layered(key, is_string);
    return value ? value->get<std::string>() : fallback;
}

bool Settings::feature_enabled(const std::string& name, bool fallback) const {
    const Json* value = json_at_path(profile, "features." + name);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

void Settings::set_value(const std::string& key, const Json& value) {
    // A user layer that is not an object, such as the null before any load, is reset because
    // operator[] below needs objects.
    if (!user.is_object()) user = Json::object();
    Json* current = &user;
    const std::vector<std::string> segments = split_key(key);
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        Json& member = (*current)[segments[i]];
        // For example, set_value("a.b", 1) over the user layer {"a": 5} replaces 5 with {"b": 1}.
        if (!member.is_object()) member = Json::object();
        current = &member;
    }
    (*current)[segments.back()] = value;
    dirty = true;
}

void Settings::save() {
    // Nothing is written before load() has set a path; when the write fails, dirty stays set so
    // that a later save tries again.
    if (!dirty || path.empty()) return;
    const std::string text = dump_json(user, 2);
    if (write_file_atomic(path, text.data(), text.size())) dirty = false;
}

void Settings::load(const std::string& file_path) {
    path = file_path;
    user = Json::object();
    unreadable = false;
    kept_as.clear();
    // A missing file leaves an empty user layer and does not count as unreadable.
    if (!is_regular_file(path)) return;
    std::vector<uint8_t> bytes;
    if (read_file(path, bytes, SETTINGS_MAX_BYTES)) {
        Json parsed = parse_json(bytes);
        if (parsed.is_object()) {
            user = std::move(parsed);
            return;
        }
        // An empty file fails to parse but still counts as no settings rather than as damaged.
        if (bytes.empty()) return;  // nothing to keep
    }
    // This point is reached for a file that read_file refuses (too large or unreadable) and for
    // any non-empty content that is not an object.
    unreadable = true;
    kept_as = keep_damaged_file(path);
}

}  // namespace qv
