// One emulated frame, and the moves between the modes.
#include <algorithm>

#include "app/frontend.h"

namespace qv {

namespace {

// Stereo frames fetched per call, so the buffer below holds twice this many int16 values, one left
// and one right per frame.
constexpr int AUDIO_BATCH_FRAMES = 8192;

}  // namespace

// Only the first game_input_count entries of pressed go to the adapter. The hotkey entries after
// them stay with handle_hotkeys, and missing entries are padded with 0.
void Frontend::step_frame(bool with_input, bool with_sound) {
    if (with_input) {
        input.poll(pressed, frame_count);
        frame_inputs.assign(pressed.begin(), pressed.begin() + std::min(pressed.size(), game_input_count));
        frame_inputs.resize(game_input_count, 0);
    } else {
        frame_inputs.assign(game_input_count, 0);
    }

    // Only run_frame is timed. For example, 120000 counter ticks at a frequency of 10000000 add 12
    // ms to emulation_ms_sum, which together with frames_counted gives an average.
    const uint64_t t0 = hooks.counter();
    adapter->run_frame(frame_inputs);
    const uint64_t t1 = hooks.counter();
    frames_counted += 1;
    emulation_ms_sum += double(t1 - t0) * 1000.0 / double(hooks.frequency());

    presenter.upload_frame(adapter->video_frame(), info.rotation);

    // Every sample is taken, also when it is dropped, so the adapter never piles up sound.
    int16_t samples[AUDIO_BATCH_FRAMES * 2];
    // Drains in batches until the adapter reports zero or fewer frames.
    while (true) {
        const int64_t got = adapter->audio_samples(samples, AUDIO_BATCH_FRAMES);
        if (got <= 0) break;
        if (with_sound) audio.push(samples, size_t(got));
    }
    frame_count += 1;
}

// Starts from a reset machine with no rewind history, no queued sound and an empty menu stack. The
// Playing mode and input settings are the same ones resume_play sets.
void Frontend::start_game() {
    adapter->reset();
    playtime = 0.0;
    frame_count = 0;
    states.clear_rewind();
    audio.clear();
    while (!menu.pages.empty()) menu.pop();
    input.suppress_held = true;
    mode = Playing;
    game_since_menu = true;
}

void Frontend::go_main_menu() {
    mode = MainMenu;
    while (!menu.pages.empty()) menu.pop();
    menu.push(page_main());
    // Only reset when content is loaded. The adapter then runs from a fresh start behind the
    // menus.
    if (content_loaded) adapter->reset();
    states.clear_rewind();
    audio.clear();
    game_since_menu = false;  // what runs now is the attract preview
}

void Frontend::return_to_main_menu() {
    // The auto slot is written only for a game the player entered since the last main menu.
    if (autosave && features.save_states && game_in_progress() && game_since_menu) save_slot("auto");
    adapter->save_nvram(data_dir);
    go_main_menu();
}

void Frontend::open_pause_menu() {
    if (mode != Playing || !game_features.pause_menu) return;
    mode = Paused;
    rewinding = false;
    fast_forwarding = false;
    audio.clear();
    adapter->save_nvram(data_dir);
    while (!menu.pages.empty()) menu.pop();
    menu.push(page_quick());
}

void Frontend::request_quit() {
    // The same autosave rule as return_to_main_menu, with content_loaded also required because
    // quitting can happen from any mode.
    if (content_loaded && autosave && features.save_states && game_in_progress() && game_since_menu)
        save_slot("auto");
    running = false;
}

void Frontend::apply_window_mode() {
    SDL_SetWindowFullscreen(window, presenter.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_RenderSetVSync(renderer, presenter.vsync ? 1 : 0);
    presenter.lut_valid = false;
}

void Frontend::start_if_loaded() {
    if (content_loaded) start_game();
}

void Frontend::resume_play() {
    while (!menu.pages.empty()) menu.pop();
    input.suppress_held = true;
    mode = Playing;
}

}  // namespace qv
