// Start-up and shutdown of the application.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/frontend.h"
#include "settings/profile.h"
#include "util/folders.h"
#include "util/paths.h"

namespace qv {

namespace {

// The five frontend actions, appended to the game's inputs in this order.
const char* const ACTION_IDS[Frontend::ACTION_COUNT] = {"fe.quicksave", "fe.quickload", "fe.screenshot",
                                                        "fe.ffwd", "fe.rewind"};
const char* const ACTION_LABELS[Frontend::ACTION_COUNT] = {"Quick save", "Quick load", "Screenshot",
                                                           "Fast-forward (hold)", "Rewind (hold)"};

// SDL falls back to a video driver that shows nothing when it finds no display. Such a driver is the
// user's choice only when SDL_VIDEODRIVER (a comma-separated list) names it.
bool shows_nothing_unasked(const char* driver, const char* asked) {
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    const std::string list = asked ? asked : "";
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

int run_frontend(std::unique_ptr<GameAdapter> adapter, const AppInfo& app, int argc, char** argv) {
    auto frontend = std::make_unique<Frontend>();
    frontend->adapter = std::move(adapter);
    frontend->app = app;
    const int result = frontend->init(argc, argv);
    if (result == 0) {
        frontend->run_loop();
        frontend->shutdown();
    }
    return result;
}

int Frontend::init(int argc, char** argv) {
    info = adapter->info();
    game_features = adapter->features();
    content_spec = adapter->content_spec();

    SDL_SetHint("SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS", "0");
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) != 0)
        return fail_init(SDL_GetError());
    // Otherwise the window would open nowhere and the player run on unseen until it is killed.
    if (shows_nothing_unasked(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return fail_init(
            "no display found (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER to choose a video driver)");
    // Dropped text carries heap memory in every event; the player has no use for it.
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);

    data_dir = pref_dir(info.id);
    load_profile(settings.profile, info.id, app.profile_json);
    settings.load(path_join(data_dir, "settings.json"));
    if (settings.unreadable)
        notify(settings.kept_as.empty()
                   ? "Settings could not be read; defaults are in use."
                   : "Settings could not be read; defaults are in use (the old file is kept as " +
                         path_filename(settings.kept_as) + ").",
               true);
    load_themes(themes, path_join(base_dir(), "themes"));
    states.set_location(data_dir, info.id);
    set_features();
    add_frontend_actions();
    input.attach(inputs);
    prev_actions.assign(ACTION_COUNT, 0);
    load_settings();
    apply_command_line(argc, argv);

    if (!open_window(presenter.fullscreen)) return fail_init(SDL_GetError());
    gfx.init(renderer);
    presenter.set_renderer(renderer);
    // The CRT passes and the sharp filter draw through render targets. Without them the presenter
    // leaves them out, and the user's choices stay in the settings for a renderer that has them.
    SDL_RendererInfo renderer_info{};
    presenter.render_targets = hooks.renderer_info(renderer, &renderer_info) == 0 &&
                               (renderer_info.flags & SDL_RENDERER_TARGETTEXTURE);
    presenter.on_wallpaper_error = [this](const std::string& message) { notify(message, true); };
    audio.open(info.sample_rate);

    std::string command_line_problem;
    if (find_content(command_line_content, &command_line_problem)) {
        go_main_menu();
    } else {
        mode = NoContent;
        menu.push(page_nocontent());
    }
    // Shown over the first screen: the file the user named did not load, whatever opened instead.
    if (!command_line_problem.empty()) notify(command_line_problem, true);
    stats_time = hooks.counter();
    return 0;
}

void Frontend::set_features() {
    features.save_states = game_features.save_states && settings.feature_enabled("save_states", true);
    features.rewind = features.save_states && settings.feature_enabled("rewind", true);
    features.gadgets = settings.feature_enabled("gadgets", true);
    features.crt_shader = settings.feature_enabled("crt_shader", true);
    features.attract_preview =
        game_features.attract_preview && settings.feature_enabled("attract_preview", true);
    features.fast_forward = game_features.fast_forward && settings.feature_enabled("fast_forward", true);
}

void Frontend::add_frontend_actions() {
    inputs = adapter->inputs();
    game_input_count = inputs.size();
    for (int i = 0; i < ACTION_COUNT; ++i)
        inputs.push_back({ACTION_IDS[i], ACTION_LABELS[i], 0, int32_t(InputKind::Button), ""});
}

void Frontend::apply_command_line(int argc, char** argv) {
    bool windowed = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            presenter.fullscreen = true;
        } else if (std::strcmp(argv[i], "--windowed") == 0) {
            presenter.fullscreen = false;
            windowed = true;
        } else if (argv[i][0] != '-') {
            command_line_content = argv[i];
        }
    }
    if ((is_steam_deck() || is_gamescope()) && !windowed &&
        !json_at_path(settings.user, "display.fullscreen"))
        presenter.fullscreen = true;
}

bool Frontend::open_window(bool fullscreen) {
    int width = 1280, height = 800;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        width = std::min(1280, usable.w - 40);
        height = std::min(800, usable.h - 60);
    }
    const std::string title = info.title + " - " + "Marquetide";
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, 640, 400);

    uint32_t renderer_flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (presenter.vsync) renderer_flags |= SDL_RENDERER_PRESENTVSYNC;
    for (uint32_t try_flags : {renderer_flags, uint32_t(SDL_RENDERER_TARGETTEXTURE), 0u}) {
        renderer = hooks.create_renderer(window, -1, try_flags);
        if (renderer) return true;
    }
    return false;
}

int Frontend::fail_init(const std::string& reason) {
    // On stderr as well: without a display the box cannot be shown.
    std::fprintf(stderr, "%s: %s\n", info.id.c_str(), reason.c_str());
    hooks.message_box(SDL_MESSAGEBOX_ERROR, info.title.c_str(), reason.c_str(), nullptr);
    // Nothing of a failed start-up stays open: the process ends with the window gone and SDL shut down.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
    return 1;
}

void Frontend::shutdown() {
    if (content_loaded) adapter->save_nvram(data_dir);
    save_settings();
    states.free_thumbnails();
    audio.close();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
}

}  // namespace qv
