// One input binding (a key, a controller button, or one direction of a controller axis), its display
// text and its JSON form ({"key": "Z"}, {"button": "a"}, {"axis": "-lefty"}).
#pragma once

#include <string>

#include "settings/json.h"

namespace qv {

struct Binding {
    enum Kind { None = 0, Key = 1, Button = 2, AxisPositive = 3, AxisNegative = 4 };

    int kind = None;
    int code = 0;  // SDL scancode, SDL game-controller button or SDL game-controller axis

    bool operator==(const Binding&) const = default;
};

std::string binding_label(const Binding& binding);  // "Key Z", "Pad A", "L-Stick Up", "-"

// None for anything SDL does not name, or a value that is no binding object.
Binding binding_from_json(const Json& value);
// JSON null for None and for codes SDL has no name for.
Json binding_to_json(const Binding& binding);

}  // namespace qv
