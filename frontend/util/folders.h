// The folders the frontend works from, the handheld environments it starts fullscreen in, and the
// start places of the file browser.
#pragma once

#include <string>
#include <vector>

namespace qv {

std::string base_dir();                            // the program's folder with a trailing separator, or "./"
std::string pref_dir(const std::string& game_id);  // the per-user data folder (created), or "./"
std::string home_dir();                            // HOME, else USERPROFILE, else "."

bool is_steam_deck();  // SteamDeck begins with '1'
bool is_gamescope();   // GAMESCOPE_WAYLAND_DISPLAY or SteamGamepadUI set, even empty

// Home, home/Downloads, then the drive roots (on systems without drive letters, the root folder).
std::vector<std::string> browse_roots();

}  // namespace qv
