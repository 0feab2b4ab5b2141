// The one modal dialog: a title, a wrapped message and one or two buttons. While it is open every
// menu event goes to it. Opening it replaces whatever it showed before; the old callback is dropped
// without being called.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "input/ui_event.h"

namespace qv {

class Gfx;
struct Theme;

struct Dialog {
    bool open = false;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // left to right
    int selected = 0;
    std::function<void(int)> on_choice;  // the chosen button's index; may be empty

    // yes_label and "Cancel", "Cancel" selected; on_yes runs only when the first button is chosen.
    void show_confirm(const std::string& title, const std::string& message, std::function<void()> on_yes,
                      const std::string& yes_label);
    // One "OK" button and no callback.
    void show_alert(const std::string& title, const std::string& message);
    // Moves the selection, or closes the dialog and then reports the choice (the dialog is closed
    // before the callback runs, so the callback may open another one).
    void handle(const UiEvent& event);
    void draw(Gfx& gfx, const Theme& theme) const;
};

}  // namespace qv
