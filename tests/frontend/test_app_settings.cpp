// Settings kept across runs: what a player changes is in force again when the program next starts
// on the same data folder, in the objects that use it, not only in "settings.json".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_harness.h"
#include "binding_labels.h"
#include "util/text_format.h"

namespace {

using qv::Binding;
using qv::Frontend;

// One group of settings: a change as the menus make it (members, then a save), and the live values
// the group's users read.
struct Group {
    const char* name;
    std::function<void(Frontend&)> change;
    std::function<std::string(Frontend&)> live;
};

const Group GROUPS[] = {
    {"display",
     [](Frontend& app) {
         qv::Presenter& p = app.presenter;
         p.filter = "sharp";
         p.integer_scaling = false;
         p.crt = true;
         p.scanlines = 0.7;
         p.mask = "aperture";
         p.zoom = 0.85;
         p.border = "black";
         app.ui_theme = "mono";
     },
     [](Frontend& app) {
         const qv::Presenter& p = app.presenter;
         return qv::format("%s %d %d %.2f %s %.2f %s %s", p.filter.c_str(), p.integer_scaling, p.crt,
                           p.scanlines, p.mask.c_str(), p.zoom, p.border.c_str(), app.ui_theme.c_str());
     }},
    {"audio",
     [](Frontend& app) {
         app.audio.volume = 35;
         app.audio.mute = true;
         app.audio.latency = 2;
     },
     [](Frontend& app) {
         return qv::format("%d %d %d", app.audio.volume, app.audio.mute, app.audio.latency);
     }},
    {"input bindings",
     [](Frontend& app) {
         app.input.bindings[input_index(app, "p1.a")] = {{Binding::Key, SDL_SCANCODE_L},
                                                         {Binding::Button, SDL_CONTROLLER_BUTTON_Y}};
         app.input.bindings[input_index(app, "fe.quicksave")] = {{Binding::Key, SDL_SCANCODE_F1}};
         app.input.turbo[input_index(app, "p1.b")] = 3;
         app.input.deadzone = 0.5;
     },
     [](Frontend& app) {
         return ::testing::PrintToString(binding_labels(app.input.bindings[input_index(app, "p1.a")])) +
                ::testing::PrintToString(
                    binding_labels(app.input.bindings[input_index(app, "fe.quicksave")])) +
                qv::format("%d %.2f", app.input.turbo[input_index(app, "p1.b")], app.input.deadzone);
     }},
    {"gadgets",
     [](Frontend& app) {
         qv::Gadget& fps = *app.gadgets.find("fps");
         fps.on = true;
         fps.x = 0.3;
         fps.scale = 1.5;
         app.gadgets.enabled = false;
     },
     [](Frontend& app) {
         const qv::Gadget& fps = *app.gadgets.find("fps");
         return qv::format("%d %.2f %.2f %d", fps.on, fps.x, fps.scale, app.gadgets.enabled);
     }},
    {"gameplay",
     [](Frontend& app) {
         app.autosave = false;
         app.pause_on_focus_loss = false;
         app.menu_preview_audio = true;
         app.ff_speed = 6;
         app.states.rewind_enabled = true;
     },
     [](Frontend& app) {
         return qv::format("%d %d %d %d %d", app.autosave, app.pause_on_focus_loss, app.menu_preview_audio,
                           app.ff_speed, app.states.rewind_enabled);
     }},
};

TEST(AppSettings, EveryGroupIsInForceAgainInTheNextRun) {
    AppHarness h;
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    std::vector<std::string> changed;
    for (const Group& group : GROUPS) {
        const std::string before = group.live(*h.app);
        group.change(*h.app);
        h.app->save_settings();
        changed.push_back(group.live(*h.app));
        EXPECT_NE(changed.back(), before) << group.name << ": the change changes nothing";
    }

    h.restart();
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    for (size_t i = 0; i < std::size(GROUPS); ++i)
        EXPECT_EQ(GROUPS[i].live(*h.app), changed[i]) << GROUPS[i].name;
}

}  // namespace
