/*
 * Wraps nlohmann::json so that reading and printing file contents never throws. parse_json scans
 * the raw text for nesting depth before the library's non-throwing parser sees it, so both bad
 * syntax and too-deep nesting come back as a discarded value. The vector and string overloads only
 * pass their byte range on to the pointer form.
 */
#include "settings/json.h"

#include <climits>
#include <cmath>

namespace qv {

namespace {

// The deepest nesting of arrays and objects in the text, strings skipped; stops counting once past
// the limit.
bool nesting_within_limit(const char* begin, const char* end) {
    int depth = 0;
    bool in_string = false;
    for (const char* p = begin; p < end; ++p) {
        const char c = *p;
        if (in_string) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\') ++p;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Only opening brackets are checked: with a limit of 64, the 65th unclosed '[' fails
            // at once and the rest is not read.
            if (++depth > JSON_MAX_DEPTH) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

Json parse_json(const char* begin, const char* end) {
    if (!nesting_within_limit(begin, end)) return Json(Json::value_t::discarded);
    return Json::parse(begin, end, nullptr, false);
}

Json parse_json(const std::vector<uint8_t>& bytes) {
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    return parse_json(begin, begin + bytes.size());
}

Json parse_json(const std::string& text) { return parse_json(text.data(), text.data() + text.size()); }

int json_int(const Json& number) {
    const double value = number.is_number() ? number.get<double>() : 0.0;
    if (std::isnan(value)) return 0;
    // The value is saturated before the cast because converting an out-of-range double to int is
    // undefined behaviour; 2.9 gives 2 and -2.9 gives -2.
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

std::string dump_json(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace qv
