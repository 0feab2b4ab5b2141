// JSON for the frontend's files (settings, profile, themes, bindings, save headers): nlohmann::json
// used only in its forms that do not throw, since every file read may be damaged.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

using Json = nlohmann::json;

// Deeper documents are refused: the library's printing and merging recurse once per level.
constexpr int JSON_MAX_DEPTH = 64;

// The parsed value, or a discarded value (is_discarded()) when the text is not valid JSON or nests
// deeper than JSON_MAX_DEPTH.
Json parse_json(const char* begin, const char* end);
Json parse_json(const std::vector<uint8_t>& bytes);
Json parse_json(const std::string& text);

// A JSON number as an int: truncated toward zero, saturated at the ends of the int range (NaN gives 0).
int json_int(const Json& number);

// The text of a value; bytes that are not valid UTF-8 (a file name on Linux) become U+FFFD instead
// of stopping the program. indent < 0 gives the compact form.
std::string dump_json(const Json& value, int indent);

}  // namespace qv
