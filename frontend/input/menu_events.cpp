// The menu half of the input mapper: keys and controller buttons as UiEvents, the polled stick and
// d-pad with navigation repeat, the controller combination that opens the pause menu, and binding
// capture for the bindings page. Times are 64-bit milliseconds, so nothing wraps however long the
// program runs.
#include <cstdlib>

#include "input/input_mapper.h"

namespace qv {

namespace {

// Navigation repeat: the first repeat comes 380 ms after the first step, and later ones every 90
// ms.
constexpr uint64_t NAV_FIRST_REPEAT_MS = 380;
constexpr uint64_t NAV_REPEAT_MS = 90;
// A capture that sees no input ends after 6 s with no binding.
constexpr uint64_t CAPTURE_TIMEOUT_MS = 6000;
// Raw values past which the stick navigates, and past which an axis motion is captured. The
// capture threshold is higher, so a stick must be pushed well over to be bound.
constexpr int STICK_NAV_THRESHOLD = 20000;
constexpr int CAPTURE_AXIS_THRESHOLD = 26000;

// Magnitude of a 16-bit axis value as unsigned: -32768 counts 32768.
int magnitude(int value) { return std::abs(value); }

// Arrow keys pass auto-repeats through, marked as repeat. The action keys fire only on the first
// press, so holding Enter accepts once.
void key_event(const SDL_KeyboardEvent& key, std::vector<UiEvent>& out) {
    const bool repeat = key.repeat != 0;
    auto once = [&](UiEventType type) {
        if (!repeat) out.push_back(UiEvent{type, false, false});
    };
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_UP: out.push_back(UiEvent{UiEventType::Up, repeat, false}); break;
        case SDL_SCANCODE_DOWN: out.push_back(UiEvent{UiEventType::Down, repeat, false}); break;
        case SDL_SCANCODE_LEFT: out.push_back(UiEvent{UiEventType::Left, repeat, false}); break;
        case SDL_SCANCODE_RIGHT: out.push_back(UiEvent{UiEventType::Right, repeat, false}); break;
        case SDL_SCANCODE_Z:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_KP_ENTER: once(UiEventType::Accept); break;
        case SDL_SCANCODE_X:
        case SDL_SCANCODE_BACKSPACE: once(UiEventType::Back); break;
        case SDL_SCANCODE_ESCAPE: once(UiEventType::Menu); break;
        case SDL_SCANCODE_C:
        case SDL_SCANCODE_DELETE: once(UiEventType::Secondary); break;
        // Paging keys step once per key repeat, each step a fresh event.
        case SDL_SCANCODE_Q:
        case SDL_SCANCODE_PAGEUP: out.push_back(UiEvent{UiEventType::Prev, false, false}); break;
        case SDL_SCANCODE_E:
        case SDL_SCANCODE_PAGEDOWN: out.push_back(UiEvent{UiEventType::Next, false, false}); break;
        default: break;
    }
}

// Buttons not listed, the d-pad included, make no event here; the d-pad and the stick reach the
// menus through nav_repeat polling.
void button_event(int button, std::vector<UiEvent>& out) {
    UiEventType type;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: type = UiEventType::Accept; break;
        case SDL_CONTROLLER_BUTTON_B: type = UiEventType::Back; break;
        case SDL_CONTROLLER_BUTTON_X: type = UiEventType::Secondary; break;
        case SDL_CONTROLLER_BUTTON_START: type = UiEventType::Menu; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: type = UiEventType::Prev; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: type = UiEventType::Next; break;
        default: return;
    }
    out.push_back(UiEvent{type, false, true});
}

}  // namespace

const char* ui_event_name(int type) {
    if (type == int(UiEventType::Accept)) return "Accept";
    if (type == int(UiEventType::Back)) return "Back";
    return "";
}

// The start time comes from the ticks source, so a test can drive the timeout.
void InputMapper::start_capture() {
    capturing = true;
    capture_cancelled = false;
    captured = Binding{};
    capture_start = ticks();
}

void InputMapper::translate_event(const SDL_Event& event, std::vector<UiEvent>& out) {
    // Plugging in or removing a controller reopens all slots, which can move a pad to another
    // slot, and produces no UiEvent.
    if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
        open_controllers();
        return;
    }
    if (capturing) {
        // Nothing reaches the menus; the last input of a pass (a binding, or Escape to cancel) wins.
        auto capture = [&](Binding binding) {
            captured = binding;
            capture_cancelled = false;
        };
        if (event.type == SDL_KEYDOWN) {
            // Escape cancels, clearing any binding captured earlier in the same pass; a later key,
            // button or axis in the pass replaces the cancel again.
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                captured = Binding{};
                capture_cancelled = true;
            } else {
                capture(Binding{Binding::Key, int(event.key.keysym.scancode)});
            }
        } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            // The Guide button cannot be bound and is ignored during capture.
            if (event.cbutton.button != SDL_CONTROLLER_BUTTON_GUIDE)
                capture(Binding{Binding::Button, int(event.cbutton.button)});
        } else if (event.type == SDL_CONTROLLERAXISMOTION) {
            const int axis = event.caxis.axis;
            // Only motions past 26000 count: a left-stick Y of -30000 captures AxisNegative on
            // left Y.
            if (magnitude(event.caxis.value) > CAPTURE_AXIS_THRESHOLD) {
                // A trigger is one direction, whatever sign a platform reports it with.
                const bool positive = event.caxis.value > 0 || axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                                      axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
                capture(Binding{positive ? Binding::AxisPositive : Binding::AxisNegative, axis});
            }
        }
        return;
    }
    // Outside capture, keys and buttons also record in last_from_pad which device was used last;
    // other events are ignored.
    if (event.type == SDL_KEYDOWN) {
        last_from_pad = false;
        key_event(event.key, out);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        last_from_pad = true;
        button_event(event.cbutton.button, out);
    }
}

// Returns 1..4, the values of UiEventType Up, Down, Left and Right, so nav_repeat can cast it
// directly. Controllers are checked in slot order and the first with any direction decides; within
// one controller the stick comes before the d-pad.
int InputMapper::stick_direction() const {
    for (SDL_GameController* pad : controllers) {
        if (!pad) continue;
        const int lx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const int ly = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // The dominant axis wins; a stick exactly on the diagonal counts as horizontal.
        if (ly < -STICK_NAV_THRESHOLD && magnitude(lx) < magnitude(ly)) return 1;
        if (ly > STICK_NAV_THRESHOLD && magnitude(lx) < magnitude(ly)) return 2;
        if (lx < -STICK_NAV_THRESHOLD) return 3;
        if (lx > STICK_NAV_THRESHOLD) return 4;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) return 1;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return 2;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) return 3;
        if (SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) return 4;
    }
    return 0;
}

// A new direction, or one after a release, emits a non-repeat event at once and schedules the
// first repeat. Holding it emits repeat events whenever a call finds now at or past nav_next. Held
// from t = 0 with frequent calls, events come at 0, 380, 470 and 560 ms, and so on.
void InputMapper::nav_repeat(std::vector<UiEvent>& out) {
    if (capturing) return;
    const int dir = stick_direction();
    const uint64_t now = ticks();
    if (dir == 0) {
        nav_dir = 0;
        nav_held = false;
    } else if (nav_held && dir == nav_dir) {
        if (now >= nav_next) {
            out.push_back(UiEvent{UiEventType(dir), true, true});
            nav_next = now + NAV_REPEAT_MS;
        }
    } else {
        out.push_back(UiEvent{UiEventType(dir), false, true});
        nav_dir = dir;
        nav_held = true;
        nav_next = now + NAV_FIRST_REPEAT_MS;
        last_from_pad = true;
    }
}

// Looks up menu_combo by name; a name not in the table matches nothing and never fires. A
// combination counts when one controller holds all of its buttons at once.
bool InputMapper::menu_combo_pressed() {
    static const struct {
        const char* name;
        SDL_GameControllerButton buttons[3];
        int count;
    } combos[] = {
        {"back+start", {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}, 2},
        {"l3+r3", {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK}, 2},
        {"guide", {SDL_CONTROLLER_BUTTON_GUIDE}, 1},
        {"lb+rb+start",
         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
          SDL_CONTROLLER_BUTTON_START},
         3},
    };
    bool held = false;
    for (const auto& combo : combos) {
        if (menu_combo != combo.name) continue;
        for (SDL_GameController* pad : controllers) {
            if (!pad) continue;
            bool all = true;
            for (int i = 0; i < combo.count; ++i)
                all = all && SDL_GameControllerGetButton(pad, combo.buttons[i]);
            held = held || all;
        }
    }
    // Edge-triggered: true only on the call where the combination becomes held, so holding it
    // fires once. combo_held is updated on every call.
    const bool pressed = held && !combo_held;
    combo_held = held;
    return pressed;
}

// Returns true when no capture is running, or when one has just ended with out set to the captured
// binding (None after a cancel or timeout). While it is still waiting, it returns false and leaves
// out untouched.
bool InputMapper::poll_capture(Binding& out) {
    if (!capturing) return true;
    const bool done =
        captured.kind != Binding::None || capture_cancelled || ticks() - capture_start > CAPTURE_TIMEOUT_MS;
    if (!done) return false;
    out = captured;
    capturing = false;
    capture_cancelled = false;
    suppress_held = true;
    return true;
}

}  // namespace qv
