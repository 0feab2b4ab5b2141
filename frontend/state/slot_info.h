// One save slot as the slots page lists it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct SlotInfo {
    std::string name;
    bool exists = false;   // the file holds a save (with or without a usable picture)
    bool damaged = false;  // a file is there, but loading it would find it damaged
    std::string date;      // header "date"; "?" when absent; empty when the slot is empty
    double playtime = 0;   // seconds
    int tw = 0;
    int th = 0;
    std::vector<uint32_t> thumbnail;  // tw x th pixels 0xFFRRGGBB; empty without a usable picture
    SDL_Texture* texture = nullptr;   // owned by the StateManager, not by this record
};

// "mm:ss" below an hour, "h:mm:ss" from then on.
std::string format_playtime(double seconds);

}  // namespace qv
