#include "video/sprite_group_layer.h"

#include "video/line_columns.h"
#include "video/sprites.h"

namespace {

// The buffer's pixel when it belongs to the group (an empty pixel is 0 and so transparent), else 0.
inline uint16_t group_pixel(uint16_t value, uint16_t group) {
    return uint16_t(value & -int(((value >> 10) & 3) == group));
}

}  // namespace

void fill_sprite_group_line(int line, int group, const uint16_t* source_column, uint16_t* __restrict out) {
    const uint16_t* __restrict row = sprite_fb + line * SPRITE_FB_WIDTH;
    const uint16_t g16 = uint16_t(group);
    if (source_column) {
        for (int i = 0; i < VISIBLE_COLUMNS; ++i)
            out[i] = group_pixel(row[source_column[FIRST_VISIBLE_COLUMN + i]], g16);
    } else {
        for (int i = 0; i < VISIBLE_COLUMNS; ++i) out[i] = group_pixel(row[FIRST_VISIBLE_COLUMN + i], g16);
    }
}
