// The files embedded into the program at build time (see EmbedFile.cmake).
#pragma once

#include <cstddef>

namespace assets {

// The game profile: members, control presets and gadget items of Brakmor, as JSON text.
extern const unsigned char brakmor_profile_json[];  // NUL-terminated
extern const size_t brakmor_profile_json_size;

inline const char* profile_text() { return reinterpret_cast<const char*>(brakmor_profile_json); }

// The interface's faces, TrueType: "Press Start 2P" (pixel font) and "Rajdhani SemiBold".
extern const unsigned char font_press_start_2p[];
extern const size_t font_press_start_2p_size;
extern const unsigned char font_rajdhani_semibold[];
extern const size_t font_rajdhani_semibold_size;

}  // namespace assets
