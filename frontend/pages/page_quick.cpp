// The pause menu ("PAUSED"): the root page of the Paused mode.
#include "app/frontend.h"
#include "util/paths.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_quick() {
    auto page = std::make_unique<Page>();
    page->title = "PAUSED";
    page->subtitle = info.title + "  -  " + format_playtime(playtime);
    const auto with_saves = [this] { return features.save_states; };

    page->items.push_back(make_action("Resume Game", "Back to the game.", [this] { resume_play(); }));
    page->items.push_back(make_action("Restart Game", "Reset the board. Unsaved progress is lost.", [this] {
        confirm(
            "Restart", "Reset the game? Unsaved progress will be lost.", [this] { start_if_loaded(); },
            "Restart");
    }));
    MenuItem quick_save = make_action("Quick Save", "Save to the quick slot (keyboard F5).", [this] {
        save_slot("quick");
        resume_play();
    });
    quick_save.visible = with_saves;
    page->items.push_back(std::move(quick_save));
    MenuItem quick_load =
        make_action("Quick Load", "Load the quick slot (keyboard F8).", [this] { load_slot("quick"); });
    quick_load.visible = [this] {
        return features.save_states && is_regular_file(states.slot_path("quick"));
    };
    page->items.push_back(std::move(quick_load));
    MenuItem panels = make_action(
        "Gadgets", "On-screen information panels.", [this] { menu.push(page_gadgets()); }, true);
    panels.visible = [this] { return features.gadgets; };
    page->items.push_back(std::move(panels));
    page->items.push_back(
        make_action("Screenshot", "Save the current frame as PNG.", [this] { take_screenshot(); }));
    for (const CommandInfo& command : adapter->commands()) {
        if (!command.in_game) continue;
        page->items.push_back(make_action(command.label, command.description, [this, id = command.id] {
            std::string message;
            const bool ok = adapter->run_command(id, message);
            if (!message.empty()) notify(message, !ok);
            if (ok) resume_play();
        }));
    }
    page->items.push_back(make_action("Return to Main Menu",
                                      autosave && features.save_states
                                          ? "Your progress is saved for Continue."
                                          : "Unsaved progress is lost.",
                                      [this] { return_to_main_menu(); }));
    page->items.push_back(make_action("Exit Game", "Quit to the desktop.", [this] {
        confirm(
            "Exit", "Quit " + info.title + "?", [this] { request_quit(); }, "Quit");
    }));
    page->on_event = [this](const UiEvent& event) {
        if ((event.type != UiEventType::Back && event.type != UiEventType::Menu) || menu.pages.size() != 1)
            return false;
        resume_play();
        return true;
    };
    return page;
}

}  // namespace qv
