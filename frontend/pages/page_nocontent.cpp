// The "GAME FILES NEEDED" page: the root page of the NoContent mode. It says which files the game
// needs, lets the player browse for them or search again, and explains itself beside the menu.
#include "app/frontend.h"
#include "util/folders.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_nocontent() {
    auto page = std::make_unique<Page>();
    page->title = "GAME FILES NEEDED";
    page->subtitle = content_spec.description;
    std::string names;
    for (const std::string& name : content_spec.file_names) names += (names.empty() ? "" : ", ") + name;

    page->items.push_back(make_action(
        "Browse for " + names + "...",
        "Pick the file with the controller, keyboard or mouse. You can also drag it onto this window.",
        [this] {
            menu.push(page_browser(path_join(home_dir(), "Downloads"), content_spec.extensions,
                                   "SELECT GAME FILE",
                                   [this](const std::string& path) { load_picked_content(path); }));
        },
        true));
    page->items.push_back(
        make_action("Search Again",
                    "Look in the usual places again: next to the program, Downloads, roms, Emulation/roms.",
                    [this] { search_again(); }));
    // No game runs here, so there is nothing to save on the way out.
    page->items.push_back(make_action("Exit", "", [this] { running = false; }));

    // There is no page below this one to go back to.
    page->on_event = [](const UiEvent& event) {
        return event.type == UiEventType::Back || event.type == UiEventType::Menu;
    };
    page->draw = [this, names](Gfx& g, const Theme& theme, double x, double y, double w, double) {
        std::string text =
            "This program is a native recompilation. It does not include the game's data: you need "
            "your own copy of " +
            names +
            ".\n\nPut it next to the program or in your Downloads folder and it is found "
            "automatically, or browse for it here. The location is remembered.";
        if (!last_error.empty()) text += "\n\nLast error: " + last_error;
        const double S = g.scale;
        const std::vector<std::string> lines = g.wrap_text(1, 22 * S, text, w);
        for (size_t k = 0; k < lines.size(); ++k)
            g.text(1, 22 * S, x, y + double(k) * 26 * S, lines[k], theme.text_dim);
    };
    return page;
}

}  // namespace qv
