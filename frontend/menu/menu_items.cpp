// The six row builders: each returns a row with every member it does not name at its default.
#include "menu/menu.h"

namespace qv {

// With arrow set, Menu::draw puts ">" at the row's right edge and moves any value text left of it.
MenuItem make_action(std::string label, std::string description, std::function<void()> action, bool arrow) {
    MenuItem item;
    item.kind = MenuItem::Action;
    item.label = std::move(label);
    item.description = std::move(description);
    item.action = std::move(action);
    item.arrow = arrow;
    return item;
}

// Menu::adjust flips the toggle with set(!get()), so both functions must be set before the row is
// used.
MenuItem make_toggle(std::string label, std::string description, std::function<bool()> get,
                     std::function<void(bool)> set) {
    MenuItem item;
    item.kind = MenuItem::Toggle;
    item.label = std::move(label);
    item.description = std::move(description);
    item.get_bool = std::move(get);
    item.set_bool = std::move(set);
    return item;
}

// In each option, first is the id passed to get and set, and second is the text shown. Their order
// is the order adjust cycles through.
MenuItem make_choice(std::string label, std::string description,
                     std::vector<std::pair<std::string, std::string>> options,
                     std::function<std::string()> get, std::function<void(const std::string&)> set) {
    MenuItem item;
    item.kind = MenuItem::Choice;
    item.label = std::move(label);
    item.description = std::move(description);
    item.options = std::move(options);
    item.get_choice = std::move(get);
    item.set_choice = std::move(set);
    return item;
}

// min and max bound every value set. A positive step rounds values to multiples of step, and 0
// leaves them continuous. Without format the value is drawn with two decimals.
MenuItem make_slider(std::string label, std::string description, double min, double max, double step,
                     std::function<double()> get, std::function<void(double)> set,
                     std::function<std::string(double)> format) {
    MenuItem item;
    item.kind = MenuItem::Slider;
    item.label = std::move(label);
    item.description = std::move(description);
    item.min = min;
    item.max = max;
    item.step = step;
    item.get_value = std::move(get);
    item.set_value = std::move(set);
    item.format_value = std::move(format);
    return item;
}

// Headers have only a label; Menu::draw gives them no hit rect.
MenuItem make_header(std::string label) {
    MenuItem item;
    item.kind = MenuItem::Header;
    item.label = std::move(label);
    return item;
}

// value_text is called on every draw, so the value shown follows its source live.
MenuItem make_info(std::string label, std::function<std::string()> value_text, std::string description) {
    MenuItem item;
    item.kind = MenuItem::Info;
    item.label = std::move(label);
    item.value_text = std::move(value_text);
    item.description = std::move(description);
    return item;
}

}  // namespace qv
