/*
 * Answers where the frontend lives and runs. SDL gives the program and per-user folders,
 * environment variables give the home folder and the handheld checks, and the platform gives the
 * file browser's start places.
 */
#include "util/folders.h"

#include <SDL.h>

#include <cstdlib>

#include "util/paths.h"

#ifdef _WIN32
#include <windows.h>

#include "util/text_format.h"
#endif

namespace qv {

namespace {

// Copies an SDL-owned string and frees it; "./" when SDL had none.
std::string take_sdl_path(char* path) {
    if (!path) return "./";
    std::string result(path);
    SDL_free(path);
    return result;
}

}  // namespace

std::string base_dir() { return take_sdl_path(SDL_GetBasePath()); }

std::string pref_dir(const std::string& game_id) {
    // SDL_GetPrefPath creates the folder when it is missing.
    return take_sdl_path(SDL_GetPrefPath("Marquetide", game_id.c_str()));
}

std::string home_dir() {
    if (const char* home = std::getenv("HOME")) return home;
    if (const char* profile = std::getenv("USERPROFILE")) return profile;
    return ".";
}

bool is_steam_deck() {
    const char* value = std::getenv("SteamDeck");
    // Only the first character is tested, so "1" and "10" both count.
    return value && value[0] == '1';
}

bool is_gamescope() { return std::getenv("GAMESCOPE_WAYLAND_DISPLAY") || std::getenv("SteamGamepadUI"); }

std::vector<std::string> browse_roots() {
    const std::string home = home_dir();
    std::vector<std::string> roots = {home, path_join(home, "Downloads")};
#ifdef _WIN32
    const DWORD drives = GetLogicalDrives();
    for (int bit = 0; bit < 26; ++bit)
        if (drives & (DWORD(1) << bit)) roots.push_back(format("%c:\\", 'A' + bit));
#else
    roots.push_back("/");
#endif
    return roots;
}

}  // namespace qv
