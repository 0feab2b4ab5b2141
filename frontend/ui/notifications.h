// Toasts: short texts at the top centre for 2.8 seconds, at most four at a time, marked as
// information or error. The application keeps the list and its clock; these add and draw.
#pragma once

#include <string>
#include <vector>

namespace qv {

class Gfx;
struct Theme;

struct Notification {
    std::string text;
    double time = 0.0;  // the clock (seconds) when it was added
    bool error = false;
};

constexpr double NOTIFICATION_SECONDS = 2.8;
constexpr size_t MAX_NOTIFICATIONS = 4;

// Appends one; when more than four are held, the oldest goes.
void add_notification(std::vector<Notification>& list, const std::string& text, bool error, double clock);
// Draws them from the oldest down, sliding in and fading out; removes those that have expired.
void draw_notifications(Gfx& gfx, const Theme& theme, std::vector<Notification>& list, double clock);

}  // namespace qv
