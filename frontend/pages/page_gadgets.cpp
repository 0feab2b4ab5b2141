// The "GADGETS" page: the panels switched on and off, and the way into the arranging mode.
#include "app/frontend.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_gadgets() {
    auto page = std::make_unique<Page>();
    page->title = "GADGETS";
    page->subtitle = "Information panels around the game picture";
    page->items.push_back(make_toggle(
        "Show Gadgets", "", [this] { return gadgets.enabled; },
        [this](bool on) {
            gadgets.enabled = on;
            save_settings();
        }));
    for (const Gadget& gadget : gadgets.list) {
        MenuItem row = make_toggle(
            gadget.label, gadget.from_game ? "Supplied by the game runtime." : "",
            [this, id = gadget.id] {
                const Gadget* g = gadgets.find(id);
                return g && g->on;
            },
            [this, id = gadget.id](bool on) {
                if (Gadget* g = gadgets.find(id)) g->on = on;
                save_settings();
            });
        row.enabled = [this] { return gadgets.enabled; };
        page->items.push_back(std::move(row));
    }
    page->items.push_back(make_action("Arrange Gadgets...", "Move and resize panels on top of the game.",
                                      [this] { enter_arrange_mode(); }));
    return page;
}

}  // namespace qv
