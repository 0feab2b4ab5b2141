// The keyboard and up to four game controllers as the state of the game's inputs and the frontend's
// actions: per-input bindings with autofire, the control presets of the game profile, the "input"
// object of "settings.json", and (for the menus) UiEvents, navigation repeat, the controller menu
// combination and binding capture.
//
// The bindings half is in input_bindings.cpp, controllers.cpp and input_json.cpp; the menu half
// (translate_event, nav_repeat, stick_direction, menu_combo_pressed, poll_capture) in menu_events.cpp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game_adapter.h"
#include "input/binding.h"
#include "input/ui_event.h"
#include "settings/json.h"

namespace qv {

constexpr int MAX_CONTROLLERS = 4;

class InputMapper {
public:
    // Where the keyboard state comes from: SDL's own, or a test's.
    using KeyStateSource = const uint8_t* (*)(int* numkeys);
    // Milliseconds since start-up, 64 bits so that no comparison wraps: SDL's own, or a test's.
    using TickSource = uint64_t (*)();

    // Bindings, polling and presets.
    void attach(const std::vector<InputDescriptor>& inputs);  // empty lists, no autofire, opens controllers
    void open_controllers();                                  // closes and reopens, in joystick order
    int controller_count() const;
    std::string controller_name(int slot) const;  // "-" for an empty slot
    void rumble(uint32_t duration_ms);
    bool binding_active(const Binding& binding, int player) const;
    bool any_bound_input_held() const;
    // One byte per input: 1 held (after autofire), else 0. Opposite directions of a player cancel.
    void poll(std::vector<uint8_t>& pressed, uint64_t frame);
    void apply_preset(const Json& profile, const std::string& name);
    Json to_json() const;
    void from_json(const Json& json);

    // Menu events and binding capture.
    void start_capture();  // capturing, nothing captured yet, the 6 s time-out starts now
    void translate_event(const SDL_Event& event, std::vector<UiEvent>& out);
    void nav_repeat(std::vector<UiEvent>& out);
    int stick_direction() const;
    bool menu_combo_pressed();
    bool poll_capture(Binding& out);

    const std::vector<InputDescriptor>* descriptors = nullptr;  // not owned
    std::vector<std::vector<Binding>> bindings;                 // per input, in descriptor order
    std::vector<int> turbo;                                     // autofire period in frames; 0 or 1 off
    double deadzone = 0.3;                                      // 0.05 .. 0.9 of full deflection
    std::string menu_combo = "back+start";
    bool last_from_pad = false;
    bool capturing = false;
    SDL_GameController* controllers[MAX_CONTROLLERS] = {};  // slot n serves player n
    bool suppress_held = false;  // report nothing until every bound input is released
    Binding captured;
    uint64_t capture_start = 0;
    bool capture_cancelled = false;  // Escape during a capture: it ends without a binding
    bool combo_held = false;
    int nav_dir = 0;
    uint64_t nav_next = 0;
    bool nav_held = false;
    KeyStateSource key_state = SDL_GetKeyboardState;
    TickSource ticks = SDL_GetTicks64;
};

// The profile's control preset names in its key order, or just "default".
std::vector<std::string> preset_names(const Json& profile);

}  // namespace qv
