/*
 * Runs the single modal dialog. show_confirm or show_alert fill its fields and open it, handle
 * turns menu events into selection moves or a closing choice, and draw paints it centred over the
 * screen with the buttons right-aligned.
 */
#include "ui/dialog.h"

#include <algorithm>

#include "gfx/gfx.h"
#include "theme/theme.h"

namespace qv {

void Dialog::show_confirm(const std::string& t, const std::string& m, std::function<void()> on_yes,
                          const std::string& yes_label) {
    open = true;
    title = t;
    message = m;
    buttons = {yes_label, "Cancel"};
    // Cancel starts selected, so an Accept pressed straight away does not run on_yes.
    selected = 1;
    on_choice = [on_yes = std::move(on_yes)](int index) {
        if (index == 0 && on_yes) on_yes();
    };
}

void Dialog::show_alert(const std::string& t, const std::string& m) {
    open = true;
    title = t;
    message = m;
    buttons = {"OK"};
    selected = 0;
    on_choice = nullptr;
}

void Dialog::handle(const UiEvent& event) {
    if (!open) return;
    // At least 1, so the modulo below never divides by zero on an empty button list.
    const int n = std::max<int>(1, int(buttons.size()));
    switch (static_cast<UiEventType>(event.type)) {
        case UiEventType::Up:
        case UiEventType::Down:
        // Up, Down and Right all step forward; with two buttons any of them toggles the selection.
        case UiEventType::Right: selected = (selected + 1) % n; break;
        // Adding n before the modulo keeps the result non-negative: n = 2 and selected 0 give 1.
        case UiEventType::Left: selected = (selected + n - 1) % n; break;
        case UiEventType::Accept: {
            open = false;
            // A copy, because the callback may open another dialog, which reassigns on_choice
            // while the called function object is still running.
            auto choice = on_choice;
            if (choice) choice(selected);
            break;
        }
        case UiEventType::Back:
        case UiEventType::Menu: {
            open = false;
            auto choice = on_choice;
            // In a confirm the last button is Cancel; a one-button alert just closes without a
            // call.
            if (buttons.size() >= 2 && choice) choice(int(buttons.size()) - 1);
            break;
        }
        default: break;
    }
}

void Dialog::draw(Gfx& gfx, const Theme& theme) const {
    if (!open) return;
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    gfx.fill_rect(0, 0, W, H, rgb(0, 170));
    const double bw = std::min(620 * S, 0.8 * W);
    const auto lines = gfx.wrap_text(1, 24 * S, message, bw - 60 * S);
    // One 28 S row per message line plus 170 S for title, padding and buttons: two lines at S = 1
    // make 226.
    const double bh = (28.0 * lines.size() + 120) * S + 50 * S;
    const double x = (W - bw) / 2, y = (H - bh) / 2;
    gfx.round_rect(x, y, bw, bh, 12 * S, with_alpha(theme.panel, 0.98));
    gfx.fill_rect(x, y, bw, 4 * S, theme.accent);
    gfx.text(0, 16 * S, x + 30 * S, y + 26 * S, title, theme.accent, 0, 1.5 * S);
    for (size_t i = 0; i < lines.size(); ++i)
        gfx.text(1, 24 * S, x + 30 * S, y + 64 * S + 28 * S * i, lines[i], theme.text);
    const int k = int(buttons.size());
    // Right-aligns the row of 160 S buttons with 14 S gaps and a 30 S margin: two buttons at S = 1
    // start 364 before the right edge, the second at 190.
    double bx = x + bw - 30 * S - k * 160 * S - (k - 1) * 14 * S;
    const double by = y + bh - 62 * S;
    for (int i = 0; i < k; ++i, bx += 174 * S) {
        const bool sel = i == selected;
        gfx.round_rect(bx, by, 160 * S, 40 * S, 6 * S, sel ? theme.accent : with_alpha(theme.text_dim, 0.25));
        gfx.text(1, 24 * S, bx + 80 * S, by + 6 * S, buttons[i], sel ? theme.highlight_text : theme.text, 1);
    }
}

}  // namespace qv
