#include "ui/notifications.h"

#include <algorithm>

#include "gfx/gfx.h"
#include "theme/theme.h"
#include "util/text_format.h"

namespace qv {

void add_notification(std::vector<Notification>& list, const std::string& text, bool error, double clock) {
    list.push_back(Notification{text, clock, error});
    if (list.size() > MAX_NOTIFICATIONS) list.erase(list.begin());
}

void draw_notifications(Gfx& gfx, const Theme& theme, std::vector<Notification>& list, double clock) {
    const double S = gfx.scale;
    double y0 = 0.06 * gfx.h;
    for (auto it = list.begin(); it != list.end();) {
        const double d = clock - it->time;
        if (d > NOTIFICATION_SECONDS) {
            it = list.erase(it);
            continue;
        }
        // A text too wide for the screen is set smaller, then cut, in a box that stays on the screen.
        const double tw = std::min(gfx.measure(1, 24 * S, it->text, 0), gfx.w - 90 * S);
        const double bw = 50 * S + tw;
        const double x = (gfx.w - bw) / 2;
        // Slides down 20 S over the first 0.2 s; fades in over 1/6 s and out over the last 1/3 s.
        const double y = y0 - (1 - ease_out_cubic(std::min(5 * d, 1.0))) * 20 * S;
        const double f = std::min({(NOTIFICATION_SECONDS - d) * 3, 6 * d, 1.0});
        gfx.round_rect(x, y, bw, 42 * S, 21 * S, with_alpha(theme.panel, 0.95 * f));
        gfx.fill_rect(x + 16 * S, y + 12 * S, 4 * S, 18 * S,
                      with_alpha(it->error ? theme.alert : theme.accent, f));
        gfx.text_fit(1, 24 * S, x + 30 * S, y + 7 * S, tw, it->text, with_alpha(theme.text, f));
        y0 += 50 * S;
        ++it;
    }
}

}  // namespace qv
