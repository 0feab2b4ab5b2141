// The "CONTROLLER SETTINGS" page (players, hotkeys, preset, dead zone, menu shortcut, reference,
// connected controllers, reset) and the binding pages, where each input is remapped, cleared or
// given autofire.
#include "app/frontend.h"
#include "pages/page_rows.h"
#include "util/text_format.h"

#include <cmath>

namespace qv {

namespace {

// The kind field is stored as int32_t, so the enum is converted before comparing.
bool is_button(const InputDescriptor& input) { return input.kind == int32_t(InputKind::Button); }

// The inputs a binding page lists, as indices into the frontend's input list.
std::vector<size_t> shown_inputs(const Frontend& fe, int player, bool hotkeys) {
    // Game inputs fill the first game_input_count entries and hotkeys follow them. The player
    // filter applies only to game inputs.
    std::vector<size_t> shown;
    const size_t first = hotkeys ? fe.game_input_count : 0;
    const size_t end = hotkeys ? fe.inputs.size() : fe.game_input_count;
    for (size_t i = first; i < end; ++i)
        if (hotkeys || fe.inputs[i].player == player) shown.push_back(i);
    return shown;
}

// Bindings are joined with " / ", and "(none)" is shown when there are none. A game input with
// turbo gets a rate prefix of fps / period: 60 fps and period 4 give "[TURBO 15Hz]".
std::string binding_text(const Frontend& fe, size_t i) {
    std::string text;
    if (i < fe.input.bindings.size())
        for (const Binding& binding : fe.input.bindings[i])
            text += (text.empty() ? "" : "  /  ") + binding_label(binding);
    if (text.empty()) text = "(none)";
    // An index beyond the turbo list counts as no autofire.
    const int period = i < fe.input.turbo.size() ? fe.input.turbo[i] : 0;
    if (i < fe.game_input_count && period != 0)
        text = format("[TURBO %dHz] ", int(std::lround(fe.info.fps / period))) + text;
    return text;
}

// The next autofire period in the cycle off, 2, 3, 4, 6 frames (dir +1 or -1).
int next_period(int period, int dir) {
    // For period 4 and dir −1: at = 3, and (3 + 4) % 5 = 2 gives 3. A period not in the table
    // starts from 0, so +1 gives 2 and −1 gives 6.
    static const int PERIODS[] = {0, 2, 3, 4, 6};
    int at = 0;
    for (int k = 0; k < 5; ++k)
        if (PERIODS[k] == period) at = k;
    return PERIODS[(at + (dir > 0 ? 1 : 4)) % 5];
}

}  // namespace

std::unique_ptr<Page> Frontend::page_controls() {
    auto page = std::make_unique<Page>();
    page->title = "CONTROLLER SETTINGS";
    Page& p = *page;

    // The player count is one more than the highest player index among the game inputs, and at
    // least 1.
    int players = 1;
    for (size_t i = 0; i < game_input_count; ++i) players = std::max(players, inputs[i].player + 1);
    for (int n = 1; n <= players; ++n) {
        p.items.push_back(make_action(
            format("Player %d Controls", n),
            format("Remap player %d. Player %d uses controller %d plus their keyboard keys.", n, n, n),
            [this, n] { menu.push(page_bindings(n - 1, false)); }, true));
    }
    p.items.push_back(make_action(
        "Frontend Hotkeys", "Quick save/load, screenshot, fast-forward and rewind buttons.",
        [this] { menu.push(page_bindings(0, true)); }, true));

    std::vector<std::pair<std::string, std::string>> presets;
    // Display names come only from an object-valued "control_preset_names" in an object profile;
    // otherwise names is null.
    const Json* names = settings.profile.is_object() && settings.profile.contains("control_preset_names") &&
                                settings.profile["control_preset_names"].is_object()
                            ? &settings.profile["control_preset_names"]
                            : nullptr;
    for (const std::string& id : preset_names(settings.profile)) {
        // A name that is missing or not text shows the preset's id.
        const bool named = names && names->contains(id) && (*names)[id].is_string();
        presets.emplace_back(id, named ? (*names)[id].get<std::string>() : id);
    }
    // The current preset defaults to "default". A current id missing from the list shows as its
    // raw id, and stepping starts from the first preset.
    p.items.push_back(make_choice(
        "Preset", "Applies a ready-made layout to all players (replaces your mapping).", std::move(presets),
        [this] { return settings.get_string("input.preset", "default"); },
        [this](const std::string& id) { apply_control_preset(id); }));
    // The dead zone runs from 10% to 80% in 5% steps.
    p.items.push_back(make_slider(
        "Stick Dead Zone", "How far the analogue stick must move before it counts as a direction.", 0.1, 0.8,
        0.05, [this] { return input.deadzone; },
        [this](double value) {
            input.deadzone = value;
            save_settings();
        },
        percent_text));
    p.items.push_back(make_choice(
        "Menu Shortcut (controller)", "Opens the pause menu during play. Esc always works on a keyboard.",
        {{"back+start", "View + Menu (Select + Start)"},
         {"l3+r3", "L3 + R3"},
         {"lb+rb+start", "LB + RB + Start"},
         {"guide", "Guide / Home"}},
        [this] { return input.menu_combo; },
        [this](const std::string& combo) {
            input.menu_combo = combo;
            save_settings();
        }));
    p.items.push_back(make_action(
        "Controls Reference", "Everything mapped right now.", [this] { menu.push(page_reference()); }, true));
    p.items.push_back(make_header("CONNECTED"));
    // The lambda passed with each row is true for slot 0 always, and for slot k only when more
    // than k controllers are counted.
    for (int slot = 0; slot < MAX_CONTROLLERS; ++slot) {
        add_row(p,
                make_info(format("Controller %d", slot + 1),
                          [this, slot] { return input.controller_name(slot); }),
                [this, slot] { return slot == 0 || input.controller_count() > slot; });
    }
    // The reset runs only through the confirmation's Yes callback.
    p.items.push_back(make_action("Reset All Controls", "", [this] {
        confirm(
            "Reset", "Restore the default controls for every player?", [this] { reset_controls(); }, "Yes");
    }));
    return page;
}

std::unique_ptr<Page> Frontend::page_bindings(int player, bool hotkeys) {
    auto page = std::make_unique<Page>();
    page->title = hotkeys ? std::string("FRONTEND HOTKEYS") : format("PLAYER %d CONTROLS", player + 1);
    // Frontend actions have no autofire.
    page->subtitle = std::string("A / Enter: map a button     X / Del: clear") +
                     (hotkeys ? "" : "     Left/Right: autofire");
    page->wide = true;

    for (const size_t i : shown_inputs(*this, player, hotkeys)) {
        const bool game_button = i < game_input_count && is_button(inputs[i]);
        MenuItem row = make_action(inputs[i].label,
                                   game_button ? "Left/Right sets autofire for this button." : "", [this, i] {
                                       capture_index = i;
                                       capture_label = inputs[i].label;
                                       input.start_capture();
                                   });
        row.value_text = [this, i] { return binding_text(*this, i); };
        page->items.push_back(std::move(row));
    }

    // self lets the handler read the page's current selection without looking it up on the stack.
    Page* self = page.get();
    page->on_event = [this, self, player, hotkeys](const UiEvent& event) {
        // Rows were added in the order of shown_inputs, with no headers, so the selected row index
        // picks the input directly.
        const std::vector<size_t> shown = shown_inputs(*this, player, hotkeys);
        if (self->selected < 0 || size_t(self->selected) >= shown.size()) return false;
        const size_t i = shown[size_t(self->selected)];
        // Secondary clears every binding of the selected input and saves.
        if (event.type == UiEventType::Secondary) {
            if (i < input.bindings.size()) input.bindings[i].clear();
            save_settings();
            return true;
        }
        if (event.type != UiEventType::Left && event.type != UiEventType::Right) return false;
        // Returning false hands Left and Right to Menu::handle, which consumes them on these
        // Action rows with no effect.
        if (i >= game_input_count || !is_button(inputs[i]) || i >= input.turbo.size()) return false;
        // Right moves forward through the autofire cycle and Left backward, saving each change.
        input.turbo[i] = next_period(input.turbo[i], event.type == UiEventType::Right ? 1 : -1);
        save_settings();
        return true;
    };
    return page;
}

}  // namespace qv
