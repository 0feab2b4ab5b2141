// The few system services whose results a test must decide or count: the clocks, sleeping and waiting
// for events, making the renderer and what it offers, the window's state, presenting a screen and the
// start-up error box. The application calls them through this table; tests put in a fake clock, a
// renderer that cannot be made or lacks render targets, a minimised window (which SDL's dummy video
// driver cannot make), a counter of presents, or a box that only records its text.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace qv {

// Waits until an event is queued (leaving it there) or the time is up; 1 when one is queued.
int wait_for_event(int timeout_ms);

struct SystemHooks {
    uint64_t (*counter)() = SDL_GetPerformanceCounter;
    uint64_t (*frequency)() = SDL_GetPerformanceFrequency;
    uint64_t (*ticks_ms)() = SDL_GetTicks64;
    void (*sleep_ms)(uint32_t ms) = SDL_Delay;
    int (*wait_event_ms)(int timeout_ms) = wait_for_event;
    SDL_Renderer* (*create_renderer)(SDL_Window* window, int index, uint32_t flags) = SDL_CreateRenderer;
    int (*renderer_info)(SDL_Renderer* renderer, SDL_RendererInfo* info) = SDL_GetRendererInfo;
    uint32_t (*window_flags)(SDL_Window* window) = SDL_GetWindowFlags;
    void (*present)(SDL_Renderer* renderer) = SDL_RenderPresent;
    int (*message_box)(uint32_t flags, const char* title, const char* text,
                       SDL_Window* parent) = SDL_ShowSimpleMessageBox;
};

}  // namespace qv
