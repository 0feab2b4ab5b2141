// A hidden or minimised window: nothing is drawn or presented; the menus and the attract preview wait
// for events (in time for the periodic EEPROM save) instead of running frames; a game being played
// goes on, paced by the clock. The first pass after the window shows again draws at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_harness.h"

namespace {

using qv::Frontend;

int presents = 0;
void count_present(SDL_Renderer* renderer) {
    ++presents;
    SDL_RenderPresent(renderer);
}

// Waits as SDL_WaitEventTimeout does, on the fake clock: at once when an event is queued, else for
// the whole time-out.
std::vector<int> waits;
int fake_wait(int timeout_ms) {
    waits.push_back(timeout_ms);
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 1;
    FakeClock::now += uint64_t(timeout_ms) * 1000000;
    return 0;
}

// Some systems minimise a window without hiding it; SDL's dummy driver never sets the minimised flag,
// so the window flags are read through the hook with the flag added.
bool minimised = false;
uint32_t window_flags(SDL_Window* window) {
    return SDL_GetWindowFlags(window) | (minimised ? uint32_t(SDL_WINDOW_MINIMIZED) : 0);
}

// The ways a window goes out of sight, and comes back.
struct OutOfSight {
    const char* what;
    void (*hide)(SDL_Window* window);
    void (*show)(SDL_Window* window);
};
const OutOfSight WAYS[] = {
    {"hidden", SDL_HideWindow, SDL_ShowWindow},
    {"minimised, not hidden", [](SDL_Window*) { minimised = true; }, [](SDL_Window*) { minimised = false; }},
};

struct HiddenWindow : ::testing::Test {
    void SetUp() override {
        presents = 0;
        waits.clear();
        minimised = false;
        h.app->hooks.window_flags = window_flags;
        h.app->hooks.present = count_present;
        h.app->hooks.wait_event_ms = fake_wait;
        ASSERT_EQ(h.start_with_romset(), 0);
        h.pass(3);
    }
    // A marker on the renderer that only a drawn screen covers.
    void mark_screen() {
        SDL_SetRenderDrawColor(h.app->renderer, 255, 0, 255, 255);
        SDL_RenderClear(h.app->renderer);
    }
    AppHarness h;
};

TEST_F(HiddenWindow, TheMenusWaitForEventsAndDrawOnceShownAgain) {
    const uint32_t marker = 0xFF00FF;
    for (const Frontend::Mode mode : {Frontend::MainMenu, Frontend::Paused}) {
        SCOPED_TRACE(mode);
        if (mode == Frontend::Paused) {
            h.app->start_game();
            h.pass(5);
            h.tap(SDL_SCANCODE_ESCAPE);
        }
        ASSERT_EQ(h.app->mode, mode);
        for (const OutOfSight& way : WAYS) {
            SCOPED_TRACE(way.what);
            h.pass(3);
            way.hide(h.app->window);
            std::filesystem::remove(h.pref("brakmor.nv"));
            const uint64_t frames = h.app->frame_count;
            const int presented = presents;
            waits.clear();
            mark_screen();
            h.pass(4);
            EXPECT_EQ(presents, presented);
            EXPECT_EQ(h.app->frame_count, frames);  // no attract preview either
            EXPECT_EQ(h.pixel(10, 10), marker);
            // Every pass waited for an event, and no longer than until the EEPROM's next save, which
            // therefore still happens every minute.
            ASSERT_EQ(waits.size(), 4u);
            for (int wait : waits) EXPECT_TRUE(wait >= 1 && wait <= 60001) << wait;
            EXPECT_TRUE(h.exists("brakmor.nv"));

            way.show(h.app->window);
            h.pass();
            EXPECT_EQ(presents, presented + 1);
            EXPECT_NE(h.pixel(10, 10), marker);
            h.pass(5);
            if (mode == Frontend::MainMenu) {
                EXPECT_GT(h.app->frame_count, frames);  // the preview goes on
            }
        }
    }
}

// A renderer that says its presents wait for the display, which a hidden window's would not.
int with_vsync(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    const int result = SDL_GetRendererInfo(renderer, info);
    info->flags = (info->flags & ~uint32_t(SDL_RENDERER_SOFTWARE)) | SDL_RENDERER_PRESENTVSYNC;
    return result;
}

TEST_F(HiddenWindow, AGameBeingPlayedGoesOnPacedByTheClock) {
    h.app->pause_on_focus_loss = false;
    h.app->start_game();
    h.pass(5);
    SDL_HideWindow(h.app->window);
    for (const bool vsync : {false, true}) {
        SCOPED_TRACE(vsync ? "a renderer with vsync" : "a renderer without vsync");
        if (vsync) h.app->hooks.renderer_info = with_vsync;
        const uint64_t frames = h.app->frame_count;
        const int presented = presents;
        const uint64_t start = FakeClock::now;
        h.pass(60);
        EXPECT_EQ(h.app->mode, Frontend::Playing);
        EXPECT_EQ(presents, presented);
        EXPECT_TRUE(waits.empty());
        // A frame per period of the game's refresh rate: each pass sleeps until the next is due.
        EXPECT_EQ(h.app->frame_count, frames + 60);
        const double seconds = double(FakeClock::now - start) / FakeClock::FREQUENCY;
        EXPECT_NEAR(seconds, 60 * h.period_seconds(), 2 * h.period_seconds());
    }
}

// While the loop waits SDL leaves attached controllers alone (it would poll them every millisecond);
// they are polled again as soon as the wait ends.
TEST_F(HiddenWindow, ControllersArePolledAgainAfterAWait) {
    h.pad();
    h.app->hooks.wait_event_ms = qv::wait_for_event;
    SDL_HideWindow(h.app->window);
    // An event that arrives while the loop waits, to end the wait.
    const SDL_TimerID timer = SDL_AddTimer(
        50,
        [](uint32_t, void*) -> uint32_t {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    h.pass();
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE));
}

}  // namespace
