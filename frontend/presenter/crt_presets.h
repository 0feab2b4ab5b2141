// The CRT presets offered on the CRT page: each turns the effects on and sets their strengths in
// one step.
#pragma once

#include <string>
#include <vector>

namespace qv {

class Presenter;

struct CrtPreset {
    std::string name;  // "Clean Arcade Monitor", "Consumer TV", "PVM"
    double scanlines;
    double curvature;
    std::string mask;
    double mask_strength;  // below 0: left as it is
    double glow;
};

const std::vector<CrtPreset>& crt_presets();
void apply_crt_preset(Presenter& presenter, const CrtPreset& preset);

}  // namespace qv
