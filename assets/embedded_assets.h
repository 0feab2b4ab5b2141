// The files embedded into the program at build time (see EmbedFile.cmake).
#pragma once

#include <cstddef>

namespace assets {

// The game profile: members, control presets and gadget items of Brakmor, as JSON text.
extern const unsigned char brakmor_profile_json[];  // NUL-terminated
extern const size_t brakmor_profile_json_size;

inline const char* profile_text() { return reinterpret_cast<const char*>(brakmor_profile_json); }

}  // namespace assets
