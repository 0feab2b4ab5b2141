// Saving and loading a slot, with what the player is told.
#include "app/frontend.h"

namespace qv {

namespace {

// "auto" and "quick" get fixed texts, and any other name is appended to the numbered text. For
// example, "3" with "Saved to slot " gives "Saved to slot 3".
std::string slot_message(const std::string& name, const char* automatic, const char* quick,
                         const char* numbered) {
    if (name == "auto") return automatic;
    if (name == "quick") return quick;
    return numbered + name;
}

}  // namespace

void Frontend::save_slot(const std::string& name) {
    // frame_w <= 0 means no picture has been uploaded yet, so there is no image to store with the
    // state.
    if (!features.save_states || presenter.frame_w <= 0) return;
    std::string error;
    if (states.write_save(*adapter, name, presenter.pixels, presenter.frame_w, presenter.frame_h, playtime,
                          error))
        notify(slot_message(name, "Progress saved", "Quick save", "Saved to slot "), false);
    else
        notify(error, true);
}

void Frontend::load_slot(const std::string& name) {
    if (!features.save_states) return;
    std::string error;
    double loaded_playtime = 0.0;
    if (!states.read_save(*adapter, name, &loaded_playtime, error)) {
        notify(error, true);
        return;
    }
    // Nothing below runs on a failed read, so playtime, rewind history and sound stay as they
    // were.
    playtime = loaded_playtime;
    // The rewind history and queued sound belong to the timeline that was just replaced.
    states.clear_rewind();
    audio.clear();
    step_frame(false, false);  // the picture shows the loaded state at once
    notify(slot_message(name, "Continuing", "Quick load", "Loaded slot "), false);
    game_since_menu = true;
    // Loading from the pause menu or main menu goes straight into play.
    if (mode != Playing) resume_play();
}

}  // namespace qv
