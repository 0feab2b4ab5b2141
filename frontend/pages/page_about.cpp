// The "ABOUT" page: the game, its hardware, what the adapter adds, the loaded file, this release, the
// renderer and the platform.
#include "app/frontend.h"
#include "util/folders.h"
#include "util/paths.h"
#include "util/text_format.h"

namespace qv {

std::unique_ptr<Page> Frontend::page_about() {
    auto page = std::make_unique<Page>();
    page->title = "ABOUT";
    page->wide = true;
    const auto row = [&page](std::string label, std::function<std::string()> value,
                             std::string description = {}) {
        page->items.push_back(make_info(std::move(label), std::move(value), std::move(description)));
    };

    row("Title", [this] { return info.title; });
    row("Original release", [this] { return info.maker + "  " + info.year; });
    row("Hardware", [this] { return info.platform; });
    std::vector<InfoRow> extra;
    adapter->system_info(extra);
    // The value again as the description: a long one is shrunk to fit its row, and can be read in full
    // when the row is selected.
    for (const InfoRow& entry : extra)
        row(
            entry.label, [value = entry.value] { return value; }, entry.value);
    row(
        "Game file", [this] { return path_filename(content_path); }, content_path);
    row("Frontend", [this] { return std::string("Marquetide ") + app.version; });
    row("Video", [this] {
        SDL_RendererInfo renderer_info{};
        const char* name =
            renderer && SDL_GetRendererInfo(renderer, &renderer_info) == 0 ? renderer_info.name : "";
        return std::string(name) + "  " + format("%dx%d", gfx.w, gfx.h);
    });
    row("Platform",
        [] { return std::string(SDL_GetPlatform()) + (is_steam_deck() ? "  (Steam Deck)" : ""); });
    return page;
}

}  // namespace qv
