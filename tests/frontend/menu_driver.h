// Moves through the menus as a player does: with the keyboard, a game controller or the mouse.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app_harness.h"

enum class Via { Keys, Pad, Mouse };

inline const char* via_name(Via via) { return via == Via::Keys ? "Keys" : via == Via::Pad ? "Pad" : "Mouse"; }

class MenuDriver {
public:
    MenuDriver(AppHarness& h, Via via) : h(h), via(via) {}

    // The label of the selected row of the top page, or empty.
    std::string selected_label() {
        const qv::Page* page = h.app->menu.top();
        if (!page || page->selected < 0 || size_t(page->selected) >= page->items.size()) return "";
        return page->items[size_t(page->selected)].label;
    }

    // Selects the row with the label: Down (or the wheel) until it is selected, then with the mouse
    // hovers it. False when the row is not reached within one round of the page.
    bool select(const std::string& label) {
        const qv::Page* page = h.app->menu.top();
        if (!page) return false;
        for (size_t n = 0; n <= page->items.size() && selected_label() != label; ++n) down();
        if (selected_label() != label) return false;
        if (via == Via::Mouse) {
            h.pass();  // lays the rows out where the pointer finds them
            const SDL_Point at = row_point(h.app->menu.top()->selected);
            motion(at);
            h.pass();
        }
        return selected_label() == label;
    }

    // Selects the row and accepts it (a click with the mouse).
    bool open(const std::string& label) {
        if (!select(label)) return false;
        accept();
        return true;
    }

    void down() {
        switch (via) {
            case Via::Keys: h.tap(SDL_SCANCODE_DOWN); break;
            case Via::Pad: press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); break;
            case Via::Mouse: wheel(-1); break;
        }
    }
    void right() {
        if (via == Via::Pad) press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        else
            h.tap(SDL_SCANCODE_RIGHT);  // the mouse clicks instead; see accept
    }
    void left() {
        if (via == Via::Pad) press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        else
            h.tap(SDL_SCANCODE_LEFT);
    }
    void accept() {
        switch (via) {
            case Via::Keys: h.tap(SDL_SCANCODE_RETURN); break;
            case Via::Pad: press(SDL_CONTROLLER_BUTTON_A); break;
            case Via::Mouse: {
                const qv::Page* page = h.app->menu.top();
                const SDL_Point at =
                    page && !h.app->dialog.open ? row_point(page->selected) : SDL_Point{10, 10};
                click(at, SDL_BUTTON_LEFT);
                break;
            }
        }
    }
    void back() {
        switch (via) {
            case Via::Keys: h.tap(SDL_SCANCODE_ESCAPE); break;
            case Via::Pad: press(SDL_CONTROLLER_BUTTON_B); break;
            case Via::Mouse: click({10, 10}, SDL_BUTTON_RIGHT); break;
        }
    }
    // The delete request of the load page: C on the keyboard, X on a controller.
    void secondary() {
        if (via == Via::Pad) press(SDL_CONTROLLER_BUTTON_X);
        else
            h.tap(SDL_SCANCODE_C);
    }

    void press(int button) {
        VirtualPad& pad = h.pad();
        pad.button(button, true);
        h.pass();
        pad.button(button, false);
        h.pass();
    }

private:
    // The middle of a row's hit rectangle, in window coordinates.
    SDL_Point row_point(int index) {
        for (const qv::HitRect& hit : h.app->menu.hits)
            if (hit.index == index) return window_point(hit.x + hit.w / 2, hit.y + hit.h / 2);
        ADD_FAILURE() << "row " << index << " is not on screen";
        return {0, 0};
    }
    SDL_Point window_point(double x, double y) {
        int w = 1, h_ = 1;
        SDL_GetWindowSize(h.app->window, &w, &h_);
        return {int(x * w / h.app->gfx.w), int(y * h_ / h.app->gfx.h)};
    }
    void motion(SDL_Point at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = at.x;
        event.motion.y = at.y;
        h.push(event);
    }
    void click(SDL_Point at, uint8_t button) {
        motion(at);
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.state = SDL_PRESSED;
        event.button.x = at.x;
        event.button.y = at.y;
        h.push(event);
        h.pass();
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        h.push(event);
        h.pass();
    }
    void wheel(int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        h.push(event);
        h.pass();
    }

    AppHarness& h;
    Via via;
};
