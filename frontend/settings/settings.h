// The layered settings store: the game profile below, the user's "settings.json" on top, values
// addressed by dotted keys ("display.filter" is the member "filter" of the object "display").
#pragma once

#include <string>

#include "settings/json.h"

namespace qv {

// The value at a dotted key, or null when a segment is missing or a value on the way is no object.
const Json* json_at_path(const Json& root, const std::string& key);

class Settings {
public:
    // Layered reads: the user's value when it has the getter's JSON type, else the profile's, else the
    // default. Numbers of every kind count for get_int and get_double; get_int truncates toward zero
    // and saturates at the ends of the int range.
    bool get_bool(const std::string& key, bool fallback) const;
    int get_int(const std::string& key, int fallback) const;
    double get_double(const std::string& key, double fallback) const;
    std::string get_string(const std::string& key, const std::string& fallback) const;
    // The profile's "features.<name>" when it is a boolean; the user cannot switch features.
    bool feature_enabled(const std::string& name, bool fallback) const;

    // Stores a copy at the key in the user layer, making objects on the way (replacing other values).
    void set_value(const std::string& key, const Json& value);
    // Writes the user layer when something changed: indent 2, sorted keys, UTF-8, no final newline.
    void save();
    // Reads the user layer from the file. A file that holds anything but a JSON object is moved aside
    // as <path>.bad (and logged) before the next save can replace it.
    void load(const std::string& path);

    Json profile;  // the game profile; null until load_profile
    Json user;     // the user layer; an object once loaded
    std::string path;
    bool dirty = false;
    bool unreadable = false;  // the last load found a file it could not use: defaults are in use
    std::string kept_as;      // where that file was kept; empty when it could not be moved aside

private:
    const Json* layered(const std::string& key, bool (*fits)(const Json&)) const;
};

}  // namespace qv
