// The pause menu ("PAUSED"): the root page of the Paused mode.
#include "app/frontend.h"
#include "pages/page_rows.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_quick() {
    auto page = std::make_unique<Page>();
    page->title = "PAUSED";
    // The subtitle is built once when the page is made, so the playtime shown is the playtime at
    // that moment.
    page->subtitle = info.title + "  -  " + format_playtime(playtime);
    const auto with_saves = [this] { return features.save_states; };

    add_row(*page, make_action("Resume Game", "Back to the game.", [this] { resume_play(); }));
    add_row(*page, make_action("Restart Game", "Reset the board. Unsaved progress is lost.", [this] {
        confirm(
            "Restart", "Reset the game? Unsaved progress will be lost.", [this] { start_if_loaded(); },
            "Restart");
    }));
    add_row(*page,
            make_action(
                "Save State", "Save to a slot.", [this] { menu.push(page_slots(true)); }, true),
            with_saves);
    add_row(*page,
            make_action(
                "Load State", "Load from a slot.", [this] { menu.push(page_slots(false)); }, true),
            with_saves);
    // A failed save is reported as a notification over the game.
    add_row(*page,
            make_action("Quick Save", "Save to the quick slot (keyboard F5).",
                        [this] {
                            // After saving, play resumes. Quick Load below does not call
                            // resume_play itself.
                            save_slot("quick");
                            resume_play();
                        }),
            with_saves);
    // Quick Load needs save states and an existing "quick" slot file, checked each time the
    // condition is evaluated.
    add_row(*page,
            make_action("Quick Load", "Load the quick slot (keyboard F8).", [this] { load_slot("quick"); }),
            [this] { return features.save_states && is_regular_file(states.slot_path("quick")); });
    add_row(*page, make_action(
                       "Display Settings", "", [this] { menu.push(page_display()); }, true));
    add_row(*page, make_action(
                       "Audio Settings", "", [this] { menu.push(page_audio()); }, true));
    add_row(*page, make_action(
                       "Controller Configuration", "", [this] { menu.push(page_controls()); }, true));
    add_row(*page,
            make_action(
                "Gadgets", "On-screen information panels.", [this] { menu.push(page_gadgets()); }, true),
            [this] { return features.gadgets; });
    add_row(*page, make_action(
                       "Gameplay Settings", "", [this] { menu.push(page_gameplay()); }, true));
    add_row(*page,
            make_action("Screenshot", "Save the current frame as PNG.", [this] { take_screenshot(); }));
    // Only in-game commands are listed here. Unlike the Extras page, they run without a
    // confirmation dialog and without starting the game first.
    for (const CommandInfo& command : adapter->commands()) {
        if (!command.in_game) continue;
        add_row(*page, make_action(command.label, command.description, [this, id = command.id] {
            std::string message;
            const bool ok = adapter->run_command(id, message);
            if (!message.empty()) notify(message, !ok);
            // Play resumes only if the command succeeded. After a failure, the pause menu stays
            // open under the notification.
            if (ok) resume_play();
        }));
    }
    // The text is chosen when the page is built. It promises saved progress only when both
    // autosave and save states are on.
    add_row(*page, make_action("Return to Main Menu",
                               autosave && features.save_states ? "Your progress is saved for Continue."
                                                                : "Unsaved progress is lost.",
                               [this] { return_to_main_menu(); }));
    add_row(*page, make_action("Exit Game", "Quit to the desktop.", [this] {
        confirm(
            "Exit", "Quit " + info.title + "?", [this] { request_quit(); }, "Quit");
    }));

    // Back at the root of the pause menu goes back to the game.
    page->on_event = [this](const UiEvent& event) {
        // Back is taken over only while the pause page is the only page on the stack. On deeper
        // pages it returns false, leaving the event to other handling.
        if ((event.type != UiEventType::Back && event.type != UiEventType::Menu) || menu.pages.size() != 1)
            return false;
        resume_play();
        return true;
    };
    return page;
}

}  // namespace qv
