// The settings keys of "settings.json": reading them into the members, writing them back, the two
// resets and the control presets.
#include <algorithm>

#include "app/frontend.h"
#include "settings/display_ranges.h"

namespace qv {

namespace {

// The frontend actions' default keys, in action order.
constexpr SDL_Scancode DEFAULT_HOTKEYS[Frontend::ACTION_COUNT] = {
    SDL_SCANCODE_F5, SDL_SCANCODE_F8, SDL_SCANCODE_F12, SDL_SCANCODE_TAB, SDL_SCANCODE_BACKSPACE};

// The display members that the display page's reset puts back to their built-in values.
const char* const RESET_DISPLAY_KEYS[] = {
    "orientation",   "aspect_mode", "integer_scaling", "filter", "crt",  "scanlines", "curvature", "mask",
    "mask_strength", "glow",        "brightness",      "gamma",  "zoom", "border"};

// Any filter name outside these three is replaced by "nearest" after loading.
bool known_filter(const std::string& filter) {
    return filter == "nearest" || filter == "linear" || filter == "sharp";
}

}  // namespace

// Each presenter member's current value is its own fallback, so a missing key keeps what the
// member holds. reset_display_settings relies on this.
void Frontend::load_settings() {
    Presenter& p = presenter;
    p.orientation = settings.get_string("display.orientation", p.orientation);
    // Reads the "display.aspect" key when "display.aspect_mode" is missing. Its value "4:3" means
    // "original", and any other value, or its absence, keeps the current aspect_mode.
    const std::string aspect_fallback =
        settings.get_string("display.aspect", "original") == "4:3" ? "original" : p.aspect_mode;
    p.aspect_mode = settings.get_string("display.aspect_mode", aspect_fallback);
    p.integer_scaling = settings.get_bool("display.integer_scaling", p.integer_scaling);
    p.filter = settings.get_string("display.filter", p.filter);
    p.vsync = settings.get_bool("display.vsync", p.vsync);
    p.fullscreen = settings.get_bool("display.fullscreen", p.fullscreen);
    // CRT stays off when the feature is unavailable, whatever the settings say.
    p.crt = features.crt_shader && settings.get_bool("display.crt", p.crt);
    p.scanlines = get_display_double(settings, "display.scanlines", p.scanlines);
    p.curvature = get_display_double(settings, "display.curvature", p.curvature);
    p.mask = settings.get_string("display.mask", p.mask);
    p.mask_strength = get_display_double(settings, "display.mask_strength", p.mask_strength);
    p.glow = get_display_double(settings, "display.glow", p.glow);
    p.brightness = get_display_double(settings, "display.brightness", p.brightness);
    p.gamma = get_display_double(settings, "display.gamma", p.gamma);
    p.zoom = get_display_double(settings, "display.zoom", p.zoom);
    p.border = settings.get_string("display.border", p.border);
    p.wallpaper = settings.get_string("display.wallpaper", p.wallpaper);
    if (!known_filter(p.filter)) p.filter = "nearest";

    // Stored numbers are clamped: volume 0..100, latency 0..2 and fast-forward speed 2..8. For
    // example, an ff_speed of 12 becomes 8.
    audio.volume = std::clamp(settings.get_int("audio.volume", 100), 0, 100);
    audio.mute = settings.get_bool("audio.mute", false);
    audio.latency = std::clamp(settings.get_int("audio.latency", 1), 0, 2);
    audio.device = settings.get_string("audio.device", "");

    // Falls back to the top-level "theme" key, then "arcade_gold".
    ui_theme = settings.get_string("ui.theme", settings.get_string("theme", "arcade_gold"));

    autosave = settings.get_bool("gameplay.autosave", true);
    pause_on_focus_loss = settings.get_bool("gameplay.pause_on_focus_loss", true);
    menu_preview_audio = settings.get_bool("gameplay.menu_preview_audio", false);
    ff_speed = std::clamp(settings.get_int("gameplay.ff_speed", 3), 2, 8);
    states.rewind_enabled = features.rewind && settings.get_bool("gameplay.rewind", false);

    content_path = settings.get_string("content.path", "");

    // The order matters: the preset sets the game bindings, empty hotkey lists get their default
    // keys, and then the user's saved "input" overrides both.
    input.apply_preset(settings.profile, settings.get_string("input.preset", "default"));
    for (int i = 0; i < ACTION_COUNT; ++i) {
        std::vector<Binding>& list = input.bindings[game_input_count + size_t(i)];
        if (list.empty()) list.push_back({Binding::Key, DEFAULT_HOTKEYS[i]});
    }
    if (settings.user.is_object() && settings.user.contains("input")) input.from_json(settings.user["input"]);

    // The gadget list is rebuilt for this game's features before the user's saved layout is
    // applied over it.
    gadgets.build(game_features, settings.profile);
    if (settings.user.is_object() && settings.user.contains("gadgets"))
        gadgets.from_json(settings.user["gadgets"]);
}

void Frontend::save_settings() {
    const Presenter& p = presenter;
    settings.set_value("display.orientation", p.orientation);
    settings.set_value("display.aspect_mode", p.aspect_mode);
    settings.set_value("display.integer_scaling", p.integer_scaling);
    settings.set_value("display.filter", p.filter);
    settings.set_value("display.vsync", p.vsync);
    settings.set_value("display.fullscreen", p.fullscreen);
    settings.set_value("display.crt", p.crt);
    settings.set_value("display.scanlines", p.scanlines);
    settings.set_value("display.curvature", p.curvature);
    settings.set_value("display.mask", p.mask);
    settings.set_value("display.mask_strength", p.mask_strength);
    settings.set_value("display.glow", p.glow);
    settings.set_value("display.brightness", p.brightness);
    settings.set_value("display.gamma", p.gamma);
    settings.set_value("display.zoom", p.zoom);
    settings.set_value("display.border", p.border);
    settings.set_value("display.wallpaper", p.wallpaper);
    settings.set_value("audio.volume", audio.volume);
    settings.set_value("audio.latency", audio.latency);
    settings.set_value("audio.mute", audio.mute);
    settings.set_value("audio.device", audio.device);
    settings.set_value("ui.theme", ui_theme);
    settings.set_value("gameplay.autosave", autosave);
    settings.set_value("gameplay.pause_on_focus_loss", pause_on_focus_loss);
    settings.set_value("gameplay.menu_preview_audio", menu_preview_audio);
    settings.set_value("gameplay.ff_speed", ff_speed);
    settings.set_value("gameplay.rewind", states.rewind_enabled);

    Json input_json = input.to_json();
    // Writing "input" replaces the whole object, so the stored preset name is copied in first to
    // keep it.
    if (const Json* preset = json_at_path(settings.user, "input.preset")) input_json["preset"] = *preset;
    settings.set_value("input", input_json);
    settings.set_value("gadgets", gadgets.to_json());
    // An empty path is not written, which leaves any stored path in place.
    if (!content_path.empty()) settings.set_value("content.path", content_path);
    settings.save();
}

// Erases the listed keys from the user file and puts the built-in values in the members.
// load_settings then falls back to those values, and vsync, fullscreen and wallpaper keep their
// stored settings.
void Frontend::reset_display_settings() {
    if (settings.user.is_object() && settings.user.contains("display") &&
        settings.user["display"].is_object()) {
        Json& display = settings.user["display"];
        for (const char* key : RESET_DISPLAY_KEYS) display.erase(key);
    }
    Presenter& p = presenter;
    p.orientation = "auto";
    p.aspect_mode = "original";
    p.integer_scaling = true;
    p.filter = "nearest";
    p.crt = false;
    p.scanlines = 0.45;
    p.curvature = 0.0;
    p.mask = "none";
    p.mask_strength = 0.35;
    p.glow = 0.0;
    p.brightness = 1.0;
    p.gamma = 1.0;
    p.zoom = 1.0;
    p.border = "theme";
    // Re-reads every setting, not only display. The non-display ones come back unchanged from the
    // same file.
    load_settings();
    save_settings();
}

// Removing the whole "input" object also drops the preset name, so load_settings applies "default"
// plus the default hotkeys.
void Frontend::reset_controls() {
    if (settings.user.is_object()) settings.user.erase("input");
    load_settings();
    save_settings();
    notify("Controls reset", false);
}

// The preset name is stored before anything else, so save_settings copies it into "input".
void Frontend::apply_control_preset(const std::string& name) {
    settings.set_value("input.preset", name);
    // Snapshot taken before the preset overwrites the bindings; only the hotkeys' part of it is
    // restored below.
    const Json before = input.to_json();
    input.apply_preset(settings.profile, name);
    // The frontend's own hotkeys are no part of a control preset: they keep their bindings.
    const Json* saved = json_at_path(before, "bindings");
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const size_t index = game_input_count + size_t(i);
        std::vector<Binding>& list = input.bindings[index];
        list.clear();
        const Json* entries = saved && saved->is_object() && saved->contains(inputs[index].id)
                                  ? &(*saved)[inputs[index].id]
                                  : nullptr;
        // An action with no saved entry is left with no binding at all, rather than its default
        // key.
        if (!entries || !entries->is_array()) continue;
        for (const Json& entry : *entries) {
            const Binding binding = binding_from_json(entry);
            // Entries that do not parse to a binding are skipped.
            if (binding.kind != Binding::None) list.push_back(binding);
        }
    }
    save_settings();
    notify("Preset applied", false);
}

}  // namespace qv
