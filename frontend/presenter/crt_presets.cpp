/*
 * Holds the fixed table of CRT presets and applies one to a presenter by switching the CRT effects
 * on and copying each strength. The table is built once, on the first call, and is returned by
 * reference.
 */
#include "presenter/crt_presets.h"

#include "presenter/presenter.h"

namespace qv {

const std::vector<CrtPreset>& crt_presets() {
    static const std::vector<CrtPreset> presets = {
        {"Clean Arcade Monitor", 0.35, 0.0, "none", -1.0, 0.15},
        {"Consumer TV", 0.5, 0.6, "shadow", 0.35, 0.35},
        {"PVM", 0.7, 0.15, "aperture", 0.3, 0.1},
    };
    return presets;
}

void apply_crt_preset(Presenter& presenter, const CrtPreset& preset) {
    presenter.crt = true;
    presenter.scanlines = preset.scanlines;
    presenter.curvature = preset.curvature;
    presenter.mask = preset.mask;
    // A negative strength leaves the user's mask strength as it is, as the first preset does with
    // its mask of "none".
    if (preset.mask_strength >= 0) presenter.mask_strength = preset.mask_strength;
    presenter.glow = preset.glow;
}

}  // namespace qv
