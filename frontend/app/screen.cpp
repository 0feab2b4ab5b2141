// One screen per pass of the main loop, drawn from scratch for the current mode: the surround, the
// game picture, the indicators and gadgets while a game runs; the header, the menu panel, the
// preview and the hint bar in the menus; then the capture prompt, the dialog and the notifications.
#include <algorithm>

#include "app/frontend.h"
#include "util/text_format.h"

namespace qv {

namespace {

// The controller or the keyboard glyph of a hint, by what the player used last.
HintEntry hint(bool pad, const char* pad_glyph, const char* key_glyph, const char* label) {
    // Only the glyph changes with the device, and the label is shared.
    return {pad ? pad_glyph : key_glyph, label};
}

// The common buttons, then those of the page on top.
std::vector<HintEntry> with_page_hints(std::vector<HintEntry> entries, const Page* page, bool pad) {
    // A null page adds nothing. Page hints always follow the common entries, so they are drawn to
    // the right.
    if (page)
        for (const PageHint& own : page->hints)
            entries.push_back({pad ? own.pad_glyph : own.key_glyph, own.label});
    return entries;
}

}  // namespace

void Frontend::draw_screen() {
    gfx.update_scale();
    const Theme& t = theme();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // These three modes show the game picture, and every other mode shows the menu screen.
    if (mode == Playing || mode == Paused || mode == ArrangeGadgets) draw_play_screen(t);
    else
        draw_menu_screen(t);
    // The prompt, the dialog and the notifications are drawn last so they sit over either screen.
    draw_capture_prompt();
    draw_dialog();
    draw_notifications();
    hooks.present(renderer);
}

void Frontend::draw_play_screen(const Theme& t) {
    const double S = gfx.scale, W = gfx.w;
    // Any other border value leaves the cleared black background.
    if (presenter.border == "theme") {
        draw_backdrop(0.55);
    } else if (presenter.border == "image") {
        if (SDL_Texture* wallpaper = presenter.wallpaper_texture(renderer)) draw_wallpaper(wallpaper);
        else
            draw_backdrop(0.55);
    }

    // Grows 0.12 per drawn screen and reaches 1 on the ninth, 9 × 0.12 = 1.08 clamped. Leaving
    // Paused snaps it back to 0.
    pause_anim = mode == Paused ? std::min(1.0, pause_anim + 0.12) : 0.0;
    const SDL_Rect dest = presenter.dest_rect(gfx.w, gfx.h);
    if (mode == Paused) {
        const SDL_Rect box = preview_box();
        const double e = ease_out_cubic(pause_anim);
        // Each edge moves from the full-size game rect toward the preview box by the eased
        // fraction e. At e = 0.5 with dest.x = 0 and box.x = 640, x is 320.
        const SDL_Rect rect = {int(dest.x + (box.x - dest.x) * e), int(dest.y + (box.y - dest.y) * e),
                               int(dest.w + (box.w - dest.w) * e), int(dest.h + (box.h - dest.h) * e)};
        gfx.round_rect(rect.x - 10 * S, rect.y - 10 * S, rect.w + 20 * S, rect.h + 20 * S, 10 * S,
                       with_alpha(t.panel, 0.9 * e));
        gfx.stroke_rect(rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4, with_alpha(t.accent, 0.55 * e), 2);
        presenter.draw(gfx, rect, 0.85);
    } else {
        presenter.draw(gfx, dest, 1.0);
    }

    if (rewinding) gfx.text(0, 16 * S, W - 30 * S, 24 * S, "<< REWIND", t.accent2, 2, 1);
    else if (fast_forwarding)
        gfx.text(0, 16 * S, W - 30 * S, 24 * S, format(">> x%d", ff_speed), t.accent, 2, 1);

    if (features.gadgets && mode != Paused) {
        const GadgetStats stats{fps, avg_emulation_ms, playtime, &frame_inputs, &inputs, adapter.get()};
        const int count = int(gadgets.list.size());
        // -1 marks no gadget as selected. The count > 1 test avoids a modulo by zero for an empty
        // list. For example, 3 gadgets and arrange_index 4 select index 1.
        const int index = mode == ArrangeGadgets ? (count > 1 ? arrange_index % count : 0) : -1;
        gadgets.draw(gfx, t, stats, index);
    }

    if (mode == Paused) draw_pause_overlay(t);
    else if (mode == ArrangeGadgets)
        draw_arrange_bar(t);
}

void Frontend::draw_menu_screen(const Theme& t) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    // A wallpaper that cannot be made falls back to the backdrop like no wallpaper does.
    SDL_Texture* wallpaper = presenter.border == "image" ? presenter.wallpaper_texture(renderer) : nullptr;
    if (wallpaper) {
        draw_wallpaper(wallpaper);
        gfx.fill_rect(0, 0, W, H, rgb(0, 150));
    } else {
        draw_backdrop(0.0);
    }
    draw_header(0.06 * W, 0.07 * H, 0.42 * W);

    Page* page = menu.top();
    const double top = 0.07 * H + 120 * S;
    const double panel_h = H - top - 70 * S;
    if (page && page->wide) {
        // A wide page with its own drawing gives the list 60% of 0.86 W. The drawing starts at 64%
        // and takes 34%, so a 4% gap separates them.
        const double w = 0.86 * W * (page->draw ? 0.6 : 1.0);
        menu.draw(gfx, t, 0.06 * W, top, w, panel_h, clock);
        if (page->draw)
            page->draw(gfx, t, 0.06 * W + 0.64 * 0.86 * W, top + 20 * S, 0.34 * 0.86 * W, 0.55 * H);
    } else {
        // The preview box sits on the right, clear of the narrow menu panel on the left.
        if (mode == MainMenu && content_loaded) draw_preview(t);
        if (page) {
            menu.draw(gfx, t, 0.06 * W, top, std::min(540 * S, 0.4 * W), panel_h, clock);
            if (page->draw) page->draw(gfx, t, 0.52 * W, 0.3 * H, 0.42 * W, 0.55 * H);
        }
    }
    const bool pad = input.last_from_pad;
    draw_hint_bar(with_page_hints({hint(pad, "A", "Enter", "Select"), hint(pad, "B", "Esc", "Back"),
                                   hint(pad, "D-Pad", "Arrows", "Navigate / adjust")},
                                  page, pad));
}

void Frontend::draw_pause_overlay(const Theme& t) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    gfx.gradient_h(0, 0, 0.55 * W, H, with_alpha(t.background, 0.7), with_alpha(t.background, 0.0));
    Page* page = menu.top();
    // Wide pages always get 0.4 W, while others are capped at 560 scaled pixels.
    const double w = page && page->wide ? 0.4 * W : std::min(560 * S, 0.4 * W);
    menu.draw(gfx, t, 0.06 * W, 0.07 * H, w, 0.8 * H, clock);
    if (page && page->draw) {
        gfx.fill_rect(0.5 * W, 0, 0.5 * W, H, with_alpha(t.background, 0.85));
        page->draw(gfx, t, 0.52 * W, 0.2 * H, 0.42 * W, 0.6 * H);
    }
    const bool pad = input.last_from_pad;
    // With one page on the stack, Back would leave the pause menu, so it reads "Resume".
    draw_hint_bar(with_page_hints({hint(pad, "A", "Enter", "Select"),
                                   hint(pad, "B", "Esc", menu.pages.size() >= 2 ? "Back" : "Resume")},
                                  page, pad));
}

void Frontend::draw_arrange_bar(const Theme& t) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    gfx.round_rect(0.25 * W, H - 96 * S, 0.5 * W, 56 * S, 10 * S, with_alpha(t.panel, 0.95));
    std::string text = "Arrange: ";
    if (!gadgets.list.empty()) {
        // The cast and modulo keep the index in range for any arrange_index once the list is known
        // to be non-empty.
        const Gadget& gadget = gadgets.list[size_t(arrange_index) % gadgets.list.size()];
        text += gadget.label + (gadget.on ? "" : " (hidden)");
    }
    gfx.text(1, 24 * S, gfx.w / 2, H - 84 * S, text, t.text, 1);
    const bool pad = input.last_from_pad;
    draw_hint_bar({hint(pad, "LB/RB", "Q/E", "Next gadget"), hint(pad, "D-Pad", "Arrows", "Move"),
                   hint(pad, "X", "C", "Size"), hint(pad, "A", "Enter", "Show/Hide"),
                   hint(pad, "B", "Esc", "Done")});
}

void Frontend::draw_preview(const Theme& t) {
    const double S = gfx.scale;
    const SDL_Rect box = preview_box();
    gfx.round_rect(box.x - 10 * S, box.y - 10 * S, box.w + 20 * S, box.h + 20 * S, 10 * S,
                   with_alpha(t.panel, 0.9));
    gfx.stroke_rect(box.x - 2, box.y - 2, box.w + 4, box.h + 4, with_alpha(t.accent, 0.55), 2);
    if (features.attract_preview && presenter.frame_w > 0) {
        presenter.draw(gfx, box, 0.92);
        gfx.text(0, 9 * S, box.x + 8 * S, box.y + box.h + 16 * S, "ATTRACT MODE PREVIEW",
                 with_alpha(t.text_dim, 0.8), 0, 1);
    } else {
        gfx.gradient_v(box.x, box.y, box.w, box.h, t.background2, t.background);
        gfx.text(0, 18 * S, box.x + box.w / 2, box.y + box.h / 2, "READY", t.accent, 1, 2);
    }
}

SDL_Rect Frontend::preview_box() const {
    // Rotated games get a tall 3:4 box and others 4:3. The "square" aspect mode uses the frame's
    // own width/height instead.
    double a = presenter.rotation != 0 ? 0.75 : 4.0 / 3.0;
    if (presenter.frame_w > 0 && presenter.aspect_mode == "square")
        a = double(presenter.frame_w) / presenter.frame_h;
    const int x0 = int(0.5 * gfx.w), y0 = int(0.08 * gfx.h), bw = int(0.46 * gfx.w), bh = int(0.8 * gfx.h);
    const int hh = int(bw / a);
    // Fits the full width when the height allows, else the full height. At 1280x720: x0=640,
    // y0=57, bw=588, bh=576. With 4:3, hh=441 fits and gives {640, 124, 588, 441}. With 0.75,
    // hh=784 is too tall, so ww=432 gives {718, 57, 432, 576}.
    if (hh <= bh) return {x0, y0 + ((bh - hh) >> 1), bw, hh};
    const int ww = int(bh * a);
    return {x0 + (bw - ww) / 2, y0, ww, bh};
}

void Frontend::draw_hint_bar(const std::vector<HintEntry>& entries) {
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    const Theme& t = theme();
    gfx.gradient_v(0, H - 62 * S, W, 62 * S, with_alpha(t.background, 0.0), with_alpha(t.background, 0.9));
    double x = 0.06 * W;
    // button_hint returns the width it used, so the entries are laid out left to right from 6% of
    // the width.
    for (const HintEntry& entry : entries)
        x += gfx.button_hint(x, H - 46 * S, 20 * S, entry.first, entry.second, t, input.last_from_pad);
}

void Frontend::draw_capture_prompt() {
    // Draws nothing unless the input layer is waiting for a binding.
    if (!input.capturing) return;
    const double S = gfx.scale, W = gfx.w, H = gfx.h;
    const Theme& t = theme();
    gfx.fill_rect(0, 0, W, H, rgb(0, 190));
    const double c = 640 * S;
    const double bx = (W - c) / 2, by = (H - 200 * S) / 2;
    gfx.round_rect(bx, by, c, 200 * S, 12 * S, t.panel);
    gfx.fill_rect(bx, by, c, 4 * S, t.accent2);
    gfx.text(0, 14 * S, bx + c / 2, by + 30 * S, "PRESS A BUTTON", t.accent, 1, 1.5 * S);
    gfx.text_fit(1, 30 * S, bx + c / 2, by + 74 * S, c - 40 * S, capture_label, t.text, 1);
    gfx.text(1, 21 * S, bx + c / 2, by + 130 * S,
             "Key, controller button, stick or trigger.  Esc or wait 6 s to cancel.", t.text_dim, 1);
}

void Frontend::draw_wallpaper(SDL_Texture* texture) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // The larger ratio makes the image cover the whole screen, with the overflow centred and cut
    // off. For example, 1920x1080 on 1280x1024 gives k ≈ 0.948, a width of about 1820 and x ≈
    // -270.
    const float k = std::max(float(gfx.h) / float(th), float(gfx.w) / float(tw));
    const SDL_FRect rect = {(gfx.w - tw * k) / 2, (gfx.h - th * k) / 2, tw * k, th * k};
    SDL_RenderCopyF(renderer, texture, nullptr, &rect);
}

}  // namespace qv
