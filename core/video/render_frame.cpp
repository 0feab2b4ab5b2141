#include "video/line_blend.h"
#include "video/line_compose.h"
#include "video/video.h"

namespace {

constexpr int FIRST_PICTURE_LINE = 31;
constexpr int LAST_PICTURE_LINE = FIRST_PICTURE_LINE + FRAME_HEIGHT - 1;

FrameOccupancy occupancy;

}  // namespace

int render_frame(uint32_t* picture) {
    const bool flipped = sprite_flip_screen != 0;
    update_palette_rgb();
    blend_begin_frame();
    build_playfield_occupancy(occupancy.playfields);
    build_text_occupancy(occupancy.text);

    LineState state;
    line_state_begin_frame(state, flipped);
    for (int line = 0; line < LINE_RAM_LINES; ++line) {
        state.line = line;
        line_state_read_line(state, flipped ? LINE_RAM_LINES - 1 - line : line);
        if (line >= FIRST_PICTURE_LINE && line <= LAST_PICTURE_LINE) {
            compose_line(state, occupancy, flipped, picture + (line - FIRST_PICTURE_LINE) * FRAME_WIDTH);
        }
        // Line 0 does not move the playfields: lines 0 and 1 show the same rows.
        if (line > 0) line_state_advance(state);
    }

    draw_sprite_list(flipped);
    return parse_sprite_list();
}
