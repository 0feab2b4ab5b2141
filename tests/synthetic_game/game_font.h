// A 5 x 7 font for the synthetic game's text layer.
#pragma once

#include <cstdint>

namespace synthetic_game {

// Seven rows of the character's glyph, bit 4 the leftmost pixel; all zero for characters without
// one (the space included).
const uint8_t* glyph_rows(char c);

}  // namespace synthetic_game
