// The whole application inside a test: Frontend::init on SDL's dummy drivers with the synthetic game's
// romset and a temporary data folder, driven one loop pass at a time with a fake clock, the fake
// keyboard, pushed SDL events and, when asked, a virtual game controller; the screen is read back
// from the renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "data_folder.h"
#include "virtual_pad.h"

// A nanosecond counter that moves only when the test or the loop's sleep moves it.
struct FakeClock {
    static constexpr uint64_t FREQUENCY = 1000000000;
    static inline uint64_t now = 0;
    static inline std::vector<uint32_t> sleeps;  // every sleep the loop asked for, in ms

    static void reset() {
        now = 1000 * FREQUENCY;  // far from 0, as a real counter is
        sleeps.clear();
    }
    static uint64_t counter() { return now; }
    static uint64_t frequency() { return FREQUENCY; }
    static uint64_t ticks_ms() { return now / 1000000; }
    static void sleep_ms(uint32_t ms) {
        sleeps.push_back(ms);
        now += uint64_t(ms) * 1000000;
    }
    static void advance_seconds(double seconds) { now += uint64_t(seconds * FREQUENCY); }
};

// The index of the input or frontend action with this id in the application's list (its size when
// there is none).
size_t input_index(const qv::Frontend& app, const std::string& id);

class AppHarness {
public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Frontend::init with these arguments after the program name, then the loop's start; init's result.
    int start(const std::vector<std::string>& args);
    int start_with_romset() { return start({romset}); }
    // Shuts the application down (as after the loop), once.
    void stop();
    // Stops the application and makes a new one on the same data folder, to be started again: the
    // player quitting and starting the program anew.
    void restart();

    // One pass of the main loop. The loop sleeps until the next frame period after each pass, so
    // each pass normally runs one period.
    void pass(int count = 1);
    double period_seconds() const { return 1.0 / app->info.fps; }

    // A key held or released: the fake keyboard state and the SDL event.
    void key(SDL_Scancode code, bool down);
    // A key pressed and released across two passes.
    void tap(SDL_Scancode code);
    void push(const SDL_Event& event);
    void push_window_event(uint8_t window_event);
    void push_drop(const std::string& path);
    void push_mouse_button(uint8_t button);

    // A virtual controller, attached on first use and noticed by the application in the next pass.
    VirtualPad& pad();

    // The title of the page on top of the menu, or empty.
    std::string top_title();
    // 0xRRGGBB of one output pixel of the last screen.
    uint32_t pixel(int x, int y);
    // The whole last screen, 0xRRGGBB row after row.
    std::vector<uint32_t> screen();

    std::string pref(const std::string& name = "") const { return data.pref("brakmor") + name; }
    bool exists(const std::string& name) const;

    DataFolder data;
    std::string romset;  // a folder holding the synthetic game's romset
    std::unique_ptr<qv::Frontend> app;
    std::vector<std::string> message_boxes;  // the start-up error boxes' texts

private:
    void make_app();

    std::optional<VirtualPad> pad_;
    bool started_ = false;
};
