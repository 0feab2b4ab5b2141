// Control presets from the game profile and the "input" object of "settings.json".
#include "embedded_assets.h"
#include "input_fixture.h"

namespace {

using qv::Binding;
using qv::Json;

Json profile() { return Json::parse(assets::profile_text()); }

std::vector<Binding> keys_and(std::initializer_list<Binding> list) { return list; }

}  // namespace

TEST(Presets, NamesInTheProfilesKeyOrder) {
    EXPECT_EQ(qv::preset_names(profile()), (std::vector<std::string>{"default", "stick", "triggers"}));
    for (const char* other : {R"({})", R"({"control_presets": {}})", R"({"control_presets": [1]})", "7"})
        EXPECT_EQ(qv::preset_names(Json::parse(other)), std::vector<std::string>{"default"}) << other;
}

TEST_F(InputTest, TheDefaultPresetOfTheEmbeddedProfile) {
    mapper.turbo[P1_A] = 4;
    mapper.apply_preset(profile(), "default");
    EXPECT_EQ(mapper.bindings[P1_UP], keys_and({{Binding::Key, SDL_SCANCODE_UP},
                                                {Binding::Button, SDL_CONTROLLER_BUTTON_DPAD_UP},
                                                {Binding::AxisNegative, SDL_CONTROLLER_AXIS_LEFTY}}));
    EXPECT_EQ(mapper.bindings[P2_A], keys_and({{Binding::Key, SDL_SCANCODE_J}, {Binding::Button, 0}}));
    EXPECT_EQ(mapper.bindings[TEST_SWITCH], keys_and({{Binding::Key, SDL_SCANCODE_F2},
                                                      {Binding::Button, SDL_CONTROLLER_BUTTON_RIGHTSTICK}}));
    for (size_t action = FE_QUICKSAVE; action < INPUT_COUNT; ++action)
        EXPECT_TRUE(mapper.bindings[action].empty());
    EXPECT_EQ(mapper.turbo[P1_A], 4);  // autofire stays
}

TEST_F(InputTest, NamedPresetsAndTheFallBackToDefault) {
    mapper.apply_preset(profile(), "stick");
    EXPECT_EQ(mapper.bindings[P1_A],
              keys_and({{Binding::Key, SDL_SCANCODE_LCTRL}, {Binding::Button, SDL_CONTROLLER_BUTTON_X}}));
    mapper.apply_preset(profile(), "triggers");
    EXPECT_EQ(mapper.bindings[P1_B], keys_and({{Binding::Key, SDL_SCANCODE_X},
                                               {Binding::AxisPositive, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
                                               {Binding::Button, SDL_CONTROLLER_BUTTON_B}}));
    mapper.apply_preset(profile(), "missing");
    EXPECT_EQ(mapper.bindings[P1_A], keys_and({{Binding::Key, SDL_SCANCODE_Z}, {Binding::Button, 0}}));
}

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
        EXPECT_TRUE(mapper.bindings[P1_A].empty());
        EXPECT_TRUE(mapper.bindings[SERVICE].empty());
        EXPECT_TRUE(mapper.bindings[P2_UP].empty());
    }
}

TEST_F(InputTest, APresetEntryThatIsNoArrayGivesTheBuiltInsAndUnknownNamesAreDropped) {
    mapper.apply_preset(Json::parse(R"({"control_presets": {"default": {
        "p1.up": "W", "p1.a": [{"key": "Q"}, {"key": "NoSuchKey"}, 3, {"axis": "lefty"}],
        "p2.up": {"key": "I"}, "nobody": [{"key": "Z"}]}}})"),
                        "default");
    EXPECT_EQ(mapper.bindings[P1_UP].size(), 3u);
    EXPECT_EQ(mapper.bindings[P1_A], keys_and({{Binding::Key, SDL_SCANCODE_Q}}));
    EXPECT_TRUE(mapper.bindings[P2_UP].empty());
}

TEST_F(InputTest, InputJsonLayout) {
    mapper.apply_preset(profile(), "default");
    mapper.turbo[P1_B] = 6;
    mapper.deadzone = 0.25;
    mapper.menu_combo = "l3+r3";
    const Json json = mapper.to_json();
    EXPECT_EQ(json["deadzone"], 0.25);
    EXPECT_EQ(json["menu_combo"], "l3+r3");
    EXPECT_EQ(json["bindings"].size(), size_t(INPUT_COUNT));
    EXPECT_EQ(json["bindings"]["p1.coin"], Json::parse(R"([{"key": "5"}, {"button": "back"}])"));
    EXPECT_EQ(json["bindings"]["fe.rewind"], Json::array());
    EXPECT_EQ(json["turbo"], Json::parse(R"({"p1.b": 6})"));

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
    turbo[P2_B] = 2;
    EXPECT_EQ(mapper.turbo, turbo);  // P1_A's 3 is gone: the object lists every period
    EXPECT_EQ(mapper.menu_combo, "anything at all");
    EXPECT_EQ(mapper.deadzone, 0.3);  // absent: kept
}

TEST_F(InputTest, DeadzoneIsClampedAndValuesOfTheWrongTypeAreIgnored) {
    const struct {
        const char* json;
        double deadzone;
    } cases[] = {{"0.05", 0.05}, {"0.95", 0.9},    {"0.01", 0.05},
                 {"0.5", 0.5},   {"\"0.5\"", 0.3}, {"null", 0.3}};
    for (const auto& c : cases) {
        mapper.deadzone = 0.3;
        mapper.from_json(Json::parse(std::string(R"({"deadzone": )") + c.json + "}"));
        EXPECT_EQ(mapper.deadzone, c.deadzone) << c.json;
    }
    const std::vector<std::vector<Binding>> before = mapper.bindings;
    mapper.from_json(Json::parse(R"({"menu_combo": 5, "bindings": [1], "turbo": 3})"));
    EXPECT_EQ(mapper.menu_combo, "back+start");
    EXPECT_EQ(mapper.bindings, before);
    mapper.from_json(Json::parse("[1, 2]"));
    EXPECT_EQ(mapper.bindings, before);
}
