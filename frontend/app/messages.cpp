// Notifications and the dialog, as the rest of the frontend asks for them.
#include <memory>

#include "app/frontend.h"

namespace qv {

void Frontend::notify(const std::string& text, bool error) {
    add_notification(notifications, text, error, clock);
}

void Frontend::confirm(const std::string& title, const std::string& message, std::function<void()> on_yes,
                       const std::string& yes_label) {
    // The action belongs to the page on top now. When that page is gone or covered by the time the
    // user chooses (other content loaded under the dialog, the menus closed), it would act on whatever
    // replaced it, so it does nothing. The page's lifetime is seen through a token its on_close holds:
    // a new page at the old page's address is not mistaken for it.
    Page* page = menu.top();
    std::weak_ptr<const char> alive;
    if (page) {
        auto token = std::make_shared<const char>(0);
        alive = token;
        page->on_close = [token, previous = std::move(page->on_close)] {
            if (previous) previous();
        };
    }
    dialog.show_confirm(
        title, message,
        [this, page, alive, on_yes = std::move(on_yes)] {
            const bool still_on_top = page ? !alive.expired() && menu.top() == page : menu.top() == nullptr;
            if (still_on_top && on_yes) on_yes();
        },
        yes_label);
}

void Frontend::alert(const std::string& title, const std::string& message) {
    dialog.show_alert(title, message);
}

void Frontend::draw_dialog() { dialog.draw(gfx, theme()); }

void Frontend::draw_notifications() { qv::draw_notifications(gfx, theme(), notifications, clock); }

}  // namespace qv
