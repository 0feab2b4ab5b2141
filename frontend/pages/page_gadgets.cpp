// The "GADGETS" page: the panels switched on and off, the way into the arranging mode, and whether
// the game supplies panels of its own.
#include "app/frontend.h"
#include "util/text_format.h"

namespace qv {

namespace {

// Game-supplied gadgets are checked first, then two built-in ids. Any other gadget gets an empty
// description. The frame budget is 1000 / fps, so at 60 fps the text shows "16.7" ms.
std::string gadget_description(const Gadget& gadget, double fps) {
    if (gadget.from_game) return "Supplied by the game runtime.";
    if (gadget.id == "input")
        return "Shows what the game receives from player 1, after remapping and autofire.";
    if (gadget.id == "frametime")
        return "Time spent emulating each frame (lower is better; budget is " + format("%.1f", 1000.0 / fps) +
               " ms).";
    return "";
}

}  // namespace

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
    // The rows capture the gadget's id, not a pointer. Both lambdas look the gadget up again with
    // gadgets.find each time. A missing id reads as off, and a change to it only saves.
    for (const Gadget& gadget : gadgets.list) {
        MenuItem row = make_toggle(
            gadget.label, gadget_description(gadget, info.fps),
            [this, id = gadget.id] {
                const Gadget* found = gadgets.find(id);
                return found && found->on;
            },
            [this, id = gadget.id](bool on) {
                if (Gadget* found = gadgets.find(id)) found->on = on;
                save_settings();
            });
        // Each panel row is enabled only while Show Gadgets is on. The panels keep their own on
        // flags meanwhile.
        row.enabled = [this] { return gadgets.enabled; };
        page->items.push_back(std::move(row));
    }
    page->items.push_back(make_action("Arrange Gadgets...", "Move and resize panels on top of the game.",
                                      [this] { enter_arrange_mode(); }));
    page->items.push_back(make_info(
        "Score / lives / stage panels",
        [this] {
            // Reports only whether game_features.gadgets is empty. It does not list the game's
            // panels.
            return game_features.gadgets.empty() ? std::string("not available") : std::string("see above");
        },
        "Game-data panels appear only when the runtime exposes verified values. This release has no "
        "documented memory map for them, so none are guessed."));
    return page;
}

}  // namespace qv
