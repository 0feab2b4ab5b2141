// The "GAMEPLAY SETTINGS" page: autofire of player 1's buttons, rewind, fast-forward speed, what
// happens around play, and the game profile's note on the game's own options.
#include "app/frontend.h"
#include "pages/page_rows.h"

#include <cstdlib>

namespace qv {

namespace {

// InputKind is compared as int32_t because InputDescriptor stores kind in that type.
bool is_button(const InputDescriptor& input) { return input.kind == int32_t(InputKind::Button); }

// Same pattern as the presenter rows, but bound to a bool member of Frontend itself.
MenuItem switch_row(Frontend* fe, std::string label, std::string description, bool Frontend::*member) {
    return make_toggle(
        std::move(label), std::move(description), [fe, member] { return fe->*member; },
        [fe, member](bool on) {
            fe->*member = on;
            fe->save_settings();
        });
}

}  // namespace

std::unique_ptr<Page> Frontend::page_gameplay() {
    auto page = std::make_unique<Page>();
    page->title = "GAMEPLAY SETTINGS";
    Page& p = *page;

    p.items.push_back(make_header("ASSISTS"));
    // Only player 1's buttons (player 0) get an autofire row. Index a is used both in inputs and
    // in input.turbo.
    for (size_t a = 0; a < game_input_count; ++a) {
        if (!is_button(inputs[a]) || inputs[a].player != 0) continue;
        p.items.push_back(make_choice(
            "Autofire: " + inputs[a].label, "Repeatedly presses the button while you hold it.",
            {{"0", "Off"},
             {"2", "30 per second"},
             {"3", "20 per second"},
             {"4", "15 per second"},
             {"6", "10 per second"}},
            [this, a] { return std::to_string(a < input.turbo.size() ? input.turbo[a] : 0); },
            [this, a](const std::string& value) {
                // The same button of the other players follows player 1's.
                const int period = std::atoi(value.c_str());
                // The loop is bounded by both game_input_count and input.turbo.size(), so an index
                // past the turbo list is never written. For example, setting "3" on player 1's
                // button with short_label "A" stores 3 at a and at every other player's button
                // labelled "A".
                for (size_t j = 0; j < game_input_count && j < input.turbo.size(); ++j) {
                    const bool same_button = j != a && inputs[j].player != 0 && is_button(inputs[j]) &&
                                             inputs[j].short_label == inputs[a].short_label;
                    if (j == a || same_button) input.turbo[j] = period;
                }
                save_settings();
            }));
    }
    add_row(
        p,
        make_toggle(
            "Rewind", "Hold Backspace (or your Rewind hotkey) to go back in time. Uses some memory and CPU.",
            [this] { return states.rewind_enabled; },
            [this](bool on) {
                states.rewind_enabled = on;
                // The rewind history is cleared whichever way the switch is flipped, so turning
                // rewind back on starts with an empty history.
                states.clear_rewind();
                save_settings();
            }),
        [this] { return features.rewind; });
    add_row(
        p,
        make_choice(
            "Fast-Forward Speed", "While holding the fast-forward hotkey (Tab).",
            {{"2", "2x"}, {"3", "3x"}, {"4", "4x"}, {"8", "8x"}}, [this] { return std::to_string(ff_speed); },
            [this](const std::string& value) {
                // The chosen key is converted with atoi, so "8" stores 8 in ff_speed.
                ff_speed = std::atoi(value.c_str());
                save_settings();
            }),
        [this] { return features.fast_forward; });

    p.items.push_back(make_header("SESSION"));
    add_row(p,
            switch_row(this, "Autosave on Exit",
                       "Save automatically when you leave, so Continue picks up where you stopped.",
                       &Frontend::autosave),
            [this] { return features.save_states; });
    // This row has no condition, unlike its neighbours.
    p.items.push_back(switch_row(this, "Pause When Window Loses Focus", "", &Frontend::pause_on_focus_loss));
    add_row(p,
            switch_row(this, "Menu Preview Sound", "Play the attract-mode sound behind the main menu.",
                       &Frontend::menu_preview_audio),
            [this] { return features.attract_preview; });

    // A note that is not text is left out rather than shown empty.
    const Json& profile = settings.profile;
    // All three checks are needed before calling get<std::string>(): the profile must be an
    // object, it must have the key, and the value must be a string.
    if (profile.is_object() && profile.contains("gameplay_note") && profile["gameplay_note"].is_string()) {
        p.items.push_back(make_header("GAME OPTIONS"));
        p.items.push_back(make_info(
            "Difficulty, lives, extends", [] { return std::string("in the service menu"); },
            profile["gameplay_note"].get<std::string>()));
    }
    return page;
}

}  // namespace qv
