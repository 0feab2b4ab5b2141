// Settings kept across runs: what a player changes is in force again when the program next starts
// on the same data folder, in the objects that use it, not only in "settings.json".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app_harness.h"
#include "binding_labels.h"
#include "synthetic_game.h"
#include "util/text_format.h"

namespace {

using qv::Binding;
using qv::Frontend;

// One key of "settings.json": a change to a value other than its default, as the menus make it
// (members, then a save), and the live value its users read. A key that holds an object ("input.
// bindings", "gadgets.items") stands for every member below it. ("display.aspect" and "theme" are
// only ever read, from older files and the profile.)
struct Key {
    const char* key;
    std::function<void(Frontend&)> change;
    std::function<std::string(Frontend&)> live;
};

std::string text(const std::string& value) { return value; }
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(int value) { return std::to_string(value); }
std::string text(double value) { return qv::format("%.3f", value); }

// A key whose change sets one member and whose live value is that member.
#define MEMBER_KEY(key, member, value)                                                                 \
    Key {                                                                                              \
        key, [](Frontend& app) { app.member = value; }, [](Frontend& app) { return text(app.member); } \
    }

// A copy of the romset that the program finds only through "content.path".
std::string other_romset;

const Key KEYS[] = {
    MEMBER_KEY("display.orientation", presenter.orientation, "tate"),
    MEMBER_KEY("display.aspect_mode", presenter.aspect_mode, "stretch"),
    MEMBER_KEY("display.integer_scaling", presenter.integer_scaling, false),
    MEMBER_KEY("display.filter", presenter.filter, "sharp"),
    MEMBER_KEY("display.vsync", presenter.vsync, false),
    {"display.fullscreen",
     [](Frontend& app) {
         app.presenter.fullscreen = true;
         app.apply_window_mode();
     },
     [](Frontend& app) {
         return text(app.presenter.fullscreen) + " window " +
                text((SDL_GetWindowFlags(app.window) & SDL_WINDOW_FULLSCREEN) != 0);
     }},
    MEMBER_KEY("display.crt", presenter.crt, true),
    MEMBER_KEY("display.scanlines", presenter.scanlines, 0.7),
    MEMBER_KEY("display.curvature", presenter.curvature, 0.3),
    MEMBER_KEY("display.mask", presenter.mask, "aperture"),
    MEMBER_KEY("display.mask_strength", presenter.mask_strength, 0.6),
    MEMBER_KEY("display.glow", presenter.glow, 0.25),
    MEMBER_KEY("display.brightness", presenter.brightness, 1.2),
    MEMBER_KEY("display.gamma", presenter.gamma, 0.8),
    MEMBER_KEY("display.zoom", presenter.zoom, 0.85),
    MEMBER_KEY("display.border", presenter.border, "black"),
    MEMBER_KEY("display.wallpaper", presenter.wallpaper, "/pictures/cabinet art.png"),
    MEMBER_KEY("audio.volume", audio.volume, 35),
    MEMBER_KEY("audio.mute", audio.mute, true),
    MEMBER_KEY("audio.latency", audio.latency, 2),
    MEMBER_KEY("audio.device", audio.device, "USB Headset"),
    MEMBER_KEY("ui.theme", ui_theme, "mono"),
    MEMBER_KEY("gameplay.autosave", autosave, false),
    MEMBER_KEY("gameplay.pause_on_focus_loss", pause_on_focus_loss, false),
    MEMBER_KEY("gameplay.menu_preview_audio", menu_preview_audio, true),
    MEMBER_KEY("gameplay.ff_speed", ff_speed, 6),
    MEMBER_KEY("gameplay.rewind", states.rewind_enabled, true),
    {"content.path", [](Frontend& app) { app.content_path = other_romset; },
     [](Frontend& app) { return app.content_path; }},
    // Before the bindings: a preset replaces the game inputs' bindings.
    {"input.preset", [](Frontend& app) { app.apply_control_preset("stick"); },
     [](Frontend& app) {
         return app.settings.get_string("input.preset", "default") +
                ::testing::PrintToString(binding_labels(app.input.bindings[input_index(app, "p1.b")]));
     }},
    MEMBER_KEY("input.deadzone", input.deadzone, 0.5),
    MEMBER_KEY("input.menu_combo", input.menu_combo, "l3+r3"),
    {"input.bindings",
     [](Frontend& app) {
         app.input.bindings[input_index(app, "p1.a")] = {{Binding::Key, SDL_SCANCODE_L},
                                                         {Binding::Button, SDL_CONTROLLER_BUTTON_Y}};
         app.input.bindings[input_index(app, "fe.quicksave")] = {{Binding::Key, SDL_SCANCODE_F1}};
     },
     [](Frontend& app) {
         return ::testing::PrintToString(binding_labels(app.input.bindings[input_index(app, "p1.a")])) +
                ::testing::PrintToString(
                    binding_labels(app.input.bindings[input_index(app, "fe.quicksave")]));
     }},
    {"input.turbo", [](Frontend& app) { app.input.turbo[input_index(app, "p1.b")] = 3; },
     [](Frontend& app) { return text(app.input.turbo[input_index(app, "p1.b")]); }},
    MEMBER_KEY("gadgets.enabled", gadgets.enabled, false),
    // Every field of every gadget.
    {"gadgets.items",
     [](Frontend& app) {
         for (size_t i = 0; i < app.gadgets.list.size(); ++i) {
             qv::Gadget& gadget = app.gadgets.list[i];
             gadget.on = !gadget.on;
             gadget.x = 0.1 + 0.05 * double(i);
             gadget.y = 0.2 + 0.04 * double(i);
             gadget.scale = 1.5 + 0.125 * double(i);
         }
     },
     [](Frontend& app) {
         std::string all;
         for (const qv::Gadget& gadget : app.gadgets.list)
             all += qv::format("%s %d %.3f %.3f %.3f; ", gadget.id.c_str(), gadget.on, gadget.x, gadget.y,
                               gadget.scale);
         return all;
     }},
};
#undef MEMBER_KEY

// The dotted paths of every value below `json`.
void leaf_keys(const qv::Json& json, const std::string& path, std::vector<std::string>& out) {
    if (!json.is_object()) {
        out.push_back(path);
        return;
    }
    for (const auto& [name, value] : json.items())
        leaf_keys(value, path.empty() ? name : path + "." + name, out);
}

TEST(AppSettings, EveryKeyIsInForceAgainInTheNextRun) {
    AppHarness h;
    other_romset = h.data.path("other romset");
    ASSERT_TRUE(synthetic_game::write_romset(other_romset));
    ASSERT_EQ(h.start_with_romset(), 0);
    h.pass();
    std::vector<std::string> changed;
    for (const Key& key : KEYS) {
        const std::string before = key.live(*h.app);
        key.change(*h.app);
        h.app->save_settings();
        changed.push_back(key.live(*h.app));
        EXPECT_NE(changed.back(), before) << key.key << ": the change changes nothing";
    }

    // The table holds every key the file holds.
    std::vector<std::string> saved;
    leaf_keys(h.app->settings.user, "", saved);
    for (const std::string& path : saved) {
        const bool listed = std::any_of(std::begin(KEYS), std::end(KEYS), [&](const Key& key) {
            return path == key.key || path.starts_with(std::string(key.key) + ".");
        });
        EXPECT_TRUE(listed) << path << " is in \"settings.json\" but not in the table";
    }

    // Found through "content.path" alone.
    h.restart();
    ASSERT_EQ(h.start({}), 0);
    h.pass();
    for (size_t i = 0; i < std::size(KEYS); ++i) EXPECT_EQ(KEYS[i].live(*h.app), changed[i]) << KEYS[i].key;
}

}  // namespace
