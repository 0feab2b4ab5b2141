// Tile and sprite images for the synthetic game, packed the way the graphics ROMs hold them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace synthetic_game {

// One 16 x 16 image, one 4-bit pixel value per byte (0 is transparent).
using TileImage = std::array<std::array<uint8_t, 16>, 16>;

// The graphics rows of the romset (sprite pixels even/odd, sprite planes, tile pixels even/odd,
// tile planes) for the given tiles and sprites, numbered from 0.
std::array<std::vector<uint8_t>, 6> pack_graphics(const std::vector<TileImage>& tiles,
                                                  const std::vector<TileImage>& sprites);

std::vector<TileImage> playfield_tiles();
std::vector<TileImage> sprite_tiles();

}  // namespace synthetic_game
