// Draws the frontend's drawing kit on SDL's software renderer and writes the results as PNG files, so
// a person can judge the look: a settings page in every built-in theme with the hint bar, toasts, a
// dialog, the synthetic game's picture through each CRT preset and rotation and through each filter,
// the gadget panels, both faces at several sizes, and every page of the menus as the application shows
// it (ui_gallery_pages.cpp). Not part of the player.
//   ui_gallery [output folder]   (default: the current folder)
#include <SDL.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game_picture.h"
#include "gadgets/gadgets.h"
#include "gfx/gfx.h"
#include "menu/menu.h"
#include "presenter/crt_presets.h"
#include "presenter/presenter.h"
#include "synthetic_game.h"
#include "ui_gallery_pages.h"
#include "theme/theme.h"
#include "ui/dialog.h"
#include "ui/notifications.h"
#include "util/png_writer.h"
#include "util/text_format.h"

namespace {

constexpr int WIDTH = 1280, HEIGHT = 800;

struct Canvas {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    qv::Gfx gfx;

    bool open() {
        window = SDL_CreateWindow("ui_gallery", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!renderer) return false;
        gfx.init(renderer);
        gfx.update_scale();
        return true;
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    bool save(const std::string& folder, const std::string& name) {
        std::vector<uint32_t> pixels(size_t(WIDTH) * HEIGHT);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), WIDTH * 4) != 0)
            return false;
        return write(folder, name, pixels, WIDTH, HEIGHT);
    }
    // A part of the output enlarged four times, pixel for pixel, to judge masks and scanlines.
    bool save_detail(const std::string& folder, const std::string& name, const SDL_Rect& area) {
        std::vector<uint32_t> part(size_t(area.w) * area.h);
        if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, part.data(), area.w * 4) != 0)
            return false;
        constexpr int K = 4;
        std::vector<uint32_t> big(part.size() * K * K);
        for (int y = 0; y < area.h * K; ++y)
            for (int x = 0; x < area.w * K; ++x)
                big[size_t(y) * area.w * K + x] = part[size_t(y / K) * area.w + x / K];
        return write(folder, name, big, area.w * K, area.h * K);
    }
    static bool write(const std::string& folder, const std::string& name, const std::vector<uint32_t>& pixels,
                      int w, int h) {
        const std::string path = folder + "/" + name + ".png";
        if (!qv::save_png(path, pixels.data(), w, h, w)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
};

// A plain stand-in for the application's animated backdrop: the theme's two background colours.
void backdrop(qv::Gfx& gfx, const qv::Theme& theme) {
    gfx.gradient_v(0, 0, gfx.w, gfx.h, theme.background2, theme.background);
}

struct Settings {
    bool fullscreen = false, vsync = true, crt = true;
    std::string filter = "sharp", border = "bogus value";
    double scanlines = 0.45, brightness = 1.0;
};

std::unique_ptr<qv::Page> display_page(Settings& s) {
    auto page = std::make_unique<qv::Page>();
    page->title = "DISPLAY SETTINGS";
    page->subtitle = "Picture, colour and interface";
    auto percent = [](double v) { return qv::format("%d%%", int(v * 100 + 0.5)); };
    page->items.push_back(qv::make_header("WINDOW"));
    page->items.push_back(qv::make_toggle(
        "Fullscreen", "Fill the whole screen (F11).", [&s] { return s.fullscreen; },
        [&s](bool v) { s.fullscreen = v; }));
    page->items.push_back(qv::make_toggle(
        "V-Sync", "Wait for the display between frames.", [&s] { return s.vsync; },
        [&s](bool v) { s.vsync = v; }));
    page->items.push_back(qv::make_header("PICTURE"));
    page->items.push_back(qv::make_choice(
        "Filter",
        "Nearest keeps hard pixels, Linear smooths them, Sharp scales by whole pixels first and smooths only "
        "the last fraction, which keeps the picture crisp at any window size without shimmering.",
        {{"nearest", "Nearest"}, {"linear", "Linear"}, {"sharp", "Sharp"}}, [&s] { return s.filter; },
        [&s](const std::string& v) { s.filter = v; }));
    page->items.push_back(qv::make_slider(
        "Scanlines", "Strength of the dark lines between the game's lines.", 0, 1, 0.05,
        [&s] { return s.scanlines; }, [&s](double v) { s.scanlines = v; }, percent));
    page->items.push_back(qv::make_slider(
        "Brightness", "", 0.5, 1.5, 0.05, [&s] { return s.brightness; }, [&s](double v) { s.brightness = v; },
        percent));
    page->items.push_back(qv::make_choice(
        "Border", "", {{"theme", "Theme"}, {"black", "Black"}, {"image", "Image"}}, [&s] { return s.border; },
        [&s](const std::string& v) { s.border = v; }));
    qv::MenuItem crt = qv::make_action(
        "CRT Effects", "Scanlines, phosphor mask, curvature and glow.", [] {}, true);
    crt.value_text = [&s] { return std::string(s.crt ? "On" : "Off"); };
    page->items.push_back(crt);
    qv::MenuItem wallpaper = qv::make_action(
        "Wallpaper", "", [] {}, true);
    wallpaper.value_text = [] { return std::string("a rather long wallpaper file name.png"); };
    page->items.push_back(wallpaper);
    qv::MenuItem locked = qv::make_toggle(
        "Integer Scaling", "Whole multiples of the game's height only.", [] { return true; }, [](bool) {});
    locked.enabled = [] { return false; };
    page->items.push_back(locked);
    page->items.push_back(qv::make_header("INTERFACE"));
    page->items.push_back(qv::make_info("Renderer", [] { return std::string("software"); }));
    for (const char* label : {"Interface Theme", "Picture Size", "Reset Display Settings"})
        page->items.push_back(qv::make_action(label, "", [] {}));
    return page;
}

void hint_bar(qv::Gfx& gfx, const qv::Theme& theme, bool pad) {
    const double S = gfx.scale;
    gfx.gradient_v(0, gfx.h - 62 * S, gfx.w, 62 * S, qv::with_alpha(theme.background, 0),
                   qv::with_alpha(theme.background, 0.9));
    double x = 0.06 * gfx.w;
    const char* hints[][3] = {{"A", "Enter", "Select"},
                              {"B", "Esc", "Back"},
                              {"D-Pad", "Arrows", "Navigate / adjust"},
                              {"LB/RB", "Q/E", "Page"}};
    for (const auto& h : hints)
        x += gfx.button_hint(x, gfx.h - 46 * S, 20 * S, pad ? h[0] : h[1], h[2], theme, pad);
}

// The menu panel where the main menu puts it, after a few frames so the highlight has settled.
void menu_screen(Canvas& c, const qv::Theme& theme, qv::Menu& menu, bool pad, double time) {
    qv::Gfx& g = c.gfx;
    const double S = g.scale, top = 0.07 * g.h + 120 * S;
    for (int frame = 0; frame < 30; ++frame) {
        c.clear();
        backdrop(g, theme);
        menu.update(1.0 / 60);
        menu.draw(g, theme, 0.06 * g.w, top, std::min(540 * S, 0.4 * g.w), g.h - top - 70 * S, time);
    }
    hint_bar(g, theme, pad);
}

bool menus_notifications_dialog(Canvas& c, const std::string& folder) {
    const std::vector<qv::Theme> themes = qv::builtin_themes();
    Settings settings;
    bool ok = true;
    for (size_t t = 0; t < themes.size(); ++t) {
        qv::Menu menu;
        menu.push(display_page(settings));
        menu.pages.back()->selected = int(t) + 4;  // the filter, the two sliders, the border
        menu_screen(c, themes[t], menu, t % 2 == 0, 0.4);
        ok = c.save(folder, "menu_" + themes[t].id) && ok;
    }

    qv::Menu menu;
    menu.push(display_page(settings));
    menu_screen(c, themes[0], menu, true, 0.0);
    std::vector<qv::Notification> toasts;
    qv::add_notification(toasts, "Saved to slot 3", false, 8.0);
    qv::add_notification(toasts, "Could not save screenshot", true, 9.0);
    qv::add_notification(toasts, "Controller connected: Test Pad", false, 9.9);
    qv::draw_notifications(c.gfx, themes[0], toasts, 10.0);
    ok = c.save(folder, "notifications") && ok;

    menu_screen(c, themes[2], menu, false, 0.0);
    qv::Dialog dialog;
    dialog.show_confirm(
        "RESET",
        "Reset every display setting to its default?\n\nThe window mode, the picture and the "
        "CRT effects go back to how they were at the first start.",
        [] {}, "Yes");
    dialog.draw(c.gfx, themes[2]);
    ok = c.save(folder, "dialog") && ok;
    return ok;
}

bool pictures(Canvas& c, const GamePicture& game, const std::string& folder) {
    qv::Presenter presenter;
    presenter.set_renderer(c.renderer);
    bool ok = true;
    std::vector<std::pair<std::string, const qv::CrtPreset*>> looks = {{"plain", nullptr}};
    for (const qv::CrtPreset& p : qv::crt_presets()) looks.push_back({p.name, &p});
    for (const auto& [name, preset] : looks) {
        presenter.crt = preset != nullptr;
        if (preset) qv::apply_crt_preset(presenter, *preset);
        for (int rotation : {0, 90, 180, 270}) {
            presenter.upload_frame(game.frame(), rotation);
            c.clear();
            presenter.draw(c.gfx, presenter.dest_rect(WIDTH, HEIGHT), 1.0);
            std::string file = "picture_" + name + "_" + std::to_string(rotation);
            for (char& ch : file) ch = ch == ' ' ? '_' : char(std::tolower(ch));
            ok = c.save(folder, file) && ok;
            if (preset && rotation == 90)
                ok = c.save_detail(folder, file + "_detail", SDL_Rect{560, 300, 200, 150}) && ok;
        }
    }
    presenter.crt = false;
    for (const char* filter : {"nearest", "linear", "sharp"}) {
        presenter.filter = filter;
        presenter.integer_scaling = false;
        presenter.upload_frame(game.frame(), game.rotation);
        c.clear();
        presenter.draw(c.gfx, presenter.dest_rect(WIDTH, HEIGHT), 1.0);
        ok = c.save(folder, std::string("filter_") + filter) && ok;
    }
    return ok;
}

// The panels over the picture: every built-in and game gadget on, the second player's score (which
// the game does not offer in attract mode) selected as while arranging them.
bool gadgets(Canvas& c, const std::string& folder) {
    const GamePicture game = synthetic_game_picture(900, true);
    BrakmorAdapter& adapter = *game.adapter;
    qv::Presenter presenter;
    presenter.set_renderer(c.renderer);
    presenter.upload_frame(game.frame(), game.rotation);
    qv::Gadgets panels;
    panels.build(adapter.features(), nlohmann::json::object());
    for (qv::Gadget& g : panels.list) g.on = g.id != "score2";
    panels.find("input")->scale = 1.5;
    std::vector<uint8_t> held(adapter.inputs().size());
    held[synthetic_game::INPUT_P1_UP + 3] = 1;  // right
    held[synthetic_game::INPUT_P1_A] = 1;
    const qv::GadgetStats stats{59.94, 3.71, 4321.0, &held, &adapter.inputs(), &adapter};
    bool ok = true;
    for (const qv::Theme& theme : {qv::builtin_themes()[0], qv::builtin_themes()[2]}) {
        c.clear();
        presenter.draw(c.gfx, presenter.dest_rect(WIDTH, HEIGHT), 1.0);
        panels.draw(c.gfx, theme, stats, int(panels.list.size()) - 1);
        ok = c.save(folder, "gadgets_" + theme.id) && ok;
    }
    return ok;
}

bool faces(Canvas& c, const std::string& folder) {
    const qv::Theme theme = qv::builtin_themes()[0];
    c.clear();
    backdrop(c.gfx, theme);
    double y = 20;
    for (double px : {9.0, 11.0, 16.0, 22.0, 46.0}) {
        c.gfx.text(0, px, 30, y, qv::format("BRAKMOR %.0f PX 0123456789", px), theme.accent, 0, px / 11);
        y += px * 1.6;
    }
    for (double px : {14.0, 20.0, 21.0, 24.0, 26.0, 30.0, 48.0}) {
        c.gfx.text(1, px, 30, y, qv::format("Rajdhani %.0f px: The quick brown fox jumps over 0.45 ~!?", px),
                   theme.text);
        y += px * 1.35;
    }
    c.gfx.text_fit(1, 30, 30, y, 300, "A line far too long for the three hundred pixels it is given",
                   theme.text_dim);
    return c.save(folder, "faces");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    Canvas canvas;
    if (!canvas.open()) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    const GamePicture game = synthetic_game_picture(600);
    if (game.pixels.empty()) {
        std::fprintf(stderr, "could not run the synthetic game\n");
        return 1;
    }
    const bool ok = menus_notifications_dialog(canvas, folder) && pictures(canvas, game, folder) &&
                    gadgets(canvas, folder) && faces(canvas, folder);
    SDL_Quit();
    // Then every menu page, drawn by the application itself.
    const bool pages_ok = write_page_gallery(folder);
    return ok && pages_ok ? 0 : 1;
}
