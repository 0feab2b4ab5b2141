// A sprite group as a layer of the composer: the pixels of the sprite frame buffer that belong to it.
#pragma once

#include <cstdint>

// The visible columns of screen line `line` into out[column - 46], in the composer's pixel format
// (line_columns.h); `source_column` maps each screen column to the column it shows (mosaic), null for
// the column itself.
void fill_sprite_group_line(int line, int group, const uint16_t* source_column, uint16_t* __restrict out);
