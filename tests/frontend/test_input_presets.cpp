// Control presets from the game profile and the "input" object of "settings.json".
#include <map>

#include "binding_labels.h"
#include "embedded_assets.h"
#include "input_fixture.h"

namespace {

using qv::Binding;
using qv::Json;

// Parsed afresh on each call from the embedded profile text, so every test gets its own Json.
Json profile() { return Json::parse(assets::profile_text()); }

// Turns a braced list into a std::vector<Binding> so that EXPECT_EQ can compare it with a bindings
// entry.
std::vector<Binding> keys_and(std::initializer_list<Binding> list) { return list; }

}  // namespace

// Names come in the order of the profile's control_presets object. When that object is missing,
// empty or not an object, or the whole JSON is not an object, the list is just "default".
TEST(Presets, NamesInTheProfilesKeyOrder) {
    EXPECT_EQ(qv::preset_names(profile()), (std::vector<std::string>{"default", "stick", "triggers"}));
    for (const char* other : {R"({})", R"({"control_presets": {}})", R"({"control_presets": [1]})", "7"})
        EXPECT_EQ(qv::preset_names(Json::parse(other)), std::vector<std::string>{"default"}) << other;
}

// The embedded profile's three presets, applied: every input's list in order. "triggers" and "stick"
// differ from "default" only in the shot buttons; no preset binds the frontend actions; an unknown
// name gives "default".
TEST_F(InputTest, ThePresetsOfTheEmbeddedProfile) {
    // One constant per binding the presets use: keys by scancode, d-pad and face buttons,
    // triggers, and stick halves, with stick_up as the negative half of LEFTY.
    const Binding up{Binding::Key, SDL_SCANCODE_UP}, down{Binding::Key, SDL_SCANCODE_DOWN},
        left{Binding::Key, SDL_SCANCODE_LEFT}, right{Binding::Key, SDL_SCANCODE_RIGHT},
        dpup{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_UP},
        dpdown{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        dpleft{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        dpright{Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        stick_up{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY},
        stick_down{Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTY},
        stick_left{Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX},
        stick_right{Binding::AxisPositive, SDL_CONTROLLER_AXIS_LEFTX},
        pad_a{Binding::Button, SDL_CONTROLLER_BUTTON_A}, pad_b{Binding::Button, SDL_CONTROLLER_BUTTON_B},
        pad_x{Binding::Button, SDL_CONTROLLER_BUTTON_X}, pad_y{Binding::Button, SDL_CONTROLLER_BUTTON_Y},
        start{Binding::Button, SDL_CONTROLLER_BUTTON_START},
        back{Binding::Button, SDL_CONTROLLER_BUTTON_BACK},
        right_trigger{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
        left_trigger{Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT};
    // Builds a Key binding for scancodes that appear only once.
    const auto key = [](SDL_Scancode code) { return Binding{Binding::Key, code}; };
    // Expected lists indexed by input number. Their order must match what apply_preset produces,
    // because the lists are compared element by element. Both players list the same pad bindings;
    // which pad reaches a player is decided by slot when polling.
    const std::vector<std::vector<Binding>> standard = {
        {up, dpup, stick_up},                                                         // p1.up
        {down, dpdown, stick_down},                                                   // p1.down
        {left, dpleft, stick_left},                                                   // p1.left
        {right, dpright, stick_right},                                                // p1.right
        {key(SDL_SCANCODE_Z), pad_a},                                                 // p1.a
        {key(SDL_SCANCODE_X), pad_b},                                                 // p1.b
        {key(SDL_SCANCODE_1), start},                                                 // p1.start
        {key(SDL_SCANCODE_5), back},                                                  // p1.coin
        {key(SDL_SCANCODE_W), dpup, stick_up},                                        // p2.up
        {key(SDL_SCANCODE_S), dpdown, stick_down},                                    // p2.down
        {key(SDL_SCANCODE_A), dpleft, stick_left},                                    // p2.left
        {key(SDL_SCANCODE_D), dpright, stick_right},                                  // p2.right
        {key(SDL_SCANCODE_J), pad_a},                                                 // p2.a
        {key(SDL_SCANCODE_K), pad_b},                                                 // p2.b
        {key(SDL_SCANCODE_2), start},                                                 // p2.start
        {key(SDL_SCANCODE_6), back},                                                  // p2.coin
        {key(SDL_SCANCODE_9)},                                                        // service
        {key(SDL_SCANCODE_F2), {Binding::Button, SDL_CONTROLLER_BUTTON_RIGHTSTICK}},  // test
        {},
        {},
        {},
        {},
        {},  // the frontend actions
    };
    // shots replaces whole lists of standard for the shot inputs only; "missing" is a name the
    // profile lacks and must yield default.
    const struct {
        const char* preset;
        std::map<size_t, std::vector<Binding>> shots;  // where it differs from "default"
    } cases[] = {
        {"default", {}},
        {"missing", {}},
        {"triggers",
         {{P1_A, {key(SDL_SCANCODE_Z), right_trigger, pad_a}},
          {P1_B, {key(SDL_SCANCODE_X), left_trigger, pad_b}},
          {P2_A, {key(SDL_SCANCODE_J), right_trigger, pad_a}},
          {P2_B, {key(SDL_SCANCODE_K), left_trigger, pad_b}}}},
        {"stick",
         {{P1_A, {key(SDL_SCANCODE_LCTRL), pad_x}},
          {P1_B, {key(SDL_SCANCODE_LALT), pad_y}},
          {P2_A, {key(SDL_SCANCODE_Q), pad_x}},
          {P2_B, {key(SDL_SCANCODE_E), pad_y}}}},
    };
    // Set once before the loop; the check after the loop shows that no preset reset it.
    mapper.turbo[P1_A] = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        mapper.apply_preset(profile(), c.preset);
        std::vector<std::vector<Binding>> expected = standard;
        // Each differing list overwrites the standard list for its input.
        for (const auto& [input, list] : c.shots) expected[input] = list;
        // Every input is checked, the frontend actions included, compared as the labels
        // binding_labels gives; inputs[i].id names any failing input.
        for (size_t i = 0; i < INPUT_COUNT; ++i)
            EXPECT_EQ(binding_labels(mapper.bindings[i]), binding_labels(expected[i])) << inputs[i].id;
    }
    EXPECT_EQ(mapper.turbo[P1_A], 4);  // autofire is no part of a preset
}

// With no usable preset (no control_presets, a preset that is not an object, or a JSON string),
// player one's directions, coin and start get built-in bindings.
TEST_F(InputTest, WithoutPresetsPlayerOneGetsTheBuiltInBindingsAndPlayerTwoNothing) {
    for (const char* without : {R"({})", R"({"control_presets": {"default": 5}})", R"("text")"}) {
        mapper.apply_preset(Json::parse(without), "default");
        EXPECT_EQ(mapper.bindings[P1_LEFT], keys_and({{Binding::Key, SDL_SCANCODE_LEFT},
                                                      {Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                                      {Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTX}}))
            << without;
        EXPECT_EQ(mapper.bindings[P1_COIN],
                  keys_and({{Binding::Key, SDL_SCANCODE_5}, {Binding::Button, SDL_CONTROLLER_BUTTON_BACK}}));
        EXPECT_EQ(mapper.bindings[P1_START],
                  keys_and({{Binding::Key, SDL_SCANCODE_1}, {Binding::Button, SDL_CONTROLLER_BUTTON_START}}));
        // Shots and service have no built-ins, and neither does any player-two input.
        EXPECT_TRUE(mapper.bindings[P1_A].empty());
        EXPECT_TRUE(mapper.bindings[SERVICE].empty());
        EXPECT_TRUE(mapper.bindings[P2_UP].empty());
    }
}

TEST_F(InputTest, APresetEntryThatIsNoArrayGivesTheBuiltInsAndUnknownNamesAreDropped) {
    // p1.up is a string and p2.up an object, so neither is an array; p1.a mixes good and bad
    // entries; "nobody" matches no input id.
    mapper.apply_preset(Json::parse(R"({"control_presets": {"default": {
        "p1.up": "W", "p1.a": [{"key": "Q"}, {"key": "NoSuchKey"}, 3, {"axis": "lefty"}],
        "p2.up": {"key": "I"}, "nobody": [{"key": "Z"}]}}})"),
                        "default");
    // p1.up is not an array, so it takes its three built-in bindings.
    EXPECT_EQ(mapper.bindings[P1_UP].size(), 3u);
    // Of the four entries only the Key Q survives: the unknown key name, the bare number and the
    // axis object are all dropped.
    EXPECT_EQ(mapper.bindings[P1_A], keys_and({{Binding::Key, SDL_SCANCODE_Q}}));
    // p2.up is not an array either, so it takes player two's built-in, which is empty.
    EXPECT_TRUE(mapper.bindings[P2_UP].empty());
}

// Checks the shape to_json writes and that from_json reads it back into an equal mapper.
TEST_F(InputTest, InputJsonLayout) {
    mapper.apply_preset(profile(), "default");
    mapper.turbo[P1_B] = 6;
    mapper.deadzone = 0.25;
    mapper.menu_combo = "l3+r3";
    const Json json = mapper.to_json();
    EXPECT_EQ(json["deadzone"], 0.25);
    EXPECT_EQ(json["menu_combo"], "l3+r3");
    EXPECT_EQ(json["bindings"].size(), size_t(INPUT_COUNT));
    // Each binding is one object keyed by its kind, with the key or button name as the value.
    EXPECT_EQ(json["bindings"]["p1.coin"], Json::parse(R"([{"key": "5"}, {"button": "back"}])"));
    // An input with no bindings is written as an empty array, not left out.
    EXPECT_EQ(json["bindings"]["fe.rewind"], Json::array());
    // Only nonzero periods are written, keyed by input id.
    EXPECT_EQ(json["turbo"], Json::parse(R"({"p1.b": 6})"));

    // A fresh mapper is set up as the fixture's is: keyboard state from FakeKeys, then attached to
    // the same descriptors, before from_json.
    qv::InputMapper other;
    other.key_state = FakeKeys::state;
    other.attach(inputs);
    other.from_json(json);
    EXPECT_EQ(other.bindings, mapper.bindings);
    EXPECT_EQ(other.turbo, mapper.turbo);
    EXPECT_EQ(other.deadzone, 0.25);
    EXPECT_EQ(other.menu_combo, "l3+r3");
}

TEST_F(InputTest, ReadingTheInputJson) {
    mapper.apply_preset(profile(), "default");
    mapper.turbo[P1_A] = 3;
    const std::vector<Binding> p1_up = mapper.bindings[P1_UP];
    // An unknown button name is dropped from its list, an empty array clears a list, a non-array
    // keeps the list, and an unknown input id is ignored. The turbo object replaces every period.
    mapper.from_json(Json::parse(R"({
        "bindings": {"p1.a": [{"key": "Space"}, {"button": "nope"}], "p1.b": [], "p1.up": "Up",
                     "fe.rewind": [{"key": "R"}], "nobody": [{"key": "Z"}]},
        "turbo": {"p1.b": 4, "p2.a": "fast", "p2.b": 2.7, "nobody": 9},
        "menu_combo": "anything at all"})"));
    EXPECT_EQ(mapper.bindings[P1_A], keys_and({{Binding::Key, SDL_SCANCODE_SPACE}}));
    EXPECT_TRUE(mapper.bindings[P1_B].empty());
    EXPECT_EQ(mapper.bindings[P1_UP], p1_up);  // not an array: kept
    EXPECT_EQ(mapper.bindings[FE_REWIND], keys_and({{Binding::Key, SDL_SCANCODE_R}}));
    std::vector<int> turbo(INPUT_COUNT, 0);
    turbo[P1_B] = 4;
    // 2.7 is read as 2, while "fast" and "nobody" are skipped, so P2_A stays 0.
    turbo[P2_B] = 2;
    EXPECT_EQ(mapper.turbo, turbo);  // P1_A's 3 is gone: the object lists every period
    // Any string is taken as the combo without checking it.
    EXPECT_EQ(mapper.menu_combo, "anything at all");
    EXPECT_EQ(mapper.deadzone, 0.3);  // absent: kept
}

// A number is clamped to 0.05 through 0.9: 0.95 becomes 0.9 and 0.01 becomes 0.05. A string or
// null leaves the value unchanged.
TEST_F(InputTest, DeadzoneIsClampedAndValuesOfTheWrongTypeAreIgnored) {
    const struct {
        const char* json;
        double deadzone;
    } cases[] = {{"0.05", 0.05}, {"0.95", 0.9},    {"0.01", 0.05},
                 {"0.5", 0.5},   {"\"0.5\"", 0.3}, {"null", 0.3}};
    for (const auto& c : cases) {
        // Reset before every case so that an ignored value shows as 0.3.
        mapper.deadzone = 0.3;
        mapper.from_json(Json::parse(std::string(R"({"deadzone": )") + c.json + "}"));
        EXPECT_EQ(mapper.deadzone, c.deadzone) << c.json;
    }
    const std::vector<std::vector<Binding>> before = mapper.bindings;
    // Each field has the wrong type, so all are ignored: menu_combo keeps its earlier "back+start"
    // and the bindings are unchanged.
    mapper.from_json(Json::parse(R"({"menu_combo": 5, "bindings": [1], "turbo": 3})"));
    EXPECT_EQ(mapper.menu_combo, "back+start");
    EXPECT_EQ(mapper.bindings, before);
    // A top-level array is not an object and changes nothing.
    mapper.from_json(Json::parse("[1, 2]"));
    EXPECT_EQ(mapper.bindings, before);
}
