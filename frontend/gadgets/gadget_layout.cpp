// The gadget list and its layout JSON: built-in defaults, overlaid by the profile's layout, overlaid
// by the user's. Values of the wrong JSON type are passed over, as the settings store does.
#include "gadgets/gadgets.h"

#include "util/text_format.h"

namespace qv {

// Rebuilds the list from nothing, so earlier changes are gone until a layout is applied again.
// Built-ins start off; game gadgets stack at x 0.8 from y 0.06 in steps of 0.11, so the third sits
// at 0.28. enabled keeps its value unless the profile's layout sets it.
void Gadgets::build(const GameFeatures& features, const nlohmann::json& profile) {
    list.clear();
    list.push_back(Gadget{"input", "INPUT", false, 0.02, 0.55, 1.0, false});
    list.push_back(Gadget{"fps", "FPS", false, 0.02, 0.06, 1.0, false});
    list.push_back(Gadget{"frametime", "FRAME TIME", false, 0.02, 0.17, 1.0, false});
    list.push_back(Gadget{"playtime", "PLAY TIME", false, 0.02, 0.3, 1.0, false});
    double y = 0.06;
    for (const GadgetDef& def : features.gadgets) {
        list.push_back(Gadget{def.id, def.label, false, 0.8, y, 1.0, true});
        y += 0.11;
    }
    if (profile.is_object()) {
        auto layout = profile.find("gadgets");
        if (layout != profile.end() && layout->is_object()) apply_json(*layout);
    }
}

void Gadgets::from_json(const nlohmann::json& value) {
    if (value.is_object()) apply_json(value);
}

// Only keys that are present with the right JSON type change anything; ids the list lacks are
// ignored, and gadgets absent from the JSON keep their values.
void Gadgets::apply_json(const nlohmann::json& layout) {
    if (!layout.is_object()) return;
    auto flag = layout.find("enabled");
    if (flag != layout.end() && flag->is_boolean()) enabled = flag->get<bool>();
    auto items = layout.find("items");
    if (items == layout.end() || !items->is_object()) return;
    for (Gadget& g : list) {
        auto item = items->find(g.id);
        if (item == items->end() || !item->is_object()) continue;
        auto read_number = [&](const char* key, double& field) {
            auto v = item->find(key);
            if (v != item->end() && v->is_number()) field = v->get<double>();
        };
        auto on = item->find("on");
        if (on != item->end() && on->is_boolean()) g.on = on->get<bool>();
        read_number("x", g.x);
        read_number("y", g.y);
        read_number("scale", g.scale);
        // Clamping runs for every gadget with an item object, even one that gave no numbers: x 1.2
        // becomes 0.98, scale 3 becomes 2.5.
        g.x = clamp(g.x, 0.0, 0.98);
        g.y = clamp(g.y, 0.0, 0.98);
        g.scale = clamp(g.scale, 0.5, 2.5);
    }
}

nlohmann::json Gadgets::to_json() const {
    nlohmann::json items = nlohmann::json::object();
    // Every gadget is written, so from_json on a list built with the same ids restores this
    // layout.
    for (const Gadget& g : list) items[g.id] = {{"on", g.on}, {"x", g.x}, {"y", g.y}, {"scale", g.scale}};
    return {{"enabled", enabled}, {"items", items}};
}

Gadget* Gadgets::find(const std::string& id) {
    // Returns the first match, as a pointer into list that the next build invalidates.
    for (Gadget& g : list)
        if (g.id == id) return &g;
    return nullptr;
}

}  // namespace qv
