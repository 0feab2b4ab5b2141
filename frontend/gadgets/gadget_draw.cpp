// The panels: a rounded box with an accent bar, a pixel-font caption and a value, or for "input" a
// little stick and the player-1 buttons lighting up as they are held.
#include <string>

#include "gadgets/gadgets.h"
#include "gfx/gfx.h"
#include "state/slot_info.h"
#include "theme/theme.h"
#include "util/text_format.h"

namespace qv {

namespace {

// Draws a stick circle whose knob shifts toward the held directions, then a row of button circles
// to its right, from player 0's descriptors only; draw calls it only after checking that both
// input pointers are set.
void draw_input_display(Gfx& gfx, const Theme& theme, const GadgetStats& stats, double X, double Y,
                        double s) {
    bool up = false, down = false, left = false, right = false;
    struct Button {
        std::string caption;
        bool pressed;
    };
    std::vector<Button> buttons;
    const auto& inputs = *stats.inputs;
    const auto& bytes = *stats.frame_inputs;
    // Byte j of the frame's inputs belongs to descriptor j, so the loop stops at the shorter of
    // the two; any nonzero byte counts as held.
    for (size_t j = 0; j < inputs.size() && j < bytes.size(); ++j) {
        const InputDescriptor& d = inputs[j];
        if (d.player != 0) continue;
        const bool pressed = bytes[j] != 0;
        switch (static_cast<InputKind>(d.kind)) {
            case InputKind::Up: up = pressed; break;
            case InputKind::Down: down = pressed; break;
            case InputKind::Left: left = pressed; break;
            case InputKind::Right: right = pressed; break;
            case InputKind::Button:
                // Buttons keep descriptor order; the caption is the short label, else the label's
                // first character.
                buttons.push_back(
                    Button{!d.short_label.empty() ? d.short_label : d.label.substr(0, 1), pressed});
                break;
            default: break;
        }
    }
    const double cx = X + 44 * s, cy = Y + 72 * s, r = 26 * s;
    gfx.circle(cx, cy, r, with_alpha(theme.background2, 0.9));
    const bool any = up || down || left || right;
    // Opposite directions cancel: right and up held put the knob at (+0.55r, -0.55r) from the
    // centre, while left and right together leave it centred horizontally but still in the accent
    // colour.
    gfx.circle(cx + (int(right) - int(left)) * 0.55 * r, cy + (int(down) - int(up)) * 0.55 * r, 0.42 * r,
               any ? theme.accent : theme.text_dim);
    // Button circles are 24 units wide, one every 30 units from 92 units in.
    double bx = X + 92 * s;
    for (const Button& b : buttons) {
        gfx.circle(bx + 12 * s, cy, 12 * s, b.pressed ? theme.accent2 : with_alpha(theme.text_dim, 0.6));
        gfx.text(1, 14 * s, bx + 12 * s, cy - 9 * s, b.caption, b.pressed ? theme.highlight_text : theme.text,
                 1, 0);
        bx += 30 * s;
    }
}

}  // namespace

void Gadgets::draw(Gfx& gfx, const Theme& theme, const GadgetStats& stats, int arrange_index) {
    // When gadgets are off, arranging still draws every panel that is on, not only the selected
    // one.
    if (!enabled && arrange_index < 0) return;
    for (int i = 0; i < int(list.size()); ++i) {
        const Gadget& g = list[i];
        const bool selected = i == arrange_index;
        if (!g.on && !selected) continue;

        // The value stays empty for "input" and for any id that none of these branches match.
        std::string value;
        if (g.id == "fps") {
            value = format("%.1f", stats.fps);
        } else if (g.id == "frametime") {
            value = format("%.2f ms", stats.avg_emulation_ms);
        } else if (g.id == "playtime") {
            value = format_playtime(stats.playtime);
        } else if (g.from_game) {
            GadgetValue v;
            // A game value shows only when there is an adapter, the lookup succeeds and the value
            // is marked valid.
            if (stats.adapter && stats.adapter->gadget_value(g.id, v) && v.valid) {
                value = v.text;
            } else {
                if (!selected) continue;  // an unavailable value shows only while it is being arranged
                value = "--";
            }
        }

        // Units scale by both the window and the gadget: gfx.scale 1.5 with g.scale 2 gives s = 3,
        // a panel 600 pixels wide.
        const double s = gfx.scale * g.scale;
        const double X = gfx.w * g.x, Y = gfx.h * g.y, W = 200 * s;
        // Without the input vectors the "input" panel keeps its taller size but shows its empty
        // value text instead.
        const bool input_display = g.id == "input" && stats.inputs && stats.frame_inputs;
        const double H = (g.id == "input" ? 118 : 66) * s;
        gfx.round_rect(X, Y, W, H, 8 * s, with_alpha(theme.panel, 0.82));
        gfx.fill_rect(X, Y + 8 * s, 3 * s, H - 16 * s, theme.accent);
        if (selected) gfx.stroke_rect(X - 2, Y - 2, W + 4, H + 4, theme.accent2, 2);
        gfx.text(0, 9 * s, X + 14 * s, Y + 10 * s, g.label, theme.accent, 0, 1.0);
        if (input_display) draw_input_display(gfx, theme, stats, X, Y, s);
        else
            gfx.text_fit(1, 30 * s, X + 14 * s, Y + 24 * s, W - 24 * s, value, theme.text, 0);
    }
}

}  // namespace qv
