// The frontend tests run on real SDL without a display, a sound card or window focus. Set before
// any test starts; a value already in the environment wins, so a run can pick other drivers.
#include <cstdlib>

namespace {

const bool environment_set = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A headless window never has focus; without this, controllers report nothing.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    return true;
}();

}  // namespace
