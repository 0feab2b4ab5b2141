#include "app_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "adapter/brakmor_adapter.h"
#include "embedded_assets.h"
#include "synthetic_game.h"

namespace {

AppHarness* current = nullptr;  // the message-box hook has no user data

int record_message_box(uint32_t, const char* title, const char* text, SDL_Window*) {
    if (current) current->message_boxes.push_back(std::string(title) + ": " + text);
    return 0;
}

}  // namespace

size_t input_index(const qv::Frontend& app, const std::string& id) {
    size_t i = 0;
    while (i < app.inputs.size() && app.inputs[i].id != id) ++i;
    return i;
}

AppHarness::AppHarness() {
    romset = data.path("romset");
    EXPECT_TRUE(synthetic_game::write_romset(romset));
    FakeClock::reset();
    FakeKeys::release_all();
    make_app();
    current = this;
}

void AppHarness::make_app() {
    auto adapter = std::make_unique<BrakmorAdapter>();
    adapter->build_inputs();
    app = std::make_unique<qv::Frontend>();
    app->adapter = std::move(adapter);
    app->app = {assets::profile_text(), "0.1.0"};
    app->hooks.counter = FakeClock::counter;
    app->hooks.frequency = FakeClock::frequency;
    app->hooks.ticks_ms = FakeClock::ticks_ms;
    app->hooks.sleep_ms = FakeClock::sleep_ms;
    app->hooks.message_box = record_message_box;
    app->input.key_state = FakeKeys::state;
    app->input.ticks = FakeClock::ticks_ms;
}

AppHarness::~AppHarness() {
    stop();
    current = nullptr;
}

int AppHarness::start(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"brakmor"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int result = app->init(int(words.size()), argv.data());
    if (result == 0) {
        started_ = true;
        app->begin_loop();
    }
    return result;
}

void AppHarness::stop() {
    if (!started_) return;
    started_ = false;
    pad_.reset();  // before SDL goes
    app->shutdown();
}

void AppHarness::restart() {
    stop();
    make_app();
}

void AppHarness::pass(int count) {
    for (int i = 0; i < count; ++i) app->loop_pass();
}

void AppHarness::key(SDL_Scancode code, bool down) {
    FakeKeys::keys[code] = down;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(event);
}

void AppHarness::tap(SDL_Scancode code) {
    key(code, true);
    pass();
    key(code, false);
    pass();
}

void AppHarness::push(const SDL_Event& event) {
    SDL_Event copy = event;
    EXPECT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

void AppHarness::push_window_event(uint8_t window_event) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = window_event;
    event.window.windowID = SDL_GetWindowID(app->window);
    push(event);
}

void AppHarness::push_drop(const std::string& path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path.c_str());  // the application frees it, as it does SDL's own
    push(event);
}

void AppHarness::push_mouse_button(uint8_t button) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.state = SDL_PRESSED;
    push(event);
}

VirtualPad& AppHarness::pad() {
    if (!pad_) {
        pad_.emplace();
        pass();  // the application opens the new controller
    }
    return *pad_;
}

std::string AppHarness::top_title() {
    const qv::Page* page = app->menu.top();
    return page ? page->title : "";
}

uint32_t AppHarness::pixel(int x, int y) {
    uint32_t value = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(app->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0)
        << SDL_GetError();
    return value & 0xFFFFFF;
}

std::vector<uint32_t> AppHarness::screen() {
    std::vector<uint32_t> pixels(size_t(app->gfx.w) * app->gfx.h);
    EXPECT_EQ(
        SDL_RenderReadPixels(app->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), app->gfx.w * 4),
        0)
        << SDL_GetError();
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

bool AppHarness::exists(const std::string& name) const { return std::filesystem::exists(pref(name)); }
