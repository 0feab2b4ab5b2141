// Screenshots: the game picture as last uploaded, at the game's own resolution, as a PNG file.
#include "app/frontend.h"
#include "util/paths.h"
#include "util/png_writer.h"
#include "util/time_stamp.h"

namespace qv {

std::string screenshot_path(const std::string& folder, const std::string& game_id, const std::string& stamp) {
    // Two screenshots within one second get "-2", "-3", ... instead of replacing each other.
    const std::string base = path_join(folder, game_id + "-" + stamp);
    std::string path = base + ".png";
    for (int n = 2; is_regular_file(path) || is_directory(path); ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

void Frontend::take_screenshot() {
    if (presenter.frame_w <= 0) return;
    const std::string folder = path_join(data_dir, "screenshots");
    make_directories(folder);
    const std::string path = screenshot_path(folder, info.id, timestamp_compact());
    if (save_png(path, presenter.pixels.data(), presenter.frame_w, presenter.frame_h, presenter.frame_w))
        notify("Screenshot saved", false);
    else
        notify("Could not save screenshot", true);
}

}  // namespace qv
