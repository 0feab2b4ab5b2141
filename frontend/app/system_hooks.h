// The few system services whose results a test must decide: the clocks, sleeping, making the renderer
// and the start-up error box. The application calls them through this table; tests put in a fake clock,
// a renderer that cannot be made, or a box that only records its text.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace qv {

struct SystemHooks {
    uint64_t (*counter)() = SDL_GetPerformanceCounter;
    uint64_t (*frequency)() = SDL_GetPerformanceFrequency;
    uint64_t (*ticks_ms)() = SDL_GetTicks64;
    void (*sleep_ms)(uint32_t ms) = SDL_Delay;
    SDL_Renderer* (*create_renderer)(SDL_Window* window, int index, uint32_t flags) = SDL_CreateRenderer;
    int (*message_box)(uint32_t flags, const char* title, const char* text,
                       SDL_Window* parent) = SDL_ShowSimpleMessageBox;
};

}  // namespace qv
