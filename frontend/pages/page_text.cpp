// Text pages: any text as a scrolling list of lines, and the controls reference built from the
// current bindings.
#include "app/frontend.h"
#include "util/text_format.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_text(const std::string& title, const std::string& text) {
    auto page = std::make_unique<Page>();
    page->title = title;
    page->wide = true;
    // One selectable row per line, so the highlight walks the text and the list scrolls with it.
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        page->items.push_back(
            make_info(text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                      [] { return std::string(); }));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return page;
}

std::unique_ptr<Page> Frontend::page_reference() {
    std::string text;
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string bound;
        if (i < input.bindings.size())
            for (const Binding& binding : input.bindings[i])
                bound += (bound.empty() ? "" : ", ") + binding_label(binding);
        if (bound.empty()) bound = "-";
        // A game whose labels name the player already ("P2 Up") gets no second prefix.
        std::string player = i < game_input_count ? format("P%d ", inputs[i].player + 1) : "";
        if (inputs[i].label.rfind(player, 0) == 0) player.clear();
        text += player + inputs[i].label + ":  " + bound + "\n";
    }
    text += "\nAlways available: Esc = pause menu, F11 = fullscreen.\nController pause menu: " +
            input.menu_combo + ".";
    return page_text("CONTROLS REFERENCE", text);
}

}  // namespace qv
