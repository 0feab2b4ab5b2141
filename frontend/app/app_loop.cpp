// The main loop: events, menu events, binding capture, the paced frame periods, statistics, the
// periodic EEPROM save, the screen, and sleeping when nothing is due.
#include <algorithm>

#include "app/frontend.h"
#include "util/paths.h"
#include "util/text_format.h"

namespace qv {

namespace {

constexpr uint64_t NVRAM_SAVE_MS = 60000;
constexpr uint64_t CURSOR_HIDE_MS = 2500;

// Bindings of one class replace each other: a key replaces a key, a button a button, and an axis
// direction any axis direction.
int binding_class(const Binding& binding) {
    return binding.kind == Binding::AxisNegative ? int(Binding::AxisPositive) : binding.kind;
}

}  // namespace

int wait_for_event(int timeout_ms) {
    // With a controller attached SDL would wake every millisecond to poll it; nothing reads the
    // controllers while the loop waits, and they are polled again as soon as it wakes.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    const int result = SDL_WaitEventTimeout(nullptr, timeout_ms);
    SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
    return result;
}

void Frontend::run_loop() {
    begin_loop();
    while (running) loop_pass();
}

void Frontend::begin_loop() {
    const uint64_t now = hooks.counter();
    pacer.start(now, hooks.frequency(), info.fps);
    last_pass = now;  // the first pass measures from here, not from an unset start
    nvram_ticks = hooks.ticks_ms();
}

void Frontend::loop_pass() {
    if (!running) return;
    const uint64_t now = hooks.counter();
    const double dt = double(now - last_pass) / double(pacer.frequency);
    clock += dt;
    menu.update(dt);
    last_pass = now;

    // Menu events made while the game was played belong to the game. When the pass pauses it, they
    // are dropped, or they would act on the new pause menu: the START of the controller combination
    // would close it at once, a shot button pressed just before Esc would choose its first row.
    std::vector<UiEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool was_playing = mode == Playing;
        handle_event(event, events);
        if (was_playing && mode != Playing) events.clear();
    }
    if (input.capturing) finish_capture(events);
    if (mode != Playing) input.nav_repeat(events);
    if (input.menu_combo_pressed() && mode == Playing) {
        open_pause_menu();
        events.clear();
    }
    for (const UiEvent& ui_event : events) handle_ui_event(ui_event);

    if (cursor_shown && hooks.ticks_ms() - last_motion_ticks > CURSOR_HIDE_MS &&
        (mode == Playing || presenter.fullscreen)) {
        SDL_ShowCursor(0);
        cursor_shown = false;
    }

    // A hidden or minimised window shows nothing: nothing is drawn, and only a game being played
    // runs on (paced by time); the menus and the attract preview wait for the next event.
    const bool shown = !(hooks.window_flags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
    const bool idle = !shown && mode != Playing;
    const int ticks = idle ? 0 : pacer.take_due(hooks.counter());
    for (int i = 0; i < ticks; ++i) run_tick();
    update_statistics();

    const uint64_t ticks_ms = hooks.ticks_ms();
    if (ticks_ms - nvram_ticks > NVRAM_SAVE_MS) {
        if (content_loaded) adapter->save_nvram(data_dir);
        nvram_ticks = ticks_ms;
    }

    if (idle) {
        // Woken by an event, or in time for the periodic EEPROM save.
        const uint64_t since_save = hooks.ticks_ms() - nvram_ticks;
        hooks.wait_event_ms(int(since_save < NVRAM_SAVE_MS ? NVRAM_SAVE_MS - since_save + 1 : 1));
        return;
    }
    if (shown) draw_screen();

    // Sleep until the next period whenever presenting does not pace the loop: after a pass that ran
    // nothing (also with vsync, which a minimised window does not honour), after every pass while the
    // renderer gives no vsync (switched off, or asked for but not given: the software renderer reports
    // vsync but never waits for it), and while nothing is presented.
    SDL_RendererInfo renderer_info{};
    const bool vsync_paces = shown && presenter.vsync && hooks.renderer_info(renderer, &renderer_info) == 0 &&
                             (renderer_info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                             !(renderer_info.flags & SDL_RENDERER_SOFTWARE);
    if (ticks == 0 || !vsync_paces) {
        const uint32_t wait = pacer.ms_until_due(hooks.counter());
        if (wait > 0) hooks.sleep_ms(wait);
    }
}

void Frontend::handle_event(const SDL_Event& event, std::vector<UiEvent>& events) {
    switch (event.type) {
        case SDL_QUIT: request_quit(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mode == Playing && pause_on_focus_loss)
                open_pause_menu();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
                presenter.fullscreen = !presenter.fullscreen;
                apply_window_mode();
                save_settings();
            } else if ((event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                        event.key.keysym.scancode == SDL_SCANCODE_PAUSE) &&
                       mode == Playing && !event.key.repeat) {
                open_pause_menu();
                return;  // the key that paused is not also a menu event
            }
            break;
        case SDL_MOUSEMOTION:
            last_motion_ticks = hooks.ticks_ms();
            if (!cursor_shown) {
                SDL_ShowCursor(1);
                cursor_shown = true;
            }
            if (mode != Playing && !dialog.open) {
                const SDL_Point at = scaled_position(event.motion.x, event.motion.y);
                menu.handle_pointer(at.x, at.y, false, 0);
            }
            input.last_from_pad = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (dialog.open) {
                events.push_back(
                    {event.button.button == SDL_BUTTON_LEFT ? UiEventType::Accept : UiEventType::Back, false,
                     false});
            } else if (mode != Playing && event.button.button == SDL_BUTTON_RIGHT) {
                events.push_back({UiEventType::Back, false, false});
            } else if (mode != Playing && event.button.button == SDL_BUTTON_LEFT) {
                const SDL_Point at = scaled_position(event.button.x, event.button.y);
                menu.handle_pointer(at.x, at.y, true, 0);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (mode != Playing && !dialog.open) menu.handle_pointer(0, 0, false, event.wheel.y);
            break;
        case SDL_DROPFILE: handle_drop(event.drop.file); break;
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);  // not used; its text is ours to free
            break;
        default: break;
    }
    input.translate_event(event, events);
}

void Frontend::handle_drop(char* file) {
    const std::string path = file ? file : "";
    SDL_free(file);
    // Only outside a game, and never under a dialog or a binding capture: the drop would replace the
    // menu the dialog or the capture belongs to.
    if (mode > MainMenu || dialog.open || input.capturing || path.empty()) return;
    replace_content(path);
}

void Frontend::finish_capture(std::vector<UiEvent>& events) {
    Binding captured;
    if (!input.poll_capture(captured)) return;
    if (captured.kind != Binding::None && capture_index < inputs.size()) {
        std::vector<Binding>& target = input.bindings[capture_index];
        std::erase_if(target, [&](const Binding& b) { return binding_class(b) == binding_class(captured); });
        const int player = inputs[capture_index].player;
        for (size_t i = 0; i < inputs.size(); ++i)
            if (i != capture_index && inputs[i].player == player) std::erase(input.bindings[i], captured);
        target.push_back(captured);
        save_settings();
    }
    events.clear();  // the key or button that ended the capture does nothing else
}

void Frontend::run_tick() {
    switch (mode) {
        case Playing:
            if (rewinding) {
                if (states.rewind_step_back(*adapter)) step_frame(false, false);
                else
                    rewinding = false;
                input.poll(pressed, frame_count);  // so that the held actions are seen
            } else {
                step_frame(true, !fast_forwarding);
                uint64_t frames = 1;
                for (; fast_forwarding && frames < uint64_t(ff_speed); ++frames) step_frame(true, false);
                playtime += 1.0 / info.fps;
                states.rewind_capture(*adapter, frame_count, frames);
            }
            handle_hotkeys();
            break;
        case MainMenu:
            if (content_loaded && features.attract_preview) step_frame(false, menu_preview_audio);
            break;
        default: break;  // the picture stands still
    }
}

void Frontend::update_statistics() {
    const uint64_t now = hooks.counter();
    if (now - stats_time <= pacer.frequency / 2) return;
    fps = frames_counted / (double(now - stats_time) / double(pacer.frequency));
    avg_emulation_ms = frames_counted ? emulation_ms_sum / frames_counted : 0.0;
    frames_counted = 0;
    emulation_ms_sum = 0.0;
    stats_time = now;
}

void Frontend::handle_ui_event(const UiEvent& event) {
    if (dialog.open) {
        dialog.handle(event);
    } else if (mode == ArrangeGadgets) {
        arrange_event(event);
    } else if (mode != Playing) {
        bool back_at_root = false;
        menu.handle(event, back_at_root);
        if (back_at_root && mode == Paused) resume_play();
    }
}

void Frontend::arrange_event(const UiEvent& event) {
    if (gadgets.list.empty()) {
        return_from_arranging();
        return;
    }
    const int count = int(gadgets.list.size());
    Gadget& gadget = gadgets.list[size_t(arrange_index % count)];
    const double step = event.repeat ? 0.012 : 0.006;
    switch (event.type) {
        case UiEventType::Up: gadget.y = clamp(gadget.y - step, 0.0, 0.95); break;
        case UiEventType::Down: gadget.y = clamp(gadget.y + step, 0.0, 0.95); break;
        case UiEventType::Left: gadget.x = clamp(gadget.x - step, 0.0, 0.95); break;
        case UiEventType::Right: gadget.x = clamp(gadget.x + step, 0.0, 0.95); break;
        case UiEventType::Accept: gadget.on = !gadget.on; break;
        case UiEventType::Prev: arrange_index = (arrange_index + count - 1) % count; break;
        case UiEventType::Next: arrange_index = (arrange_index + 1) % count; break;
        case UiEventType::Secondary: {
            static constexpr double SCALES[] = {0.75, 1.0, 1.25, 1.5, 2.0};
            int at = 0;
            for (int i = 0; i < 5; ++i)
                if (gadget.scale >= SCALES[i] - 0.01 && gadget.scale <= SCALES[i] + 0.01) at = i;
            gadget.scale = SCALES[(at + 1) % 5];
            break;
        }
        case UiEventType::Back:
        case UiEventType::Menu: leave_arrange_mode(); break;
    }
}

void Frontend::enter_arrange_mode() {
    arrange_from = mode;
    arrange_index = 0;
    mode = ArrangeGadgets;
    while (!menu.pages.empty()) menu.pop();
}

void Frontend::leave_arrange_mode() {
    save_settings();
    return_from_arranging();
    menu.push(page_gadgets());
}

void Frontend::return_from_arranging() {
    // Back where the arranging started: the pause menu over a game, else the main menu. (Frames of
    // the attract preview behind the main menu are no game to pause.)
    if (arrange_from == Paused && content_loaded && presenter.frame_w > 0) {
        mode = Paused;
        menu.push(page_quick());
    } else {
        go_main_menu();
    }
}

SDL_Point Frontend::scaled_position(int x, int y) const {
    int window_w = 1, window_h = 1;
    SDL_GetWindowSize(window, &window_w, &window_h);
    return {x * gfx.w / std::max(1, window_w), y * gfx.h / std::max(1, window_h)};
}

}  // namespace qv
