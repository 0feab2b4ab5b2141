/*
 * Builds the theme list: the built-in themes first, then one theme for each JSON file in a folder
 * that passes the shape checks. Each file theme is a copy of the theme its "base" names, with the
 * file's id, name, colours and backdrop laid over it. File themes are appended as they load, in
 * the folder listing's order, so a file can name an earlier file's id as its base. Lookup by id
 * returns the first match and falls back to the first theme.
 */
#include <utility>

#include "theme/theme.h"
#include "util/dir_list.h"
#include "util/files.h"

namespace qv {

namespace {

// 1 MiB; a larger theme file is skipped without being read.
constexpr size_t THEME_MAX_BYTES = 1 << 20;

struct ColorField {
    const char* key;
    SDL_Color Theme::*field;
};

// Maps each JSON key under "colors" to the Theme member it sets; keys not in this table are
// ignored.
constexpr ColorField COLOR_FIELDS[] = {
    {"background", &Theme::background}, {"background2", &Theme::background2},
    {"panel", &Theme::panel},           {"panel_edge", &Theme::panel_edge},
    {"accent", &Theme::accent},         {"accent2", &Theme::accent2},
    {"accent3", &Theme::accent3},       {"text", &Theme::text},
    {"text_dim", &Theme::text_dim},     {"highlight_text", &Theme::highlight_text},
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A member that is absent, or present with the given type.
bool absent_or(const Json& file, const char* key, Json::value_t type) {
    const auto member = file.find(key);
    return member == file.end() || member->type() == type;
}

// The theme a file describes, built on the theme its "base" names; false when the file is no theme.
bool theme_from_file(const Json& file, const std::vector<Theme>& themes, Theme& out) {
    using Type = Json::value_t;
    // Every type check comes before out is first written, so a refused file leaves out as it was.
    if (!file.is_object() || !file.contains("id") || !file["id"].is_string()) return false;
    for (const char* key : {"base", "name", "backdrop"})
        if (!absent_or(file, key, Type::string)) return false;
    if (!absent_or(file, "colors", Type::object)) return false;

    // An unknown base falls back, through find_theme, to the first theme in the list.
    out = find_theme(themes, file.value("base", std::string("arcade_gold")));
    out.id = file["id"].get<std::string>();
    out.name = file.value("name", out.id);
    if (const auto colors = file.find("colors"); colors != file.end())
        for (const ColorField& color : COLOR_FIELDS)
            if (const auto value = colors->find(color.key); value != colors->end())
                out.*color.field = parse_color(*value, out.*color.field);
    out.backdrop = file.value("backdrop", out.backdrop);
    return true;
}

}  // namespace

SDL_Color parse_color(const Json& value, SDL_Color fallback) {
    if (!value.is_string()) return fallback;
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
    uint32_t number = 0;
    for (size_t i = 1; i < text.size() && hex_digit(text[i]) >= 0; ++i)
        number = number << 4 | hex_digit(text[i]);
    // A six-digit colour gets alpha 255: "#FF8000" gives 255, 128, 0, 255.
    if (text.size() == 7) return {uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number), 255};
    return {uint8_t(number >> 24), uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)};
}

void load_themes(std::vector<Theme>& themes, const std::string& folder) {
    for (Theme& theme : builtin_themes()) themes.push_back(std::move(theme));
    for (const DirEntry& entry : list_dir(folder, {".json"})) {
        std::vector<uint8_t> bytes;
        if (entry.is_dir || !read_file(entry.path, bytes, THEME_MAX_BYTES)) continue;
        Theme theme = themes.front();
        if (theme_from_file(parse_json(bytes), themes, theme)) themes.push_back(std::move(theme));
    }
}

const Theme& find_theme(const std::vector<Theme>& themes, const std::string& id) {
    // A file theme that reuses an existing id is still appended, but this returns the earlier one,
    // so the later one is never found by id.
    for (const Theme& theme : themes)
        if (theme.id == id) return theme;
    if (!themes.empty()) return themes.front();
    // Only reached with an empty list; being static, it outlives the call, so the returned
    // reference stays valid.
    static const Theme fallback = builtin_themes().front();
    return fallback;
}

std::string theme_name(const std::vector<Theme>& themes, const std::string& id) {
    return find_theme(themes, id).name;
}

std::vector<std::string> theme_ids(const std::vector<Theme>& themes) {
    std::vector<std::string> ids;
    for (const Theme& theme : themes) ids.push_back(theme.id);
    return ids;
}

}  // namespace qv
