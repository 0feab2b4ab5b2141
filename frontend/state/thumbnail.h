// The picture of a save slot: the game picture reduced by the smallest whole factor that brings both
// sides to 192 pixels or less, each pixel the mean of its block.
#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// tw x th pixels 0xFFRRGGBB; empty (tw = th = 0) when the picture is empty or smaller than w x h.
std::vector<uint32_t> make_thumbnail(const std::vector<uint32_t>& pixels, int w, int h, int& tw, int& th);

}  // namespace qv
