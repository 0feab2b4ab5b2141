// Binding labels and the binding JSON form.
#include <SDL.h>
#include <gtest/gtest.h>

#include "input/binding.h"

namespace {

using qv::Binding;
using qv::Json;

}  // namespace

// Keys are labelled "Key " plus the scancode's name. Buttons have their own labels, some in lower
// case ("misc1", "touchpad"), and an unknown button code such as 99 gives "?". Stick axes name
// their direction by the sign, while the triggers give the same label for either sign. Axis codes
// out of range (6, -1) give "Axis". Both the empty binding and the unknown kind 7 give "-".
TEST(Binding, Labels) {
    const struct {
        Binding binding;
        const char* label;
    } cases[] = {
        {{Binding::Key, SDL_SCANCODE_Z}, "Key Z"},
        {{Binding::Key, SDL_SCANCODE_LCTRL}, "Key Left Ctrl"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_A}, "Pad A"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_BACK}, "View/Select"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_START}, "Menu/Start"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, "LB/L1"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, "D-Pad Right"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_MISC1}, "misc1"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_PADDLE4}, "Paddle 4"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_TOUCHPAD}, "touchpad"},
        {{Binding::Button, 99}, "?"},
        {{Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX}, "L-Stick Right"},
        {{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY}, "L-Stick Up"},
        {{Binding::AxisPositive, SDL_CONTROLLER_AXIS_RIGHTY}, "R-Stick Down"},
        {{Binding::AxisNegative, SDL_CONTROLLER_AXIS_RIGHTX}, "R-Stick Left"},
        {{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT}, "LT/L2"},
        {{Binding::AxisNegative, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, "RT/R2"},
        {{Binding::AxisPositive, 6}, "Axis"},
        {{Binding::AxisNegative, -1}, "Axis"},
        {{}, "-"},
        {{7, 1}, "-"},
    };
    // The expected label is streamed as the failure message so that a failing case can be told
    // apart.
    for (const auto& c : cases) EXPECT_EQ(qv::binding_label(c.binding), c.label) << c.label;
}

// Each case is checked both ways: writing the binding must give exactly that JSON object, and
// reading the object must give back the same binding. Keys use the scancode's display name, and
// buttons and axes use lower-case names. An axis name carries a leading "+" or "-" for its
// direction.
TEST(Binding, JsonRoundTripsAndNames) {
    const struct {
        Binding binding;
        const char* json;
    } cases[] = {
        {{Binding::Key, SDL_SCANCODE_UP}, R"({"key": "Up"})"},
        {{Binding::Key, SDL_SCANCODE_LALT}, R"({"key": "Left Alt"})"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_UP}, R"({"button": "dpup"})"},
        {{Binding::Button, SDL_CONTROLLER_BUTTON_RIGHTSTICK}, R"({"button": "rightstick"})"},
        {{Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY}, R"({"axis": "+lefty"})"},
        {{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX}, R"({"axis": "-leftx"})"},
        {{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, R"({"axis": "+righttrigger"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qv::binding_to_json(c.binding), Json::parse(c.json)) << c.json;
        EXPECT_EQ(qv::binding_from_json(Json::parse(c.json)), c.binding) << c.json;
    }
}

// The first character of an axis string is taken as the direction and the rest as the name, so
// "lefty" fails on "efty" and "xlefty" reads as positive. A lone "-" leaves no name. Unknown
// names, non-string values, other members and non-objects all read as the empty binding. Where
// several members are present, "key" wins over "button" and "button" over "axis".
TEST(Binding, JsonReadingRules) {
    const struct {
        const char* json;
        Binding expected;
    } cases[] = {
        {R"({"axis": "lefty"})", {}},  // read as the axis "efty"
        {R"({"axis": "xlefty"})", {Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY}},
        {R"({"axis": "-"})", {}},
        {R"({"key": "NoSuchKey"})", {}},
        {R"({"button": "nosuchbutton"})", {}},
        {R"({"key": "X", "button": "a"})", {Binding::Key, SDL_SCANCODE_X}},
        {R"({"button": "a", "axis": "+leftx"})", {Binding::Button, SDL_CONTROLLER_BUTTON_A}},
        {R"({"key": 29})", {}},
        {R"({"button": ["a"]})", {}},
        {R"({"axis": -1})", {}},
        {R"({"other": "Z"})", {}},
        {R"("Z")", {}},
        {"null", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::binding_from_json(Json::parse(c.json)), c.expected) << c.json;
}

// A binding that has nothing to name is written as JSON null rather than an object. This covers
// the empty binding, button 99, axis 17, scancodes -5 and 100000, and the unknown kind 9.
TEST(Binding, NothingToNameWritesNull) {
    for (const Binding binding : {Binding{}, Binding{Binding::Button, 99}, Binding{Binding::AxisNegative, 17},
                                  Binding{Binding::Key, -5}, Binding{Binding::Key, 100000}, Binding{9, 1}})
        EXPECT_TRUE(qv::binding_to_json(binding).is_null()) << binding.kind << " " << binding.code;
}
