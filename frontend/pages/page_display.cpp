// The "DISPLAY SETTINGS" and "CRT EFFECTS" pages and the wallpaper picker. Every row reads its setting
// of the presenter when drawn; every change stores it and saves all settings at once.
#include "app/frontend.h"
#include "pages/page_rows.h"
#include "presenter/crt_presets.h"
#include "util/folders.h"
#include "util/paths.h"
#include "util/text_format.h"

namespace qv {

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// Builds a toggle row bound to one bool member of Presenter through a pointer-to-member, so the
// same helper serves every on/off presenter setting. The getter reads the member each time the row
// asks, and the setter writes it and saves. Unlike window_toggle, it does not call
// apply_window_mode.
MenuItem presenter_toggle(Frontend* fe, std::string label, std::string description, bool Presenter::*member) {
    return make_toggle(
        std::move(label), std::move(description), [fe, member] { return fe->presenter.*member; },
        [fe, member](bool on) {
            fe->presenter.*member = on;
            fe->save_settings();
        });
}

// Fullscreen and V-Sync go to SDL at once; each applies the other as well.
MenuItem window_toggle(Frontend* fe, std::string label, std::string description, bool Presenter::*member) {
    return make_toggle(
        std::move(label), std::move(description), [fe, member] { return fe->presenter.*member; },
        [fe, member](bool on) {
            fe->presenter.*member = on;
            // The window mode is applied before saving, so the change shows on screen first and is
            // then written with all other settings.
            fe->apply_window_mode();
            fe->save_settings();
        });
}

// Each option pair is (stored value, shown label). The getter returns the stored string, and the
// setter stores the first element of whichever pair was picked. For example, choosing "Cabinet
// (TATE)" for Orientation stores "auto" in Presenter::orientation.
MenuItem presenter_choice(Frontend* fe, std::string label, std::string description, Options options,
                          std::string Presenter::*member) {
    return make_choice(
        std::move(label), std::move(description), std::move(options),
        [fe, member] { return fe->presenter.*member; },
        [fe, member](const std::string& value) {
            fe->presenter.*member = value;
            fe->save_settings();
        });
}

// Every presenter slider gets the fixed step of 0.05. For Picture Size, the range 0.5 to 1.0 is
// therefore ten steps, and for Brightness, 0.5 to 1.5 is twenty. format_value turns the current
// double into the text shown on the row.
MenuItem presenter_slider(Frontend* fe, std::string label, std::string description, double min, double max,
                          double Presenter::*member, std::function<std::string(double)> format_value) {
    return make_slider(
        std::move(label), std::move(description), min, max, 0.05,
        [fe, member] { return fe->presenter.*member; },
        [fe, member](double value) {
            fe->presenter.*member = value;
            fe->save_settings();
        },
        std::move(format_value));
}

// Used for Gamma, which reads as a plain number rather than a percentage: 1.0 shows as "1.00" and
// 0.85 as "0.85".
std::string two_decimals(double value) { return format("%.2f", value); }

// Matches preset names exactly. Any name not listed here, including a new preset added to
// crt_presets, gets an empty description.
const char* preset_description(const std::string& name) {
    if (name == "Clean Arcade Monitor") return "Light scanlines, no curvature.";
    if (name == "Consumer TV") return "Curved glass, shadow mask, glow.";
    if (name == "PVM") return "Strong scanlines and aperture grille.";
    return "";
}

}  // namespace

// Builds a new page on each call. Every row captures this and reads the Frontend or presenter when
// asked, so the rows show the current values without the page being rebuilt.
std::unique_ptr<Page> Frontend::page_display() {
    auto page = std::make_unique<Page>();
    page->title = "DISPLAY SETTINGS";
    Page& p = *page;

    p.items.push_back(make_header("SCREEN"));
    p.items.push_back(
        window_toggle(this, "Fullscreen",
                      "Fullscreen uses the desktop resolution (no mode switch). F11 toggles it any time.",
                      &Presenter::fullscreen));
    p.items.push_back(
        window_toggle(this, "V-Sync", "Synchronise to the display to avoid tearing.", &Presenter::vsync));
    // The orientation choice is added through add_row together with the condition info.rotation !=
    // 0. The condition is a lambda, so it is evaluated against the loaded game's info each time
    // rather than once.
    add_row(p,
            presenter_choice(
                this, "Orientation",
                "Vertical games: TATE shows the picture upright like the cabinet; YOKO keeps it "
                "sideways for a rotated monitor.",
                {{"auto", "Cabinet (TATE)"}, {"tate", "TATE (vertical)"}, {"yoko", "YOKO (sideways)"}},
                &Presenter::orientation),
            [this] { return info.rotation != 0; });
    p.items.push_back(presenter_choice(
        this, "Aspect Ratio",
        "Original shows the shape of the arcade monitor. Stretch fills the screen and distorts the picture.",
        {{"original", "Original (4:3)"}, {"square", "Square pixels"}, {"stretch", "Stretch to fill"}},
        &Presenter::aspect_mode));
    p.items.push_back(
        presenter_toggle(this, "Integer Scaling",
                         "Scale by whole numbers only: every pixel the same size, may leave a border.",
                         &Presenter::integer_scaling));
    // Picture Size is tied to a condition: integer scaling must be off and Aspect Ratio must not
    // be "stretch". Switching either of those rows changes this condition at once, because it
    // reads presenter live.
    add_row(p,
            presenter_slider(this, "Picture Size", "Shrink the picture inside the screen.", 0.5, 1.0,
                             &Presenter::zoom, percent_text),
            [this] { return !presenter.integer_scaling && presenter.aspect_mode != "stretch"; });
    p.items.push_back(presenter_choice(
        this, "Filter",
        "Nearest: sharp pixels. Bilinear: soft. Sharp bilinear: crisp pixels without "
        "uneven sizes at non-integer scales.",
        {{"nearest", "Nearest neighbour"}, {"linear", "Bilinear"}, {"sharp", "Sharp bilinear"}},
        &Presenter::filter));
    // The row opens the CRT page. Its value_text still reports presenter.crt as "On" or "Off", so
    // the main switch is visible without entering the sub-page.
    MenuItem crt = make_action(
        "CRT Effects", "Scanlines, screen curvature, shadow mask and phosphor glow.",
        [this] { menu.push(page_crt()); }, true);
    crt.value_text = [this] { return std::string(presenter.crt ? "On" : "Off"); };
    // The CRT row needs both the crt_shader feature and presenter.render_targets. If either is
    // false, the condition fails.
    add_row(p, std::move(crt), [this] { return features.crt_shader && presenter.render_targets; });

    p.items.push_back(make_header("COLOUR"));
    p.items.push_back(
        presenter_slider(this, "Brightness", "", 0.5, 1.5, &Presenter::brightness, percent_text));
    p.items.push_back(presenter_slider(this, "Gamma",
                                       "Raise to brighten dark areas without washing out highlights.", 0.6,
                                       1.6, &Presenter::gamma, two_decimals));

    p.items.push_back(make_header("BORDER & INTERFACE"));
    p.items.push_back(presenter_choice(
        this, "Border", "What fills the screen around the game picture.",
        {{"theme", "Animated theme"}, {"black", "Black"}, {"image", "Custom image"}}, &Presenter::border));
    MenuItem wallpaper = make_action(
        "Choose Wallpaper Image...", "PNG or JPG used when Border is set to Custom image.",
        [this] { pick_wallpaper(); }, true);
    // Shows only the file name of the chosen wallpaper, or "none" while presenter.wallpaper is
    // empty.
    wallpaper.value_text = [this] {
        return presenter.wallpaper.empty() ? std::string("none") : path_filename(presenter.wallpaper);
    };
    p.items.push_back(std::move(wallpaper));
    // The theme list is gathered once, when the page is built. A theme added to themes afterwards
    // appears only on a newly built page.
    Options offered;
    for (const std::string& id : theme_ids(themes)) offered.emplace_back(id, theme_name(themes, id));
    // ui_theme is a Frontend member rather than a Presenter one, so this row uses make_choice
    // directly instead of presenter_choice.
    p.items.push_back(make_choice(
        "Interface Theme", "Colours of menus and gadgets. Add your own in themes/*.json.", std::move(offered),
        [this] { return ui_theme; },
        [this](const std::string& id) {
            ui_theme = id;
            save_settings();
        }));
    p.items.push_back(
        make_action("Reset Display Settings", "Back to this game's recommended settings.", [this] {
            // Only the confirm callback resets anything. Dismissing the dialog leaves the settings
            // as they are. After the reset, the open page is replaced by a freshly built
            // page_display.
            confirm(
                "Reset", "Restore the default display settings?",
                [this] {
                    reset_display_settings();
                    menu.replace_top(page_display(), true);
                },
                "Yes");
        }));
    return page;
}

std::unique_ptr<Page> Frontend::page_crt() {
    auto page = std::make_unique<Page>();
    page->title = "CRT EFFECTS";
    // A single predicate shared by every effect row, so each of those rows is enabled only while
    // presenter.crt is true.
    const auto crt_on = [this] { return presenter.crt; };
    // Captures page and crt_on by reference. It is called only inside page_crt, while both still
    // exist.
    const auto effect = [&](MenuItem row) {
        row.enabled = crt_on;
        page->items.push_back(std::move(row));
    };

    // The main CRT toggle is pushed directly rather than through effect, so it stays enabled while
    // every other effect row depends on it.
    page->items.push_back(presenter_toggle(
        this, "CRT Effects",
        "Simulate a 1990s arcade monitor. Scanlines follow the tube, so they run vertically in TATE.",
        &Presenter::crt));
    effect(presenter_slider(this, "Scanlines", "", 0.0, 1.0, &Presenter::scanlines, percent_text));
    effect(presenter_slider(this, "Screen Curvature", "Curved glass with darker corners.", 0.0, 1.0,
                            &Presenter::curvature, percent_text));
    effect(presenter_choice(
        this, "Mask",
        "Aperture grille: vertical RGB stripes (Trinitron-style). Shadow mask: staggered RGB triads.",
        {{"none", "None"}, {"aperture", "Aperture grille"}, {"shadow", "Shadow mask"}}, &Presenter::mask));
    effect(presenter_slider(this, "Mask Strength", "", 0.0, 1.0, &Presenter::mask_strength, percent_text));
    effect(presenter_slider(this, "Phosphor Glow", "Soft light bleeding around bright pixels.", 0.0, 1.0,
                            &Presenter::glow, percent_text));
    // Preset rows are not passed through effect, so a preset can be applied while CRT is off. Each
    // lambda keeps its own copy of the preset, which outlives the loop variable.
    for (const CrtPreset& preset : crt_presets()) {
        page->items.push_back(
            make_action("Preset: " + preset.name, preset_description(preset.name), [this, preset] {
                // apply_crt_preset changes presenter, and the result is then saved like any
                // single-row change.
                apply_crt_preset(presenter, preset);
                save_settings();
            }));
    }
    return page;
}

void Frontend::pick_wallpaper() {
    // With no wallpaper set, browsing starts in the home folder's Pictures. Otherwise it starts in
    // the folder holding the current wallpaper.
    const std::string start =
        presenter.wallpaper.empty() ? path_join(home_dir(), "Pictures") : path_parent(presenter.wallpaper);
    // Only a file is a wallpaper: this browser offers no "[ Use this folder ]".
    menu.push(page_browser(
        start, {".png", ".jpg", ".jpeg"}, "SELECT WALLPAPER",
        [this](const std::string& path) {
            presenter.wallpaper = path;
            // Picking a file also sets Border to "image", so the new wallpaper shows without
            // changing the Border row separately.
            presenter.border = "image";
            save_settings();
        },
        false));
}

}  // namespace qv
