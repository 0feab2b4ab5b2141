// Opening the game controllers: slot n is player n's controller.
#include "input/input_mapper.h"

namespace qv {

// Closing every slot first and refilling from slot 0 keeps the open controllers packed at the
// front in joystick order, so unplugging slot 0's pad moves the next one into slot 0. Joysticks
// that are not game controllers, or that fail to open, are skipped, and only the first four are
// kept.
void InputMapper::open_controllers() {
    for (SDL_GameController*& controller : controllers) {
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    int filled = 0;
    for (int i = 0; i < SDL_NumJoysticks() && filled < MAX_CONTROLLERS; ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* controller = SDL_GameControllerOpen(i))
                controllers[filled++] = controller;
    if (filled > 0) last_from_pad = true;
}

int InputMapper::controller_count() const {
    int count = 0;
    for (SDL_GameController* controller : controllers) count += controller != nullptr;
    return count;
}

std::string InputMapper::controller_name(int slot) const {
    if (slot < 0 || slot >= MAX_CONTROLLERS || !controllers[slot]) return "-";
    const char* name = SDL_GameControllerName(controllers[slot]);
    return name ? name : "Controller";
}

void InputMapper::rumble(uint32_t duration_ms) {
    // Only the controller in slot 0 rumbles, with equal strength on both motors; an empty slot 0
    // does nothing.
    if (controllers[0]) SDL_GameControllerRumble(controllers[0], 0x4000, 0x4000, duration_ms);
}

}  // namespace qv
