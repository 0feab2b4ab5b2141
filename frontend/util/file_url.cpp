/*
 * Turns a path into a file URL: it makes the path absolute when it can, switches to forward
 * slashes and percent-encodes byte by byte.
 */
#include "util/file_url.h"

#include <filesystem>
#include <system_error>

#include "util/paths.h"

namespace qv {

namespace {

bool kept_as_is(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
}

}  // namespace

std::string file_url(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(native_path(path), error);
    // When the absolute path cannot be found, the path is used as given.
    if (error) absolute = native_path(path);
    const std::u8string generic = absolute.generic_u8string();
    std::string url = "file://";
    if (generic.empty() || generic[0] != u8'/') url += '/';  // a drive letter: file:///C:/
    static const char HEX[] = "0123456789ABCDEF";
    for (const char8_t ch : generic) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (kept_as_is(c)) {
            url += char(c);
        } else {
            url += '%';
            url += HEX[c >> 4];
            // Two upper-case hex digits per byte: a space becomes %20, and a two-byte UTF-8 letter
            // becomes two escapes.
            url += HEX[c & 15];
        }
    }
    return url;
}

}  // namespace qv
