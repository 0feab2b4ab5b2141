// The device-independent event that drives the menus, dialogs and the gadget arranging mode.
#pragma once

#include <cstdint>

namespace qv {

enum class UiEventType : int32_t {
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Accept = 5,
    Back = 6,
    Prev = 7,
    Next = 8,
    Menu = 9,
    Secondary = 10,
};

struct UiEvent {
    UiEventType type = UiEventType::Up;
    bool repeat = false;    // made by key auto-repeat or navigation repeat
    bool from_pad = false;  // made by a game controller
};

// "Accept", "Back", or an empty text for the other types.
const char* ui_event_name(int type);

}  // namespace qv
