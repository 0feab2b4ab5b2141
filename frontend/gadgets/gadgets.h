// Gadgets: small information panels over the game picture (the player-1 input display, frame rate,
// emulation time, play time, and the values the game offers such as scores), with their on/off
// state, position and size, the layout JSON of the profile and the settings, and their drawing.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "game_adapter.h"

namespace qv {

class Gfx;
struct Theme;

struct Gadget {
    std::string id;  // "input", "fps", "frametime", "playtime" or a game gadget's id
    std::string label;
    bool on = false;
    double x = 0.0;  // top-left corner as fractions of the output size
    double y = 0.0;
    double scale = 1.0;
    bool from_game = false;  // the value comes from GameAdapter::gadget_value
};

// What the panels show besides the list, filled by the screen composition every frame.
struct GadgetStats {
    double fps = 0.0;
    double avg_emulation_ms = 0.0;
    double playtime = 0.0;  // seconds
    const std::vector<uint8_t>* frame_inputs = nullptr;
    const std::vector<InputDescriptor>* inputs = nullptr;
    GameAdapter* adapter = nullptr;
};

class Gadgets {
public:
    std::vector<Gadget> list;  // in drawing order
    bool enabled = true;

    // The four built-ins and the game's gadgets, then the profile's "gadgets" layout.
    void build(const GameFeatures& features, const nlohmann::json& profile);
    // Applies a layout when `value` is an object; anything else is ignored.
    void from_json(const nlohmann::json& value);
    void apply_json(const nlohmann::json& layout);
    nlohmann::json to_json() const;
    Gadget* find(const std::string& id);
    // arrange_index is -1 outside the arranging mode; there the selected panel is drawn even when
    // it is off, with an outline.
    void draw(Gfx& gfx, const Theme& theme, const GadgetStats& stats, int arrange_index);
};

}  // namespace qv
