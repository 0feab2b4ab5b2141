// Which inputs are held: bindings, autofire, held inputs suppressed after a menu, opposite directions.
#include <algorithm>

#include "input/input_mapper.h"

namespace qv {

namespace {

// SDL reports triggers only from 0 upward, so they use this fixed raw threshold, while sticks use
// the configurable deadzone.
constexpr int TRIGGER_THRESHOLD = 8000;

bool is_trigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace

// Only a pointer is stored, so the descriptor vector must outlive this mapper or be re-attached.
// Every input starts with no bindings and with autofire off.
void InputMapper::attach(const std::vector<InputDescriptor>& inputs) {
    descriptors = &inputs;
    bindings.assign(inputs.size(), {});
    turbo.assign(inputs.size(), 0);
    open_controllers();
}

bool InputMapper::binding_active(const Binding& binding, int player) const {
    // Masking with MAX_CONTROLLERS - 1 works because four is a power of two: it keeps the index in
    // 0..3, so any player number picks one of the four slots.
    SDL_GameController* controller = controllers[player & (MAX_CONTROLLERS - 1)];
    switch (binding.kind) {
        case Binding::Key: {
            int count = 0;
            // A null key_state source, or a code past the reported key count, reads as released.
            const uint8_t* keys = key_state ? key_state(&count) : nullptr;
            return keys && binding.code >= 0 && binding.code < count && keys[binding.code];
        }
        case Binding::Button:
            return controller &&
                   SDL_GameControllerGetButton(controller, SDL_GameControllerButton(binding.code)) != 0;
        case Binding::AxisPositive:
        case Binding::AxisNegative: {
            if (!controller) return false;
            // With the default deadzone 0.3 the stick threshold is int(32767 * 0.3) = 9830, so a
            // stick must go past 9830 one way, or below -9830 the other way, to count.
            const int threshold = is_trigger(binding.code) ? TRIGGER_THRESHOLD : int(32767 * deadzone);
            const int value = SDL_GameControllerGetAxis(controller, SDL_GameControllerAxis(binding.code));
            return binding.kind == Binding::AxisPositive ? value > threshold : value < -threshold;
        }
        default: return false;
    }
}

bool InputMapper::any_bound_input_held() const {
    if (!descriptors) return false;
    const size_t count = std::min(descriptors->size(), bindings.size());
    for (size_t i = 0; i < count; ++i)
        for (const Binding& binding : bindings[i])
            if (binding_active(binding, (*descriptors)[i].player)) return true;
    return false;
}

void InputMapper::poll(std::vector<uint8_t>& pressed, uint64_t frame) {
    const size_t count = descriptors ? descriptors->size() : 0;
    pressed.assign(count, 0);
    if (capturing || !descriptors) return;
    // Set by poll_capture: every input reads as released until no bound input is held at all, and
    // normal polling resumes on that same call.
    if (suppress_held) {
        if (any_bound_input_held()) return;
        suppress_held = false;
    }
    const std::vector<InputDescriptor>& inputs = *descriptors;
    for (size_t i = 0; i < count && i < bindings.size(); ++i) {
        const bool held = std::any_of(bindings[i].begin(), bindings[i].end(), [&](const Binding& binding) {
            return binding_active(binding, inputs[i].player);
        });
        if (!held) continue;
        const int period = i < turbo.size() ? turbo[i] : 0;
        // Autofire: period 4 gives frame % 4 < 2, so the input is pressed on two frames of every
        // four; period 3 gives 3 / 2 = 1, one frame in three. A period of 0 or 1 reports the raw
        // hold.
        pressed[i] = period <= 1 || frame % uint64_t(period) < uint64_t(period / 2);
    }

    // Holding both directions of an axis means neither: the game never sees up and down at once.
    const auto opposite = [](int kind) {
        switch (InputKind(kind)) {
            case InputKind::Down: return int(InputKind::Up);
            case InputKind::Right: return int(InputKind::Left);
            default: return -1;
        }
    };
    // Only Down and Right look for their partner, so each vertical or horizontal pair is checked
    // once, and only inputs of the same player cancel each other.
    for (size_t j = 0; j < count; ++j) {
        const int other = opposite(inputs[j].kind);
        if (other < 0) continue;
        for (size_t k = 0; k < count; ++k)
            if (inputs[k].kind == other && inputs[k].player == inputs[j].player && pressed[j] && pressed[k])
                pressed[j] = pressed[k] = 0;
    }
}

}  // namespace qv
