// The menu engine: a stack of pages, each a titled, scrolling list of rows whose behaviour is carried
// by function objects. It moves the selection, turns menu events and the mouse into row actions and
// value changes, animates page changes, scrolling and the highlight, and draws the top page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/ui_event.h"

namespace qv {

class Gfx;
struct Theme;

struct MenuItem {
    enum Kind : int { Action = 0, Toggle = 1, Choice = 2, Slider = 3, Header = 4, Info = 5 };

    Kind kind = Action;
    std::string label;
    std::string description;
    std::function<bool()> visible;  // empty or true: shown
    std::function<bool()> enabled;  // empty or true: takes Accept, Left, Right and clicks
    std::function<void()> action;
    std::function<bool()> get_bool;
    std::function<void(bool)> set_bool;
    std::vector<std::pair<std::string, std::string>> options;  // (value, display text)
    std::function<std::string()> get_choice;
    std::function<void(const std::string&)> set_choice;
    double min = 0.0;
    double max = 1.0;
    double step = 0.05;
    std::function<double()> get_value;
    std::function<void(double)> set_value;
    std::function<std::string(double)> format_value;  // empty: "%.2f"
    std::function<std::string()> value_text;          // Action and Info: text at the right end
    bool arrow = false;                               // Action: opens another page

    bool is_visible() const { return !visible || visible(); }
    bool is_enabled() const { return !enabled || enabled(); }
    bool selectable() const { return kind != Header && is_visible(); }
};

MenuItem make_action(std::string label, std::string description, std::function<void()> action,
                     bool arrow = false);
MenuItem make_toggle(std::string label, std::string description, std::function<bool()> get,
                     std::function<void(bool)> set);
MenuItem make_choice(std::string label, std::string description,
                     std::vector<std::pair<std::string, std::string>> options,
                     std::function<std::string()> get, std::function<void(const std::string&)> set);
MenuItem make_slider(std::string label, std::string description, double min, double max, double step,
                     std::function<double()> get, std::function<void(double)> set,
                     std::function<std::string(double)> format = {});
MenuItem make_header(std::string label);
MenuItem make_info(std::string label, std::function<std::string()> value_text, std::string description = {});

// A button of a page's own in the hint bar: its controller glyph, its keyboard key, what it does.
struct PageHint {
    std::string pad_glyph;
    std::string key_glyph;
    std::string label;
};

struct Page {
    std::string title;
    std::string subtitle;
    std::vector<MenuItem> items;
    int selected = 0;
    double scroll = 0.0;        // offset of the list in pixels
    double highlight_y = -1.0;  // screen y of the highlight; -1 until first drawn
    // Extra drawing in an area the screen composition reserves beside or below the rows.
    std::function<void(Gfx&, const Theme&, double x, double y, double w, double h)> draw;
    std::function<bool(const UiEvent&)> on_event;  // sees every event first; true consumes it
    std::function<void()> on_close;                // run when the page is popped
    bool wide = false;                             // asks for the wide panel
    std::vector<PageHint> hints;                   // shown after the common buttons
};

// A row drawn by the last Menu::draw, in renderer output pixels.
struct HitRect {
    double x = 0, y = 0, w = 0, h = 0;
    int index = 0;
};

class Menu {
public:
    std::vector<std::unique_ptr<Page>> pages;  // the last one is on top
    double transition = 1.0;                   // progress 0..1 of the last page change
    int direction = 1;                         // +1 after a push, -1 after a pop
    std::vector<HitRect> hits;

    void push(std::unique_ptr<Page> page);
    // Takes the top page off the stack, then runs its on_close, then destroys it.
    void pop();
    void replace_top(std::unique_ptr<Page> page, bool keep);
    // Routes one event to the top page; back_at_root is set when Back or Menu reaches the only page.
    bool handle(const UiEvent& event, bool& back_at_root);
    // Mouse input in renderer output pixels: motion, a left click, or a wheel step (x, y ignored).
    void handle_pointer(int x, int y, bool click, int wheel);
    void update(double dt);
    void draw(Gfx& gfx, const Theme& theme, double x, double y, double w, double h, double time);

    Page* top() { return pages.empty() ? nullptr : pages.back().get(); }
    void move_selection(Page& page, int delta);
    void adjust(MenuItem& item, int dir);

private:
    double hit_scale = 1.0;  // the UI scale `hits` were laid out with

    void back_step(bool& back_at_root);
    void slider_click(MenuItem& item, const HitRect& hit, int x);
};

}  // namespace qv
