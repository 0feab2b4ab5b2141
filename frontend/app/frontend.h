// The application: one object that holds the game adapter and every frontend service (settings,
// themes, drawing, picture, sound, input, save states, gadgets, menus), opens the window, finds the
// game's content, runs the paced main loop in five modes and draws the screen.
//
// Its operations live in the files of this folder by concern: start-up and shutdown
// (frontend_init.cpp), the main loop (app_loop.cpp, hotkeys.cpp), frames and modes
// (play_modes.cpp), content (content_search.cpp), settings (settings_keys.cpp), the screen
// (screen.cpp, backdrop.cpp), messages (messages.cpp), screenshots and save slots (screenshot.cpp,
// save_slots.cpp). The page builders are in ../pages.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_pacer.h"
#include "app/system_hooks.h"
#include "audio/audio_out.h"
#include "game_adapter.h"
#include "gadgets/gadgets.h"
#include "gfx/gfx.h"
#include "input/input_mapper.h"
#include "menu/menu.h"
#include "presenter/presenter.h"
#include "settings/settings.h"
#include "state/state_manager.h"
#include "theme/theme.h"
#include "ui/dialog.h"
#include "ui/notifications.h"

namespace qv {

struct AppInfo {
    const char* profile_json = "{}";  // the game profile embedded in the program
    const char* version = "1.0";
};

// What this build and this game offer, decided at start-up from the game's features and the
// profile's "features".
struct FrontendFeatures {
    bool save_states = false;
    bool rewind = false;
    bool gadgets = false;
    bool crt_shader = true;
    bool attract_preview = false;
    bool fast_forward = true;
};

// A (glyph, label) pair of the hint bar.
using HintEntry = std::pair<std::string, std::string>;

class Frontend {
public:
    enum Mode : int { NoContent = 0, MainMenu = 1, Playing = 2, Paused = 3, ArrangeGadgets = 4 };

    // The five frontend actions follow the game's inputs in `inputs`, in this order.
    enum Action : int { QuickSave = 0, QuickLoad, Screenshot, FastForward, Rewind, ACTION_COUNT };

    Frontend() = default;
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Start-up and shutdown (frontend_init.cpp). init returns 0, or 1 after a fatal failure, when
    // everything it opened is closed again and SDL is shut down.
    int init(int argc, char** argv);
    void shutdown();

    // The main loop (app_loop.cpp). run_loop is begin_loop, then loop_pass while `running`.
    void run_loop();
    void begin_loop();
    void loop_pass();
    void handle_ui_event(const UiEvent& event);
    void handle_hotkeys();  // hotkeys.cpp

    // Frames and modes (play_modes.cpp).
    void step_frame(bool with_input, bool with_sound);
    void start_game();
    void go_main_menu();
    void return_to_main_menu();
    void open_pause_menu();
    void request_quit();
    void apply_window_mode();
    void start_if_loaded();
    void resume_play();
    // The gadgets page's "Arrange Gadgets...": remembers the mode to return to.
    void enter_arrange_mode();

    // Content (content_loading.cpp).
    bool open_content(const std::string& path);
    // When the first path is named but does not load, first_path_problem (when given) receives
    // "Not found: <name>" or "Could not load <name>: <message>", whatever is found after it. A first
    // path that does not exist leaves "Not found: <path>" as the last error, as a failed load leaves its.
    bool find_content(const std::string& first_path, std::string* first_path_problem = nullptr);
    void search_again();
    void load_picked_content(const std::string& path);
    void pick_content();

    // Settings (settings_keys.cpp).
    void load_settings();
    void save_settings();
    void reset_display_settings();
    void reset_controls();
    void apply_control_preset(const std::string& name);

    // The screen (screen.cpp, backdrop.cpp).
    void draw_screen();
    void draw_backdrop(double dim);
    void draw_header(double x, double y, double max_width);
    SDL_Rect preview_box() const;
    void draw_hint_bar(const std::vector<HintEntry>& entries);
    void draw_capture_prompt();

    // Messages (messages.cpp).
    void notify(const std::string& text, bool error);
    void confirm(const std::string& title, const std::string& message, std::function<void()> on_yes,
                 const std::string& yes_label);
    void alert(const std::string& title, const std::string& message);
    void draw_dialog();
    void draw_notifications();

    // Screenshots and save slots (screenshot.cpp, save_slots.cpp).
    void take_screenshot();
    void save_slot(const std::string& name);
    void load_slot(const std::string& name);

    // Page builders (../pages), each returning a page for the menu to own.
    std::unique_ptr<Page> page_main();
    std::unique_ptr<Page> page_nocontent();
    std::unique_ptr<Page> page_quick();
    std::unique_ptr<Page> page_extras();
    std::unique_ptr<Page> page_text(const std::string& title, const std::string& text);
    std::unique_ptr<Page> page_reference();
    std::unique_ptr<Page> page_licences();
    std::unique_ptr<Page> page_slots(bool save);
    std::unique_ptr<Page> page_gadgets();
    std::unique_ptr<Page> page_about();
    std::unique_ptr<Page> page_display();
    std::unique_ptr<Page> page_crt();
    std::unique_ptr<Page> page_audio();
    std::unique_ptr<Page> page_gameplay();
    std::unique_ptr<Page> page_controls();
    std::unique_ptr<Page> page_bindings(int player, bool hotkeys);
    // The file browser. A picker of files only (the wallpaper's) leaves out "[ Use this folder ]".
    std::unique_ptr<Page> page_browser(const std::string& start, const std::vector<std::string>& extensions,
                                       const std::string& title,
                                       std::function<void(const std::string&)> on_pick,
                                       bool pick_folders = true);
    void pick_wallpaper();

    const Theme& theme() const { return find_theme(themes, ui_theme); }
    bool game_in_progress() const { return mode == Playing || mode == Paused; }

    std::unique_ptr<GameAdapter> adapter;
    AppInfo app;
    GameInfo info;
    GameFeatures game_features;
    ContentSpec content_spec;
    std::vector<InputDescriptor> inputs;  // the game's inputs, then the five frontend actions
    size_t game_input_count = 0;
    Settings settings;
    std::vector<Theme> themes;
    Gfx gfx;
    Presenter presenter;
    AudioOut audio;
    InputMapper input;
    StateManager states;
    Gadgets gadgets;
    Menu menu;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Mode mode = NoContent;
    bool running = true;
    bool content_loaded = false;  // set by the first successful load, never cleared
    std::string data_dir;         // ends in a separator
    std::string content_path;
    std::string last_error;  // file name, ": " and message of the last failed load
    std::string ui_theme = "arcade_gold";
    std::vector<uint8_t> pressed;       // every input after the last poll, actions included
    std::vector<uint8_t> frame_inputs;  // the bytes handed to the adapter's last run_frame
    std::vector<uint8_t> prev_actions;  // the five actions as last seen by handle_hotkeys
    uint64_t frame_count = 0;           // frames since start_game
    double playtime = 0.0;              // seconds
    double clock = 0.0;                 // seconds since the main loop began
    FrontendFeatures features;
    bool autosave = true;
    bool pause_on_focus_loss = true;
    bool menu_preview_audio = false;
    bool rewinding = false;
    bool fast_forwarding = false;
    int ff_speed = 3;
    int arrange_index = 0;
    double fps = 0.0;
    double avg_emulation_ms = 0.0;
    int frames_counted = 0;
    uint64_t stats_time = 0;
    double emulation_ms_sum = 0.0;
    std::vector<Notification> notifications;
    Dialog dialog;
    uint64_t last_motion_ticks = 0;
    bool cursor_shown = true;
    std::string capture_label;
    size_t capture_index = 0;

    // The clock, sleeping and renderer creation; tests put in their own.
    SystemHooks hooks;
    FramePacer pacer;
    uint64_t last_pass = 0;    // counter value of the previous loop pass
    uint64_t nvram_ticks = 0;  // when the non-volatile memory was last saved by the loop
    // The automatic slot holds the last real game: it is written only when a game was started or a
    // slot loaded since the main menu last opened (attract frames are no game).
    bool game_since_menu = false;
    Mode arrange_from = MainMenu;      // the mode the arranging started from
    std::string command_line_content;  // the content path given on the command line
    double pause_anim = 0.0;           // 0..1: the picture shrinking into the pause menu's box

private:
    // Start-up steps.
    bool open_window(bool fullscreen);
    void set_features();
    void add_frontend_actions();
    void apply_command_line(int argc, char** argv);
    // The start-up error box and the same text on stderr; closes what start-up opened; returns 1.
    int fail_init(const std::string& reason);
    // Loads other content over what runs (a pick or a drop): the main menu, or the error dialog.
    void replace_content(const std::string& path);
    // Loop steps.
    void handle_event(const SDL_Event& event, std::vector<UiEvent>& events);
    void handle_drop(char* file);
    void finish_capture(std::vector<UiEvent>& events);
    void run_tick();
    void update_statistics();
    void leave_arrange_mode();
    void return_from_arranging();
    void arrange_event(const UiEvent& event);
    // Drawing steps.
    void draw_play_screen(const Theme& theme);
    void draw_menu_screen(const Theme& theme);
    void draw_pause_overlay(const Theme& theme);
    void draw_arrange_bar(const Theme& theme);
    void draw_preview(const Theme& theme);
    void draw_wallpaper(SDL_Texture* texture);
    SDL_Point scaled_position(int x, int y) const;
};

// The screenshot file for a time stamp: <id>-<stamp>.png, or with "-2", "-3", ... when that exists.
std::string screenshot_path(const std::string& folder, const std::string& game_id, const std::string& stamp);

// Creates the frontend, moves the adapter into it, runs it and returns the process exit code.
int run_frontend(std::unique_ptr<GameAdapter> adapter, const AppInfo& app, int argc, char** argv);

}  // namespace qv
