/*
 * Turns Binding values into display labels and into and out of their JSON form, using SDL's own
 * names for scancodes, controller buttons and axes. Labels come from local tables indexed by SDL's
 * button and axis codes. For buttons the table leaves out, SDL's name is the fallback.
 * binding_from_json and binding_to_json are inverses over the codes SDL can name; anything else
 * reads as a None binding or is written as JSON null.
 */
#include "input/binding.h"

#include <SDL.h>

namespace qv {

namespace {

// Indexed by SDL game-controller button code. A null entry, like the one at MISC1, makes
// button_label fall back to SDL's own name.
const char* const BUTTON_LABELS[] = {
    "Pad A",       "Pad B",      "Pad X",       "Pad Y",
    "View/Select", "Guide",      "Menu/Start",  "L3",
    "R3",          "LB/L1",      "RB/R1",       "D-Pad Up",
    "D-Pad Down",  "D-Pad Left", "D-Pad Right", nullptr /* MISC1: SDL's name */,
    "Paddle 1",    "Paddle 2",   "Paddle 3",    "Paddle 4",
};
// Indexed by SDL axis code in SDL's order (left X, left Y, right X, right Y, left trigger, right
// trigger), so code 1 with AxisNegative reads "L-Stick Up". The triggers have the same text in
// both tables.
const char* const AXIS_POSITIVE_LABELS[] = {"L-Stick Right", "L-Stick Down", "R-Stick Right",
                                            "R-Stick Down",  "LT/L2",        "RT/R2"};
const char* const AXIS_NEGATIVE_LABELS[] = {"L-Stick Left", "L-Stick Up", "R-Stick Left",
                                            "R-Stick Up",   "LT/L2",      "RT/R2"};

// Bounds-checked lookup: a negative code, or one at or past N, gives null, so callers fall back
// instead of reading past the array.
template <size_t N> const char* table_entry(const char* const (&table)[N], int code) {
    return code >= 0 && size_t(code) < N ? table[code] : nullptr;
}

// Table text comes first. Past the table or at a null entry, SDL's name is used, and "?" when that
// is null too.
std::string button_label(int code) {
    if (const char* label = table_entry(BUTTON_LABELS, code)) return label;
    const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(code));
    return name ? name : "?";
}

// The text of a string member, or null when it is absent or no string.
const std::string* string_member(const Json& object, const char* key, bool& present) {
    const auto member = object.find(key);
    present = member != object.end();
    return present && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// Keys always get SDL's scancode name after "Key ". An axis code outside the tables gives "Axis",
// and an unknown kind gives "-".
std::string binding_label(const Binding& binding) {
    const char* label = nullptr;
    switch (binding.kind) {
        case Binding::Key: return std::string("Key ") + SDL_GetScancodeName(SDL_Scancode(binding.code));
        case Binding::Button: return button_label(binding.code);
        case Binding::AxisPositive: label = table_entry(AXIS_POSITIVE_LABELS, binding.code); break;
        case Binding::AxisNegative: label = table_entry(AXIS_NEGATIVE_LABELS, binding.code); break;
        default: return "-";
    }
    return label ? label : "Axis";
}

// Members are tried in the order key, button, axis, so an object with both "key" and "button"
// reads only "key". A "key" or "button" member that is present but not a string, or names nothing
// SDL knows, yields None without trying the later members.
Binding binding_from_json(const Json& value) {
    if (!value.is_object()) return {};
    bool present = false;
    if (const std::string* name = string_member(value, "key", present); present) {
        const SDL_Scancode code = name ? SDL_GetScancodeFromName(name->c_str()) : SDL_SCANCODE_UNKNOWN;
        return code == SDL_SCANCODE_UNKNOWN ? Binding{} : Binding{Binding::Key, int(code)};
    }
    if (const std::string* name = string_member(value, "button", present); present) {
        const SDL_GameControllerButton code =
            name ? SDL_GameControllerGetButtonFromString(name->c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
        return code == SDL_CONTROLLER_BUTTON_INVALID ? Binding{} : Binding{Binding::Button, int(code)};
    }
    // The axis text is a sign character followed by SDL's axis name: "-lefty" skips one character,
    // looks up "lefty" and gives AxisNegative. Fewer than two characters, or a non-string, falls
    // through to None.
    if (const std::string* text = string_member(value, "axis", present); text && text->size() >= 2) {
        // The sign's character is not checked: anything but '-' reads as the positive direction.
        const SDL_GameControllerAxis code = SDL_GameControllerGetAxisFromString(text->c_str() + 1);
        if (code == SDL_CONTROLLER_AXIS_INVALID) return {};
        return {(*text)[0] == '-' ? Binding::AxisNegative : Binding::AxisPositive, int(code)};
    }
    return {};
}

Json binding_to_json(const Binding& binding) {
    const char* name = nullptr;
    switch (binding.kind) {
        case Binding::Key: {
            // Scancode 0 (unknown) and anything at or past SDL_NUM_SCANCODES are written as null
            // rather than asking SDL for a name.
            if (binding.code <= SDL_SCANCODE_UNKNOWN || binding.code >= SDL_NUM_SCANCODES) return nullptr;
            return {{"key", SDL_GetScancodeName(SDL_Scancode(binding.code))}};
        }
        case Binding::Button:
            name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(binding.code));
            return name ? Json{{"button", name}} : Json();
        case Binding::AxisPositive:
        case Binding::AxisNegative:
            name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(binding.code));
            if (!name) return nullptr;
            // The sign goes in front of SDL's axis name, the inverse of the parse above:
            // AxisPositive on left X writes "+leftx".
            return {{"axis", (binding.kind == Binding::AxisNegative ? "-" : "+") + std::string(name)}};
        default: return nullptr;
    }
}

}  // namespace qv
