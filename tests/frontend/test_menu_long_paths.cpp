// Text that names a long path stays inside its box wherever the frontend shows a path or a loader's
// message, and the path keeps its file name whole. What is drawn is read from the renderer's calls:
// each glyph copied from a font atlas, and the bounds of each filled shape (the boxes of the dialog
// and the notifications).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "app_harness.h"
#include "synthetic_game.h"
#include "util/paths.h"

// The program is linked with --wrap=SDL_RenderCopyF and --wrap=SDL_RenderGeometry: while `recording`,
// every copy and the bounds of every shape are kept.
namespace {

struct Copy {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect dest;
};
bool recording = false;
std::vector<Copy> copies;
std::vector<SDL_FRect> shapes;

}  // namespace

extern "C" int __real_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                                      const SDL_FRect* dest);
extern "C" int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                                      const SDL_FRect* dest) {
    if (recording && source && dest) copies.push_back({texture, *source, *dest});
    return __real_SDL_RenderCopyF(renderer, texture, source, dest);
}

extern "C" int __real_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int count, const int* indices,
                                         int index_count);
extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int count, const int* indices,
                                         int index_count) {
    if (recording && count > 0) {
        float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
        for (int i = 1; i < count; ++i) {
            x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
        }
        shapes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, index_count);
}

namespace {

struct Glyph {
    char c;
    SDL_FRect dest;
};

// The copies that are glyphs of the application's font atlases, with their characters.
std::vector<Glyph> drawn_glyphs(const qv::Gfx& gfx) {
    std::vector<Glyph> glyphs;
    for (const Copy& copy : copies)
        for (const auto& [key, atlas] : gfx.fonts) {
            if (atlas->texture != copy.texture) continue;
            for (int i = 0; i < 95; ++i)
                if (atlas->glyphs[i].x0 == copy.source.x && atlas->glyphs[i].y0 == copy.source.y)
                    glyphs.push_back({char(32 + i), copy.dest});
        }
    return glyphs;
}

// The glyphs as text, a line for each run from left to right (spaces draw nothing, so they are missing).
std::string drawn_text(const std::vector<Glyph>& glyphs) {
    std::string text;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0 && glyphs[i].dest.x < glyphs[i - 1].dest.x) text += '\n';
        text += glyphs[i].c;
    }
    return text;
}

const char* const LONG_FOLDER =
    "a-rather-long-folder-name-for-my-arcade-collection/another-nested-folder-with-backups-from-2019";
const char* const BAD_FILE = "brakmor-my-own-dump-verified-copy-number-two.zip";  // random bytes
const char* const GOOD_FOLDER = "brakmor-my-own-dump-verified-copy-number-one";   // the synthetic game

// The top page with the row selected, drawn by the menu into the box.
SDL_FRect draw_menu_row(AppHarness& h, const std::string& label) {
    qv::Page& page = *h.app->menu.top();
    for (size_t i = 0; i < page.items.size(); ++i)
        if (page.items[i].label == label) page.selected = int(i);
    EXPECT_EQ(page.items[size_t(page.selected)].label, label);
    h.pass(30);  // the page has slid in
    const qv::Gfx& g = h.app->gfx;
    const SDL_FRect box{float(0.06 * g.w), float(0.2 * g.h), float(0.4 * g.w), float(0.7 * g.h)};
    recording = true;
    h.app->menu.draw(h.app->gfx, h.app->theme(), box.x, box.y, box.w, box.h, 0.0);
    return box;
}

TEST(LongPaths, TextStaysInsideItsBoxAndThePathKeepsItsFileName) {
    struct Case {
        const char* place;
        bool loads;  // started with the good romset, else with the bad file
        // Draws the place while recording; its box, or nothing for the first shape drawn.
        std::function<std::optional<SDL_FRect>(AppHarness& h, const std::string& folder)> draw;
        const char* shown;  // the end of the path that must be drawn whole
    };
    const Case cases[] = {
        {"the game-files page's last error", false,
         [](AppHarness& h, const std::string&) -> std::optional<SDL_FRect> {
             const qv::Gfx& g = h.app->gfx;
             const SDL_FRect box{float(0.52 * g.w), float(0.3 * g.h), float(0.42 * g.w), float(0.55 * g.h)};
             recording = true;
             h.app->menu.top()->draw(h.app->gfx, h.app->theme(), box.x, box.y, box.w, box.h);
             return box;
         },
         BAD_FILE},
        {"the Could not load dialog", true,
         [](AppHarness& h, const std::string& folder) -> std::optional<SDL_FRect> {
             h.app->load_picked_content(qv::path_join(folder, BAD_FILE));
             recording = true;
             h.app->draw_dialog();
             return std::nullopt;
         },
         BAD_FILE},
        {"a notification of the failed load", true,
         [](AppHarness& h, const std::string& folder) -> std::optional<SDL_FRect> {
             EXPECT_FALSE(h.app->open_content(qv::path_join(folder, BAD_FILE)));
             h.app->notify("Could not load " + h.app->last_error, true);
             h.pass(30);  // settled
             recording = true;
             h.app->draw_notifications();
             return std::nullopt;
         },
         BAD_FILE},
        {"the main menu's ROM Selection", true,
         [](AppHarness& h, const std::string&) -> std::optional<SDL_FRect> {
             return draw_menu_row(h, "ROM Selection");
         },
         GOOD_FOLDER},
        {"the extras page's screenshots folder", true,
         [](AppHarness& h, const std::string& folder) -> std::optional<SDL_FRect> {
             h.app->data_dir = folder + "/";
             h.app->menu.push(h.app->page_extras());
             return draw_menu_row(h, "Open Screenshots Folder");
         },
         "screenshots"},
        {"the file browser's folder", true,
         [](AppHarness& h, const std::string& folder) -> std::optional<SDL_FRect> {
             h.app->menu.push(
                 h.app->page_browser(folder, {".zip"}, "SELECT GAME FILE", [](const std::string&) {}));
             return draw_menu_row(h, BAD_FILE);
         },
         "another-nested-folder-with-backups-from-2019"},
        {"the licences folder", true,
         [](AppHarness& h, const std::string& folder) -> std::optional<SDL_FRect> {
             h.app->menu.push(h.app->page_licences());
             // As for a player kept in the long folder.
             h.app->menu.top()->items.back().description = qv::path_join(folder, "licences");
             return draw_menu_row(h, "Open Licences Folder");
         },
         "licences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        AppHarness h;
        const std::string folder = h.data.path(LONG_FOLDER);
        write_text(qv::path_join(folder, BAD_FILE), std::string(70000, '\x5A'));
        ASSERT_TRUE(synthetic_game::write_romset(qv::path_join(folder, GOOD_FOLDER)));
        ASSERT_EQ(h.start({qv::path_join(folder, c.loads ? GOOD_FOLDER : BAD_FILE)}), 0);
        h.pass();
        copies.clear();
        shapes.clear();
        const std::optional<SDL_FRect> given = c.draw(h, folder);
        recording = false;
        ASSERT_TRUE(given || !shapes.empty());
        const SDL_FRect box = given ? *given : shapes.front();

        const std::vector<Glyph> glyphs = drawn_glyphs(h.app->gfx);
        const std::string text = drawn_text(glyphs);
        EXPECT_NE(text.find(std::string("/") + c.shown), std::string::npos) << text;
        const auto outside = std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph& glyph) {
            const SDL_FRect& d = glyph.dest;
            return d.x < box.x - 1 || d.x + d.w > box.x + box.w + 1 || d.y < box.y - 1 ||
                   d.y + d.h > box.y + box.h + 1;
        });
        EXPECT_TRUE(outside == glyphs.end())
            << "'" << outside->c << "' at " << outside->dest.x << "," << outside->dest.y << " outside "
            << box.x << "," << box.y << " " << box.w << "x" << box.h << " in\n"
            << text;
    }
}

}  // namespace
