// A list of bindings as the player reads them ("Key Z", "Pad A"), so that a failed comparison of two
// lists says which bindings differ.
#pragma once

#include <string>
#include <vector>

#include "input/binding.h"

inline std::vector<std::string> binding_labels(const std::vector<qv::Binding>& list) {
    std::vector<std::string> labels;
    for (const qv::Binding& binding : list) labels.push_back(qv::binding_label(binding));
    return labels;
}
