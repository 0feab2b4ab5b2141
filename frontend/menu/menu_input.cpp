// Menu events and the mouse, routed to the top page.
#include <cmath>

#include "menu/menu.h"
#include "util/text_format.h"

namespace qv {

// Back on the root page pops nothing. It only sets the flag, which the caller acts on.
void Menu::back_step(bool& back_at_root) {
    if (pages.size() > 1) pop();
    else
        back_at_root = true;
}

// Returns true when the event was consumed. The top page's own handler is asked first, and because
// it may pop pages, the stack is checked again after it runs.
bool Menu::handle(const UiEvent& event, bool& back_at_root) {
    back_at_root = false;
    if (pages.empty()) return false;
    if (pages.back()->on_event) {
        // A copy: the handler often replaces or pops the page that owns it.
        auto on_event = pages.back()->on_event;
        if (on_event(event)) return true;
        if (pages.empty()) return false;
    }
    Page& page = *pages.back();
    const auto type = static_cast<UiEventType>(event.type);
    // A page with no rows swallows every event; only Back and Menu do anything there.
    if (page.items.empty()) {
        if (type == UiEventType::Back || type == UiEventType::Menu) back_step(back_at_root);
        return true;
    }
    MenuItem* row =
        page.selected >= 0 && page.selected < int(page.items.size()) ? &page.items[page.selected] : nullptr;
    switch (type) {
        case UiEventType::Up: move_selection(page, -1); return true;
        case UiEventType::Down: move_selection(page, +1); return true;
        case UiEventType::Left:
        case UiEventType::Right:
            // Left and Right go to any non-Action row. adjust itself ignores disabled rows and
            // kinds that have no value.
            if (row && row->kind != MenuItem::Action) adjust(*row, type == UiEventType::Left ? -1 : +1);
            return true;
        case UiEventType::Accept:
            if (row && row->is_enabled()) {
                // Accept steps a toggle or a choice forward as Right would. On a slider it does
                // nothing.
                if (row->kind == MenuItem::Action && row->action) {
                    // The action runs from a copy, because it may replace the page that owns the
                    // row.
                    auto action = row->action;
                    action();
                } else if (row->kind == MenuItem::Toggle || row->kind == MenuItem::Choice) {
                    adjust(*row, +1);
                }
            }
            return true;
        case UiEventType::Prev:
        case UiEventType::Next:
            // Prev and Next make six single moves, each skipping unselectable rows and wrapping as
            // move_selection does.
            for (int i = 0; i < 6; ++i) move_selection(page, type == UiEventType::Prev ? -1 : +1);
            return true;
        case UiEventType::Back:
        case UiEventType::Menu: back_step(back_at_root); return true;
        default: return false;
    }
}

// A click on a slider row takes the value under the pointer along the track as drawn: the track
// ends 70 S left of the row's right anchor (6 S inside the panel) and is 0.3 of the panel wide.
void Menu::slider_click(MenuItem& item, const HitRect& hit, int x) {
    // Worked case with S = 1, panel x 100 and w 600: hit.x is 90 and hit.w 620, so panel_w = 600,
    // track_w = 180 and track_x = 444. A click at 489 gives g = 0.25; with a range of 0..100 and
    // step 5 that sets 25.
    const double S = hit_scale;
    const double panel_w = hit.w - 20 * S;
    const double track_w = 0.3 * panel_w;
    const double track_x = hit.x + 10 * S + panel_w - 6 * S - track_w - 70 * S;
    const double g = track_w > 0 ? clamp((x - track_x) / track_w, 0.0, 1.0) : 0.0;
    double v = item.min + (item.max - item.min) * g;
    if (item.step > 0) v = std::round(v / item.step) * item.step;
    // The setter runs from a copy, because it may rebuild the page holding item.
    auto set = item.set_value;
    set(clamp(v, item.min, item.max));
}

void Menu::handle_pointer(int x, int y, bool click, int wheel) {
    if (pages.empty()) return;
    Page& page = *pages.back();
    // The wheel moves the selection one selectable row per event, wherever the pointer is.
    if (wheel != 0) {
        move_selection(page, wheel > 0 ? -1 : +1);
        return;
    }
    for (const HitRect& hit : hits) {
        // hits comes from the last draw, and the first rect containing the pointer wins.
        if (!(hit.x <= x && x < hit.x + hit.w && hit.y <= y && y < hit.y + hit.h)) continue;
        if (hit.index < 0 || hit.index >= int(page.items.size())) return;
        MenuItem& row = page.items[hit.index];
        // Hovering over an unselectable row leaves the selection alone. Hovering over any other
        // row selects it even without a click.
        if (!row.selectable()) return;
        page.selected = hit.index;
        if (!click || !row.is_enabled()) return;
        if (row.kind == MenuItem::Slider) {
            slider_click(row, hit, x);
        } else if (row.kind == MenuItem::Action) {
            if (row.action) {
                auto action = row.action;
                action();
            }
        } else {
            // Any other kind goes to adjust, which steps toggles and choices forward and leaves
            // the rest unchanged.
            adjust(row, +1);
        }
        return;
    }
}

}  // namespace qv
