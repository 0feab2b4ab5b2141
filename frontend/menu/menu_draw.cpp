// Drawing the top page into the panel rectangle: heading, the scrolling list with its gliding
// highlight, each row kind's value widget, scroll marks and the selected row's description. The
// scroll offset and the highlight advance a fixed fraction per drawn frame.
#include <algorithm>
#include <cmath>

#include "gfx/gfx.h"
#include "menu/menu.h"
#include "theme/theme.h"
#include "util/text_format.h"

namespace qv {

namespace {

// R is the row's right anchor and N the row's top. The pill is 46 S by 22 S with its top 9 S below
// N, so its centre line is N + 20 S, the knob_y below. The knob sits 11 S in from the pill's right
// end when on and 35 S in when off. The ON/OFF word is anchored at R − 56 S, 10 S left of the
// pill.
void draw_toggle(Gfx& gfx, const Theme& theme, const MenuItem& row, bool sel, double R, double N, double S,
                 SDL_Color value_colour) {
    const bool on = row.get_bool();
    // An off pill is dim text at half alpha. An on pill swaps colours with the selection so that
    // it stays visible on the accent-coloured highlight bar.
    const SDL_Color pill = on ? (sel ? theme.highlight_text : theme.accent) : with_alpha(theme.text_dim, 0.5);
    gfx.round_rect(R - 46 * S, N + 9 * S, 46 * S, 22 * S, 11 * S, pill);
    const double knob_y = N + 9 * S + 11 * S;
    // The knob takes the opposite colour of the pill: accent on a highlight_text pill when
    // selected, and highlight_text on an accent pill otherwise.
    if (on) gfx.circle(R - 11 * S, knob_y, 8 * S, sel ? theme.accent : theme.highlight_text);
    else
        gfx.circle(R - 35 * S, knob_y, 8 * S, theme.text);
    gfx.text(1, 20 * S, R - 56 * S, N + 10 * S - 1, on ? "ON" : "OFF", value_colour, 2);
}

// Shows the display text of the option whose id equals the current value, or the raw value when no
// id matches. With duplicate ids, the last match wins.
void draw_choice(Gfx& gfx, const MenuItem& row, bool sel, double R, double N, double S, double w,
                 SDL_Color value_colour) {
    const std::string v = row.get_choice();
    std::string shown = v;
    for (const auto& option : row.options)
        if (option.first == v) shown = option.second;
    // A is the width given to the value, 0.58 w − 30 S. For w = 600 and S = 1, A = 318, and the
    // text is fitted into A − 36 S = 282 ending 18 S left of R, which leaves room for the ">" at
    // R.
    const double A = 0.58 * w - 30 * S;
    const double m = std::min(gfx.measure(1, 24 * S, shown, 0), A);
    gfx.text_fit(1, 24 * S, R - 18 * S, N + 8 * S - 1, A - 36 * S, shown, value_colour, 2);
    if (sel) {
        gfx.text(1, 24 * S, R, N + 8 * S - 1, ">", value_colour, 2);
        // The "<" is placed left of the value by its measured width, capped at the fit width, so
        // the arrows hug a short value and stay put for a long one.
        gfx.text(1, 24 * S, R - 30 * S - std::min(A - 36 * S, m), N + 8 * S - 1, "<", value_colour, 2);
    }
}

// f is the value's fraction of the range, and an empty range draws as 0 instead of dividing by
// zero. For example, min 0, max 100 and v 25 give f = 0.25; with w = 600 the track is 180 long and
// the fill 45.
void draw_slider(Gfx& gfx, const Theme& theme, const MenuItem& row, bool sel, double R, double N, double S,
                 double w, SDL_Color value_colour) {
    const double v = row.get_value();
    const double range = row.max - row.min;
    const double f = range != 0 ? clamp((v - row.min) / range, 0.0, 1.0) : 0.0;
    const double length = 0.3 * w;
    // The track ends 70 S left of R, leaving space for the value text. Menu::slider_click
    // recomputes this same geometry from the hit rect, so any change here must be made there too.
    const double bx = R - length - 70 * S, by = N + 17 * S;
    gfx.round_rect(bx, by, length, 6 * S, 3 * S,
                   with_alpha(sel ? theme.highlight_text : theme.text_dim, 0.35));
    gfx.round_rect(bx, by, f * length, 6 * S, 3 * S, sel ? theme.highlight_text : theme.accent);
    gfx.circle(bx + f * length, by + 3 * S, 8 * S, sel ? theme.highlight_text : theme.text);
    // Without a formatter the value shows with two decimals.
    const std::string text = row.format_value ? row.format_value(v) : format("%.2f", v);
    gfx.text(1, 22 * S, R, N + 9 * S - 1, text, value_colour, 2);
}

}  // namespace

// hits is rebuilt on every draw and is what handle_pointer tests against. hit_scale keeps this
// frame's S so that slider_click can rebuild the track geometry.
void Menu::draw(Gfx& gfx, const Theme& theme, double x, double y, double w, double h, double time) {
    hits.clear();
    // With no pages nothing is drawn and hits stays empty, so the pointer finds no row.
    if (pages.empty()) return;
    Page& page = *pages.back();
    const double S = gfx.scale;
    hit_scale = S;

    // A pushed page slides in from the right, the page a pop uncovers from the left.
    const double e = ease_out_cubic(transition);
    // e runs from 0 to 1 as update advances transition, so the offset shrinks from 40 S to 0. D is
    // the fade alpha, 0.25 at the start and 1 once settled, and nearly every colour below is
    // scaled by it.
    x += (1 - e) * 40 * S * direction;
    const double D = 0.25 + 0.75 * e;

    gfx.text(0, 22 * S, x, y, page.title, with_alpha(theme.accent, D), 0, 2 * S);
    double E = y + 32 * S;
    if (!page.subtitle.empty()) {
        gfx.text_fit(1, 22 * S, x, E, w, page.subtitle, with_alpha(theme.text_dim, D));
        E += 26 * S;
    }
    gfx.gradient_h(x, E + 4 * S, w, 2 * S, with_alpha(theme.accent, 0.8 * D), with_alpha(theme.accent, 0));

    // The list between the heading and the description area (the lowest 64 S).
    const double L = E + 18 * S;
    // V is the height of the list viewport: what is left of the panel below the heading and above
    // the description band.
    const double V = y + h - L - 64 * S;
    const double G = 40 * S;
    const int n = int(page.items.size());
    // An offset of −1 marks a hidden row; each visible row gets its running top within the list.
    // Headers take 30 S, plus an 8 S gap when not first, and other rows take G. For header, row,
    // row, header this gives offsets 0, 30, 70, 110 and T = 148 (S = 1).
    std::vector<double> offsets(n, -1.0);
    double T = 0;
    for (int i = 0; i < n; ++i) {
        const MenuItem& row = page.items[i];
        if (!row.is_visible()) continue;
        offsets[i] = T;
        T += row.kind == MenuItem::Header ? 30 * S + (i != 0 ? 8 * S : 0) : G;
    }
    // The selection counts only when it is in range and visible. Otherwise H is 0 and no highlight
    // or description is drawn.
    const bool selected_shown = page.selected >= 0 && page.selected < n && offsets[page.selected] >= 0;
    const double H = selected_shown ? offsets[page.selected] : 0.0;

    // Keep a row of context above the selection and half a row below it.
    double t = page.scroll;
    // Worked case with S = 1 (G = 40, V = 400), H = 500 and scroll 0: the first test fails, but
    // 540 > 380, so t = 500 + 60 − 400 = 160. That is clamped to 0..T − V, and the first frame
    // moves the scroll 35% of the way, to 56.
    if (H - page.scroll < G) t = H - G;
    if (H + G - t > V - G / 2) t = H + 1.5 * G - V;
    t = clamp(t, 0.0, std::max(0.0, T - V));
    page.scroll += (t - page.scroll) * 0.35;

    // The clip rectangle reaches 20 S beyond the panel on each side, because the highlight extends
    // 10 S past the panel edges. Vertically it cuts rows to the viewport L..L + V.
    const SDL_Rect clip{int(x - 20 * S), int(L), int(w + 40 * S), int(V)};
    SDL_RenderSetClipRect(gfx.renderer, &clip);

    const double Y = H + L - page.scroll;
    // A negative highlight_y is taken as unset, so the bar appears at its target instead of
    // gliding in from the top. After that it covers 40% of the remaining distance each frame.
    if (page.highlight_y < 0) page.highlight_y = Y;
    page.highlight_y += (Y - page.highlight_y) * 0.4;
    if (selected_shown) {
        const double hx = x - 10 * S, hy = page.highlight_y + 2 * S, hw = w + 20 * S, hh = 36 * S;
        // The shadow's strength pulses between 0.5 and 1.0 over each π/2 of time.
        gfx.shadow(hx, hy, hw, hh, theme.accent, 0.75 + 0.25 * std::sin(4 * time));
        gfx.round_rect(hx, hy, hw, hh, 6 * S, with_alpha(theme.accent, 0.92 * D));
        gfx.fill_rect(hx, hy, 5 * S, hh, with_alpha(theme.accent2, D));
    }

    for (int i = 0; i < n; ++i) {
        if (offsets[i] < 0) continue;
        const double N = offsets[i] + L - page.scroll;
        // Skips rows lying wholly above or below the viewport. A partly visible row is drawn and
        // cut by the clip.
        if (N + G < L || N > L + V) continue;
        const MenuItem& row = page.items[i];
        const bool sel = i == page.selected;
        const bool on = row.is_enabled();
        // Disabled rows use dim text at 55% of the fade, and their values use half the fade.
        const SDL_Color label_colour = on ? with_alpha(sel ? theme.highlight_text : theme.text, D)
                                          : with_alpha(sel ? theme.highlight_text : theme.text_dim, 0.55 * D);
        const SDL_Color value_colour =
            with_alpha(sel ? theme.highlight_text : theme.accent, on ? D : 0.5 * D);

        if (row.kind == MenuItem::Header) {
            // The label sits 16 S down when the header is not first, matching the extra 8 S gap it
            // was given in offsets. Headers get no hit rect, so the pointer cannot select them.
            gfx.text(0, 11 * S, x, N + (i == 0 ? 8 * S : 16 * S), row.label, with_alpha(theme.accent3, D), 0,
                     1.5 * S);
            continue;
        }
        // The hit rect spans the same width as the highlight. Its index points into page.items,
        // which handle_pointer uses to find the row.
        hits.push_back(HitRect{x - 10 * S, N, w + 20 * S, G, i});
        // The label's share of the width depends on the kind: sliders 0.55, choices 0.42 and the
        // rest 0.62. The remainder is left to the value widget.
        const double q = row.kind == MenuItem::Slider ? 0.55 : row.kind == MenuItem::Choice ? 0.42 : 0.62;
        gfx.text_fit(1, 26 * S, x + 8 * S, N + 5 * S, q * w, row.label, label_colour);
        double R = x + w - 6 * S;
        switch (row.kind) {
            case MenuItem::Toggle: draw_toggle(gfx, theme, row, sel, R, N, S, value_colour); break;
            case MenuItem::Choice: draw_choice(gfx, row, sel, R, N, S, w, value_colour); break;
            case MenuItem::Slider: draw_slider(gfx, theme, row, sel, R, N, S, w, value_colour); break;
            default: {
                // Action and Info rows show optional value text. An Action with arrow draws ">" at
                // R and moves the text 24 S left of it.
                const std::string s = row.value_text ? row.value_text() : std::string();
                if (row.kind == MenuItem::Action && row.arrow) {
                    gfx.text(1, 26 * S, R, N + 7 * S - 2, ">", value_colour, 2);
                    R -= 24 * S;
                }
                if (!s.empty()) {
                    const SDL_Color c =
                        row.kind == MenuItem::Info && !sel ? with_alpha(theme.text_dim, D) : value_colour;
                    gfx.text_fit(1, 22 * S, R, N + 9 * S - 1, 0.38 * w - 30 * S, s, c, 2);
                }
                break;
            }
        }
    }
    // The clip is cleared so that the scroll marks and the description, both outside the viewport,
    // are drawn.
    SDL_RenderSetClipRect(gfx.renderer, nullptr);

    // The marks show once the list has scrolled more than 2 units from the top, or more than 2
    // units remain below the viewport.
    if (page.scroll > 2) gfx.text(1, 20 * S, x + w / 2, L - 22 * S, "^", with_alpha(theme.text_dim, D), 1);
    if (T - page.scroll > V + 2)
        gfx.text(1, 20 * S, x + w / 2, L + V - 4 * S, "v", with_alpha(theme.text_dim, D), 1);

    if (selected_shown && !page.items[page.selected].description.empty()) {
        gfx.fill_rect(x, y + h - 62 * S, w, 1, with_alpha(theme.panel_edge, D));
        const auto lines = gfx.wrap_text(1, 21 * S, page.items[page.selected].description, w, 2);
        for (size_t i = 0; i < lines.size(); ++i)
            gfx.text(1, 21 * S, x, y + h - 56 * S + i * 24 * S, lines[i], with_alpha(theme.text_dim, D));
    }
}

}  // namespace qv
