// The main menu: the root page of the MainMenu mode, over the attract preview.
#include "app/frontend.h"
#include "pages/page_rows.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_main() {
    auto page = std::make_unique<Page>();
    page->title = "MAIN MENU";
    // The same save-states condition is shared by the rows that need save states.
    const auto with_saves = [this] { return features.save_states; };

    add_row(*page, make_action("Start Game", "Boot the game from power-on, just like the arcade board.",
                               [this] { start_if_loaded(); }));
    // The Continue condition checks for the "auto" slot file each time it is evaluated, so
    // Continue appears once an autosave exists on disk.
    add_row(*page,
            make_action("Continue", "Pick up from your last session (saved automatically when you leave).",
                        [this] { load_slot("auto"); }),
            [this] { return features.save_states && is_regular_file(states.slot_path("auto")); });
    add_row(
        *page,
        make_action(
            "Load Game", "Load a save state from a slot.", [this] { menu.push(page_slots(false)); }, true),
        with_saves);
    add_row(*page, make_action(
                       "Display Settings", "Screen size, filtering, CRT effects, colour and borders.",
                       [this] { menu.push(page_display()); }, true));
    add_row(*page, make_action(
                       "Audio Settings", "Volume, output device and latency.",
                       [this] { menu.push(page_audio()); }, true));
    add_row(*page, make_action(
                       "Controller Settings", "Button mapping, presets, dead zone and the menu shortcut.",
                       [this] { menu.push(page_controls()); }, true));
    add_row(*page, make_action(
                       "Gameplay Settings", "Autofire, rewind, autosave and game options.",
                       [this] { menu.push(page_gameplay()); }, true));
    add_row(
        *page,
        make_action(
            "Gadgets", "Score, input display, FPS and other on-screen panels: show, hide, move and resize.",
            [this] { menu.push(page_gadgets()); }, true),
        [this] { return features.gadgets; });
    const std::string name = content_spec.file_names.empty() ? "the game" : content_spec.file_names[0];
    // The description, including the current content_path, is built when the page is built. It
    // does not follow a later change until the page is built again.
    add_row(*page, make_action(
                       "ROM Selection",
                       "Choose which copy of " + name + " (or unzipped folder) to use. Current: " +
                           (content_path.empty() ? "none" : content_path),
                       [this] { pick_content(); }, true));
    add_row(*page, make_action(
                       "Extras", "Service menu, screenshots, data folders and more.",
                       [this] { menu.push(page_extras()); }, true));
    add_row(*page,
            make_action(
                "About", "About this game and this release.", [this] { menu.push(page_about()); }, true));
    // Exit quits without a dialog. Back and Menu on this page ask for confirmation instead.
    add_row(*page, make_action("Exit", "Quit to the desktop.", [this] { request_quit(); }));

    // Back never leaves the main menu: it asks whether to quit.
    page->on_event = [this](const UiEvent& event) {
        // Events other than Back and Menu return false and are left to other handling. Returning
        // true marks the event as handled here.
        if (event.type != UiEventType::Back && event.type != UiEventType::Menu) return false;
        confirm(
            "Exit", "Quit " + info.title + "?", [this] { request_quit(); }, "Quit");
        return true;
    };
    return page;
}

}  // namespace qv
