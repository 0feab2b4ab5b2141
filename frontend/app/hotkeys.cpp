// The frontend's own actions while a game is played: quick save and load, screenshot, and the held
// fast-forward and rewind.
#include "app/frontend.h"
#include "util/paths.h"

namespace qv {

void Frontend::handle_hotkeys() {
    if (pressed.size() < inputs.size()) return;
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const bool down = pressed[game_input_count + size_t(i)] != 0;
        const bool pressed_now = down && !prev_actions[size_t(i)];
        prev_actions[size_t(i)] = down;
        switch (i) {
            case QuickSave:
                if (pressed_now) save_slot("quick");
                break;
            case QuickLoad:
                if (!pressed_now) break;
                if (is_regular_file(states.slot_path("quick"))) load_slot("quick");
                else
                    notify("Quick slot is empty", true);
                break;
            case Screenshot:
                if (pressed_now) take_screenshot();
                break;
            case FastForward: fast_forwarding = down && features.fast_forward; break;
            case Rewind: rewinding = down && states.rewind_enabled; break;
        }
    }
}

}  // namespace qv
