// The main menu: the root page of the MainMenu mode, over the attract preview.
#include "app/frontend.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_main() {
    auto page = std::make_unique<Page>();
    page->title = "MAIN MENU";
    page->items.push_back(make_action("Start Game",
                                      "Boot the game from power-on, just like the arcade board.",
                                      [this] { start_if_loaded(); }));
    MenuItem resume =
        make_action("Continue", "Pick up from your last session (saved automatically when you leave).",
                    [this] { load_slot("auto"); });
    resume.visible = [this] { return features.save_states && is_regular_file(states.slot_path("auto")); };
    page->items.push_back(std::move(resume));
    const std::string name = content_spec.file_names.empty() ? "the game" : content_spec.file_names[0];
    page->items.push_back(make_action(
        "ROM Selection",
        "Choose which copy of " + name +
            " (or unzipped folder) to use. Current: " + (content_path.empty() ? "none" : content_path),
        [this] { pick_content(); }, true));
    MenuItem panels = make_action(
        "Gadgets",
        "Score, input display, FPS and other on-screen panels: show, hide, "
        "move and resize.",
        [this] { menu.push(page_gadgets()); }, true);
    panels.visible = [this] { return features.gadgets; };
    page->items.push_back(std::move(panels));
    page->items.push_back(make_action("Exit", "Quit to the desktop.", [this] { request_quit(); }));
    page->on_event = [this](const UiEvent& event) {
        if (event.type != UiEventType::Back && event.type != UiEventType::Menu) return false;
        confirm(
            "Exit", "Quit " + info.title + "?", [this] { request_quit(); }, "Quit");
        return true;
    };
    return page;
}

}  // namespace qv
