// The settings pages used as a player uses them: each change takes effect and is in "settings.json" at
// once; the CRT presets, rewind and fast-forward, audio reopening, gadget switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "menu_driver.h"
#include "presenter/crt_presets.h"
#include "settings/json.h"
#include "util/text_format.h"

namespace {

using qv::Frontend;

// What "settings.json" holds now.
qv::Json saved_settings(const AppHarness& h) {
    std::ifstream file(h.pref("settings.json"));
    std::stringstream text;
    text << file.rdbuf();
    return qv::Json::parse(text.str(), nullptr, false);
}

const qv::Json& at(const qv::Json& root, const std::string& key) {
    static const qv::Json none;
    const qv::Json* value = qv::json_at_path(root, key);
    return value ? *value : none;
}

// The pages' behaviour, reached with the keyboard: the menu walk shows every input reaching them.
struct SettingsPages : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass();
    }
    MenuDriver menu() { return MenuDriver(h, Via::Keys); }
    AppHarness h;
};

TEST_F(SettingsPages, AChangedDisplaySettingIsSavedAtOnce) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Display Settings"));
    ASSERT_TRUE(m.open("Filter"));  // Accept (or a click) moves a choice to its next option
    EXPECT_EQ(h.app->presenter.filter, "linear");
    EXPECT_EQ(at(saved_settings(h), "display.filter"), "linear");
    ASSERT_TRUE(m.open("Integer Scaling"));
    EXPECT_FALSE(h.app->presenter.integer_scaling);
    EXPECT_EQ(at(saved_settings(h), "display.integer_scaling"), false);
}

// The CRT settings, as the presenter holds them and as "settings.json" does.
std::string crt_values(const qv::Presenter& p) {
    return qv::format("%d %.2f %.2f %s %.2f %.2f", p.crt, p.scanlines, p.curvature, p.mask.c_str(),
                      p.mask_strength, p.glow);
}
std::string crt_values(const qv::Json& saved) {
    qv::Presenter p;
    p.crt = at(saved, "display.crt").get<bool>();
    p.scanlines = at(saved, "display.scanlines").get<double>();
    p.curvature = at(saved, "display.curvature").get<double>();
    p.mask = at(saved, "display.mask").get<std::string>();
    p.mask_strength = at(saved, "display.mask_strength").get<double>();
    p.glow = at(saved, "display.glow").get<double>();
    return crt_values(p);
}

// Each preset's values are the presenter tests' matter; here each row applies its preset to the
// settings as they stand, and saves them.
TEST_F(SettingsPages, EachCrtPresetRowAppliesItsPresetAndSavesIt) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Display Settings"));
    ASSERT_TRUE(m.open("CRT Effects"));
    qv::Presenter& p = h.app->presenter;
    p.mask_strength = 0.8;  // a preset may leave it alone
    for (const qv::CrtPreset& preset : qv::crt_presets()) {
        SCOPED_TRACE(preset.name);
        qv::Presenter expected = p;  // its settings only are read: the copy draws nothing
        qv::apply_crt_preset(expected, preset);
        ASSERT_TRUE(m.open("Preset: " + preset.name));
        EXPECT_EQ(crt_values(p), crt_values(expected));
        EXPECT_EQ(crt_values(saved_settings(h)), crt_values(p));
    }
    m.back();
    EXPECT_EQ(h.top_title(), "DISPLAY SETTINGS");
}

TEST_F(SettingsPages, FastForwardAndRewindAreSwitchedOnAndWork) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Gameplay Settings"));
    ASSERT_TRUE(m.open("Rewind"));
    EXPECT_TRUE(h.app->states.rewind_enabled);
    ASSERT_TRUE(m.open("Fast-Forward Speed"));  // 3x moves on to 4x
    EXPECT_EQ(h.app->ff_speed, 4);
    const qv::Json saved = saved_settings(h);
    EXPECT_EQ(at(saved, "gameplay.rewind"), true);
    EXPECT_EQ(at(saved, "gameplay.ff_speed"), 4);
    m.back();
    ASSERT_TRUE(m.open("Start Game"));
    ASSERT_EQ(h.app->mode, Frontend::Playing);

    h.pass(30);
    EXPECT_FALSE(h.app->states.snapshots.empty());
    h.key(SDL_SCANCODE_TAB, true);
    h.pass();
    const uint64_t before = h.app->frame_count;
    h.pass(5);
    EXPECT_EQ(h.app->frame_count, before + 5 * 4);
    h.key(SDL_SCANCODE_TAB, false);
    h.pass();

    const size_t held = h.app->states.snapshots.size();
    h.key(SDL_SCANCODE_BACKSPACE, true);
    h.pass(4);
    EXPECT_TRUE(h.app->rewinding);
    EXPECT_LT(h.app->states.snapshots.size(), held);
    h.key(SDL_SCANCODE_BACKSPACE, false);
    h.pass();
}

TEST_F(SettingsPages, SwitchingRewindEmptiesTheBuffer) {
    MenuDriver m = menu();
    h.app->states.rewind_enabled = true;
    ASSERT_TRUE(m.open("Start Game"));
    h.pass(12);
    ASSERT_FALSE(h.app->states.snapshots.empty());
    h.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(m.open("Gameplay Settings"));
    ASSERT_TRUE(m.open("Rewind"));
    EXPECT_FALSE(h.app->states.rewind_enabled);
    EXPECT_TRUE(h.app->states.snapshots.empty());
    EXPECT_EQ(h.app->states.total, 0u);
}

TEST_F(SettingsPages, AutofireOfPlayerOnesButtonFollowsOnPlayerTwo) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Gameplay Settings"));
    const qv::Page& page = *h.app->menu.top();
    ASSERT_EQ(page.items[1].label.rfind("Autofire: ", 0), 0u);
    const std::string row = page.items[1].label;
    ASSERT_TRUE(m.open(row));  // Off moves on to "30 per second"
    size_t a = 0;
    while (a < h.app->game_input_count && "Autofire: " + h.app->inputs[a].label != row) ++a;
    ASSERT_LT(a, h.app->game_input_count);
    EXPECT_EQ(h.app->input.turbo[a], 2);
    for (size_t j = 0; j < h.app->game_input_count; ++j) {
        const qv::InputDescriptor& input = h.app->inputs[j];
        const bool same =
            input.kind == int(qv::InputKind::Button) && input.short_label == h.app->inputs[a].short_label;
        EXPECT_EQ(h.app->input.turbo[j], same ? 2 : 0) << input.id;
    }
    EXPECT_EQ(at(saved_settings(h), "input.turbo")[h.app->inputs[a].id], 2);  // ids hold dots themselves
}

TEST_F(SettingsPages, ALatencyChangeReopensTheOutput) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Audio Settings"));
    ASSERT_TRUE(m.open("Latency"));  // Normal moves on to Safe
    EXPECT_EQ(h.app->audio.latency, 2);
    EXPECT_NE(h.app->audio.device_id, 0u);
    EXPECT_EQ(h.app->audio.rate, h.app->info.sample_rate);
    EXPECT_EQ(at(saved_settings(h), "audio.latency"), 2);
    const qv::Page& page = *h.app->menu.top();
    EXPECT_EQ(page.items.back().value_text(), qv::audio_driver_name());
}

TEST_F(SettingsPages, GadgetSwitchesAreSavedAndDimmedWithTheMasterSwitch) {
    MenuDriver m = menu();
    ASSERT_TRUE(m.open("Gadgets"));
    const qv::Page& page = *h.app->menu.top();
    EXPECT_EQ(page.items.back().value_text(), "see above");  // this game offers its score panels
    ASSERT_TRUE(m.open("Show Gadgets"));
    EXPECT_FALSE(h.app->gadgets.enabled);
    EXPECT_EQ(at(saved_settings(h), "gadgets.enabled"), false);
    const qv::Gadget& fps = *h.app->gadgets.find("fps");
    const bool was = fps.on;
    ASSERT_TRUE(m.open(fps.label));  // dimmed: nothing happens
    EXPECT_EQ(fps.on, was);
    const std::string frame_time = h.app->gadgets.find("frametime")->label;
    const auto row = std::find_if(page.items.begin(), page.items.end(),
                                  [&](const qv::MenuItem& item) { return item.label == frame_time; });
    ASSERT_NE(row, page.items.end());
    EXPECT_NE(row->description.find("budget is 17.0 ms"), std::string::npos);
}

}  // namespace
