// The page stack and the two ways a row's state changes: moving the selection and adjusting a value.
#include <algorithm>
#include <cmath>

#include "menu/menu.h"
#include "util/text_format.h"

namespace qv {

// Tries at most n steps, so when no row is selectable the selection is left unchanged. With n = 5,
// moving +1 from 4 gives 0, and moving −1 from 0 gives ((−1) % 5 + 5) % 5 = 4.
void Menu::move_selection(Page& page, int delta) {
    const int n = int(page.items.size());
    if (n < 1) return;
    int c = page.selected;
    for (int tries = 0; tries < n; ++tries) {
        c = ((c + delta) % n + n) % n;
        if (page.items[c].selectable()) {
            page.selected = c;
            return;
        }
    }
}

void Menu::adjust(MenuItem& item, int dir) {
    if (!item.is_enabled()) return;
    // The setters run through copies: a setter may rebuild the page that owns this row.
    switch (item.kind) {
        case MenuItem::Toggle: {
            auto set = item.set_bool;
            set(!item.get_bool());
            break;
        }
        case MenuItem::Choice: {
            // k stays 0 when the current value matches no id, so a step forward lands on the
            // second option. With n = 3, k = 0 and dir −1, the result is (3 + 0 − 1) % 3 = 2, the
            // last option.
            const int n = int(item.options.size());
            if (n < 1) return;
            const std::string v = item.get_choice();
            int k = 0;
            for (int i = 0; i < n; ++i)
                if (item.options[i].first == v) k = i;
            auto set = item.set_choice;
            set(item.options[((n + k + dir) % n + n) % n].first);
            break;
        }
        case MenuItem::Slider: {
            // The value is stepped and clamped, rounded to the step grid, then clamped again,
            // since rounding can leave the range. With 0.1..0.8 step 0.05, 0.78 + 0.05 becomes
            // 0.8, which rounds to 16 × 0.05 = 0.8.
            const double a = clamp(item.get_value() + dir * item.step, item.min, item.max);
            const double b = item.step > 0 ? std::round(a / item.step) * item.step : a;
            auto set = item.set_value;
            set(clamp(b, item.min, item.max));
            break;
        }
        default: break;
    }
}

// A null page is ignored. A valid, selectable selection is kept; otherwise the first selectable
// row is taken, and with none the page's value stays. The reset transition and direction 1 make
// the page slide in.
void Menu::push(std::unique_ptr<Page> page) {
    if (!page) return;
    const int n = int(page->items.size());
    if (n > 0) {
        const bool keep =
            page->selected >= 0 && page->selected < n && page->items[page->selected].selectable();
        if (!keep) {
            for (int i = 0; i < n; ++i)
                if (page->items[i].selectable()) {
                    page->selected = i;
                    break;
                }
        }
    }
    pages.push_back(std::move(page));
    hits.clear();
    transition = 0.0;
    direction = 1;
}

void Menu::pop() {
    if (pages.empty()) return;
    // Off the stack before on_close runs: the callback may push, pop or replace pages itself, and
    // whatever it leaves on the stack stays there.
    std::unique_ptr<Page> closing = std::move(pages.back());
    pages.pop_back();
    // The old rects index rows of the closed page, so they are dropped until the next draw.
    hits.clear();
    transition = 0.0;
    direction = -1;
    if (closing->on_close) {
        auto on_close = std::move(closing->on_close);
        on_close();
    }
}

// With keep, the old page's selection and scroll carry over and no transition starts, so an
// in-place rebuild does not animate. The old page is dropped without running its on_close. A page
// with no rows is placed with its own fields untouched.
void Menu::replace_top(std::unique_ptr<Page> page, bool keep) {
    if (!page) return;
    int selected = 0;
    double scroll = 0.0;
    if (!pages.empty()) {
        if (keep) {
            selected = pages.back()->selected;
            scroll = pages.back()->scroll;
        }
        pages.pop_back();
    }
    hits.clear();
    const int n = int(page->items.size());
    if (n == 0) {
        pages.push_back(std::move(page));
        return;
    }
    page->scroll = scroll;
    // The carried selection is clamped into 0..n − 1. When that row is unselectable, the next
    // selectable one is taken, wrapping.
    page->selected = selected < 0 ? 0 : selected > n - 1 ? n - 1 : selected;
    Page& placed = *page;
    pages.push_back(std::move(page));
    if (!placed.items[placed.selected].selectable()) move_selection(placed, +1);
    if (!keep) {
        transition = 0.0;
        direction = 1;
    }
}

// transition climbs 5.5 per unit of dt, so it reaches 1 after about 0.18 of dt.
void Menu::update(double dt) { transition = std::min(1.0, transition + 5.5 * dt); }

}  // namespace qv
