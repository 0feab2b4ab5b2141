// The control presets of the game profile and the "input" object of "settings.json". Every member
// is type-checked: a hand-edited file with a number where a name belongs reads as if it were absent.
#include <algorithm>

#include "input/input_mapper.h"
#include "util/text_format.h"

namespace qv {

namespace {

// Bounds a loaded deadzone is clamped to: 1.5 in the file becomes 0.9.
constexpr double DEADZONE_MIN = 0.05;
constexpr double DEADZONE_MAX = 0.9;

// The binding list an array describes, None entries dropped.
std::vector<Binding> bindings_from_array(const Json& array) {
    // Elements that are no valid binding are dropped rather than kept as None, so [{"key": "Z"},
    // 5] gives one binding.
    std::vector<Binding> list;
    for (const Json& element : array)
        if (const Binding binding = binding_from_json(element); binding.kind != Binding::None)
            list.push_back(binding);
    return list;
}

// The built-in bindings of player 0's inputs when the profile has no preset for them.
std::vector<Binding> builtin_bindings(int kind) {
    using B = Binding;
    // Only the four directions, Start and Coin have defaults. Directions get arrow keys, d-pad and
    // left stick; Start and Coin get keys 1 and 5 and the Start and Back buttons. Every other kind
    // starts unbound.
    switch (InputKind(kind)) {
        case InputKind::Up:
            return {{B::Key, SDL_SCANCODE_UP},
                    {B::Button, SDL_CONTROLLER_BUTTON_DPAD_UP},
                    {B::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY}};
        case InputKind::Down:
            return {{B::Key, SDL_SCANCODE_DOWN},
                    {B::Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                    {B::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY}};
        case InputKind::Left:
            return {{B::Key, SDL_SCANCODE_LEFT},
                    {B::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                    {B::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX}};
        case InputKind::Right:
            return {{B::Key, SDL_SCANCODE_RIGHT},
                    {B::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                    {B::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX}};
        case InputKind::Start: return {{B::Key, SDL_SCANCODE_1}, {B::Button, SDL_CONTROLLER_BUTTON_START}};
        case InputKind::Coin: return {{B::Key, SDL_SCANCODE_5}, {B::Button, SDL_CONTROLLER_BUTTON_BACK}};
        default: return {};
    }
}

// The preset object of that name, else "default", else null.
const Json* find_preset(const Json& profile, const std::string& name) {
    // The named preset wins, and a missing one falls back to "default". The result is not checked
    // to be an object here; apply_preset does that.
    if (!profile.is_object()) return nullptr;
    const auto presets = profile.find("control_presets");
    if (presets == profile.end() || !presets->is_object()) return nullptr;
    for (const std::string& key : {name, std::string("default")})
        if (const auto preset = presets->find(key); preset != presets->end()) return &*preset;
    return nullptr;
}

}  // namespace

// An absent or empty "control_presets" object still yields one name, "default", so the list of
// presets is never empty.
std::vector<std::string> preset_names(const Json& profile) {
    std::vector<std::string> names;
    if (profile.is_object())
        if (const auto presets = profile.find("control_presets");
            presets != profile.end() && presets->is_object())
            for (const auto& [name, preset] : presets->items()) names.push_back(name);
    if (names.empty()) names.push_back("default");
    return names;
}

// Every input is reset first. An input listed in the preset as an array, even an empty one, takes
// exactly that list. An input missing from it, or a preset that is not an object, gives the
// built-in bindings to player 0's inputs and none to the others.
void InputMapper::apply_preset(const Json& profile, const std::string& name) {
    if (!descriptors) return;
    const std::vector<InputDescriptor>& inputs = *descriptors;
    bindings.assign(inputs.size(), {});
    const Json* preset = find_preset(profile, name);
    for (size_t i = 0; i < inputs.size(); ++i) {
        const Json* list = nullptr;
        if (preset && preset->is_object())
            if (const auto member = preset->find(inputs[i].id); member != preset->end() && member->is_array())
                list = &*member;
        if (list) bindings[i] = bindings_from_array(*list);
        else if (inputs[i].player == 0)
            bindings[i] = builtin_bindings(inputs[i].kind);
    }
}

// Every input gets a "bindings" array, even an empty one, while "turbo" lists only inputs with a
// nonzero period. Bindings SDL cannot name are written as null elements, which from_json later
// drops.
Json InputMapper::to_json() const {
    Json json = Json::object();
    json["deadzone"] = deadzone;
    json["menu_combo"] = menu_combo;
    Json& bound = json["bindings"] = Json::object();
    Json& periods = json["turbo"] = Json::object();
    const size_t count = descriptors ? std::min(descriptors->size(), bindings.size()) : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& id = (*descriptors)[i].id;
        Json& list = bound[id] = Json::array();
        for (const Binding& binding : bindings[i]) list.push_back(binding_to_json(binding));
        if (i < turbo.size() && turbo[i] != 0) periods[id] = turbo[i];
    }
    return json;
}

void InputMapper::from_json(const Json& json) {
    // Members are applied one by one, so a missing or mistyped member leaves the current value
    // untouched.
    if (!json.is_object() || !descriptors) return;
    const std::vector<InputDescriptor>& inputs = *descriptors;
    if (const auto value = json.find("deadzone"); value != json.end() && value->is_number())
        deadzone = clamp(value->get<double>(), DEADZONE_MIN, DEADZONE_MAX);
    if (const auto value = json.find("menu_combo"); value != json.end() && value->is_string())
        menu_combo = value->get<std::string>();
    if (const auto bound = json.find("bindings"); bound != json.end() && bound->is_object()) {
        // Inputs absent from the "bindings" object keep their current lists; resize only adds room
        // when the descriptor list is longer.
        bindings.resize(inputs.size());
        for (size_t i = 0; i < inputs.size(); ++i)
            if (const auto list = bound->find(inputs[i].id); list != bound->end() && list->is_array())
                bindings[i] = bindings_from_array(*list);
    }
    if (const auto periods = json.find("turbo"); periods != json.end() && periods->is_object()) {
        // Unlike bindings, a present "turbo" object first resets every period to 0, so an input it
        // does not list loses its autofire.
        turbo.assign(inputs.size(), 0);
        for (size_t i = 0; i < inputs.size(); ++i)
            if (const auto period = periods->find(inputs[i].id);
                period != periods->end() && period->is_number())
                turbo[i] = json_int(*period);
    }
}

}  // namespace qv
