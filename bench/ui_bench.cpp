// One full frame as the player sees it at 1920 x 1080 (the synthetic game's picture through the
// heaviest CRT preset, a menu page of eight rows, three gadget panels and two toasts), against a bare
// reference that makes only the SDL calls the CRT path needs for that picture (upload, glow,
// scanlines, mask, brightness fill, mesh) with nothing of ours around them. Both run on SDL's
// "software" renderer (dummy video driver) and, where it opens, the accelerated renderer of the
// offscreen driver; each frame ends with a present and a one-pixel read-back so that the renderer
// has really finished. Then memory over many frames that switch the window between three sizes.
//   ui_bench [frames per measurement] [frames of the memory run]   (default 300 and 10000)
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "adapter/brakmor_adapter.h"
#include "gadgets/gadgets.h"
#include "game_picture.h"
#include "gfx/gfx.h"
#include "menu/menu.h"
#include "presenter/crt_presets.h"
#include "presenter/presenter.h"
#include "synthetic_game.h"
#include "theme/theme.h"
#include "ui/notifications.h"

namespace {

// The size the window is made at and the size BareFrame computes its destination rectangle for;
// the memory run later resizes the window, but the reference keeps this size.
constexpr int WIDTH = 1920, HEIGHT = 1080;

// Counts from steady_clock's epoch, which has no fixed meaning, so only the difference between two
// calls is used.
double now_ms() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(clock::now().time_since_epoch()).count();
}

// Takes its own copy, so sorting leaves the caller's samples in order; with an even count it
// returns the upper middle value (four samples give the third smallest), and an empty vector gives
// 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The second field of /proc/self/statm is the resident size in pages, turned into bytes with the
// page size; if the file can't be read, both fields stay 0 and the result is 0.
size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// Waits until the renderer has carried out everything asked of it.
void finish(SDL_Renderer* renderer) {
    // The present alone may only queue the work; reading back a single pixel can't return until
    // every drawing command before it has run, so a timed frame includes the renderer's real cost.
    SDL_RenderPresent(renderer);
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    // The pitch is 4 bytes, one ARGB8888 pixel.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Everything of ours that one screen of the pause menu over a CRT picture draws.
struct FullFrame {
    qv::Gfx gfx;
    qv::Presenter presenter;
    qv::Menu menu;
    qv::Gadgets gadgets;
    qv::GadgetStats stats;
    std::vector<qv::Notification> toasts;
    qv::Theme theme = qv::builtin_themes()[0];
    BrakmorAdapter adapter;
    std::vector<uint8_t> frame_inputs;
    // The slider's and the toggle's backing values, read and written through the lambdas that init
    // gives the menu.
    double value = 0.45;
    bool flag = true;
    // Set by init to the caller's picture, which must outlive this FullFrame, since draw uploads
    // from it every frame.
    const GamePicture* game = nullptr;

    void init(SDL_Renderer* renderer, const GamePicture& picture) {
        game = &picture;
        gfx.init(renderer);
        presenter.set_renderer(renderer);
        qv::apply_crt_preset(presenter, qv::crt_presets()[1]);  // Consumer TV: every pass
        auto page = std::make_unique<qv::Page>();
        page->title = "PAUSED";
        page->subtitle = "Brakmor  -  03:12";
        page->items.push_back(qv::make_action("Resume", "Back to the game.", [] {}));
        page->items.push_back(qv::make_action(
            "Save State", "", [] {}, true));
        page->items.push_back(qv::make_toggle(
            "Fullscreen", "", [this] { return flag; }, [this](bool v) { flag = v; }));
        page->items.push_back(qv::make_slider(
            "Scanlines", "", 0, 1, 0.05, [this] { return value; }, [this](double v) { value = v; }));
        page->items.push_back(qv::make_choice(
            "Filter", "", {{"nearest", "Nearest"}, {"sharp", "Sharp"}}, [] { return std::string("sharp"); },
            [](const std::string&) {}));
        page->items.push_back(qv::make_action(
            "Display Settings", "", [] {}, true));
        page->items.push_back(qv::make_action(
            "Controls", "", [] {}, true));
        page->items.push_back(qv::make_action("Quit to Main Menu", "", [] {}));
        // The menu takes ownership of the eight-item page.
        menu.push(std::move(page));
        menu.transition = 1.0;

        adapter.build_inputs();
        // One byte per input of the adapter's list, with only player 1's button A held, so the
        // input panel has a pressed button to show.
        frame_inputs.assign(adapter.inputs().size(), 0);
        frame_inputs[synthetic_game::INPUT_P1_A] = 1;
        gadgets.build(adapter.features(), nlohmann::json::object());
        for (const char* id : {"input", "fps", "playtime"}) gadgets.find(id)->on = true;
        // stats keeps pointers to frame_inputs and to the adapter's input list, so neither vector
        // may be resized after this line.
        stats = qv::GadgetStats{59.9, 4.25, 192.5, &frame_inputs, &adapter.inputs(), &adapter};
        qv::add_notification(toasts, "Saved to slot 3", false, 1.0);
        qv::add_notification(toasts, "Could not save screenshot", true, 1.5);
    }

    // Draws back to front in one pass: game picture through the CRT path, then gadget panels, menu
    // and toasts on top; the picture is uploaded again every frame, as BareFrame does.
    void draw(SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Runs before anything reads gfx.w, gfx.h or gfx.scale, which follow the window's size
        // while the memory run resizes it.
        gfx.update_scale();
        presenter.upload_frame(game->frame(), game->rotation);
        presenter.draw(gfx, presenter.dest_rect(gfx.w, gfx.h), 1.0);
        gadgets.draw(gfx, theme, stats, -1);
        const double S = gfx.scale;
        // At 1920 x 1080 with a scale of 1, the menu box starts at (115.2, 75.6) and is min(560,
        // 768) = 560 wide and 864 tall.
        menu.draw(gfx, theme, 0.06 * gfx.w, 0.07 * gfx.h, std::min(560 * S, 0.4 * gfx.w), 0.8 * gfx.h, 2.0);
        qv::draw_notifications(gfx, theme, toasts, 2.0);
    }
};

// The CRT path's SDL calls alone, with its textures made once.
struct BareFrame {
    SDL_Texture *game = nullptr, *target = nullptr, *glow = nullptr, *scanlines = nullptr, *mask = nullptr;
    std::vector<uint32_t> pixels;  // the picture already turned
    int pw = 0, ph = 0;
    SDL_Rect dest{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    uint8_t glow_alpha = 0, grey = 0;

    // Copies the presenter's frame size, turned pixels and destination, so FullFrame must have
    // drawn once first; returns false as soon as one of the five textures can't be made.
    bool init(SDL_Renderer* renderer, const qv::Presenter& reference) {
        pw = reference.frame_w;
        ph = reference.frame_h;
        pixels = reference.pixels;
        dest = reference.dest_rect(WIDTH, HEIGHT);
        game = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pw, ph);
        target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dest.w, dest.h);
        glow =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw / 4, ph / 4);
        // Four texels per source row in a strip one texel tall, stretched over the whole target.
        const int n = 4 * reference.source_rows;
        scanlines = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, 1);
        mask =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, dest.w, dest.h);
        if (!game || !target || !glow || !scanlines || !mask) return false;
        // Both the lines and the mask are one flat colour; under MOD blending the 0x80 grey of the
        // lines multiplies the target by about one half.
        std::vector<uint32_t> lines(n, 0xFF808080u), dots(size_t(dest.w) * dest.h, 0xFFA5A5FFu);
        SDL_UpdateTexture(scanlines, nullptr, lines.data(), n * 4);
        SDL_UpdateTexture(mask, nullptr, dots.data(), dest.w * 4);
        // The mask is already at the target's size and needs no scaling; the game texture's scale
        // mode is switched on each copy in draw.
        for (SDL_Texture* t : {target, glow, scanlines}) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // The game texture overwrites, the glow adds light, the scanlines and mask multiply, and
        // the finished target is alpha-blended onto the window by the mesh.
        SDL_SetTextureBlendMode(game, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
        SDL_SetTextureBlendMode(scanlines, SDL_BLENDMODE_MOD);
        SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_MOD);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
        // Truncated; a glow of 0.5 gives an alpha of 70.
        glow_alpha = uint8_t(int(140 * reference.glow));
        SDL_SetTextureAlphaMod(glow, glow_alpha);
        // The grey is added over the whole target after the mask to lift the blacks; a mask
        // strength of 0.5 gives 14.
        grey = uint8_t(int(28 * reference.mask_strength));
        // The same 33 x 25 mesh with the same curvature and edge darkening, computed once.
        const double k = 0.12 * reference.curvature;
        for (int j = 0; j < 25; ++j)
            for (int i = 0; i < 33; ++i) {
                const double u = i / 32.0, v = j / 24.0;
                double nx = 2 * u - 1, ny = 2 * v - 1;
                // The shading uses the position before bending: 255 at the centre, and at any edge
                // 255 * (1 - 0.35 * curvature), 165 for a curvature of 1; halfway out, 0.5^6 =
                // 1/64 darkens by well under one percent.
                const uint8_t b = uint8_t(255 * (1 - 0.35 * reference.curvature *
                                                         std::pow(std::max(std::abs(nx), std::abs(ny)), 6)));
                // s is 1 wherever nx² + ny² = 1, so the middles of the edges stay put, while
                // corners are pulled in: with k = 0.12 a corner gets s = 1.12 / 1.24, about 0.90.
                const double s = (k + 1) / ((nx * nx + ny * ny) * k + 1);
                nx *= s, ny *= s;
                const float x = float(std::round(dest.x + dest.w / 2.0 + nx * dest.w / 2));
                const float y = float(std::round(dest.y + dest.h / 2.0 + ny * dest.h / 2));
                // The texture coordinates span the whole target from 0 to 1, so the bending moves
                // only the screen positions.
                vertices.push_back(SDL_Vertex{{x, y}, {b, b, b, 255}, {float(u), float(v)}});
            }
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 32; ++i) {
                // Vertex a is the cell's top left; with 33 vertices per row, a + 33 is below it
                // and a + 34 diagonal, so each of the 32 x 24 cells becomes two triangles, 4608
                // indices over 825 vertices.
                const int a = j * 33 + i;
                for (int index : {a, a + 1, a + 34, a, a + 34, a + 33}) indices.push_back(index);
            }
        return true;
    }

    // The steps must run in this order: the picture goes into the target, then into the glow, and
    // the glow can be added back only after it is filled; the scanlines, mask and grey then act on
    // the target before the mesh puts it on the window.
    void draw(SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_UpdateTexture(game, nullptr, pixels.data(), pw * 4);
        SDL_SetRenderTarget(renderer, target);
        // The renderer's draw blend mode persists between frames; the ADD set further down for the
        // grey fill would otherwise carry into the next frame.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        // Nearest into the full-size target keeps the pixels sharp, linear into the small glow
        // blurs them.
        SDL_SetTextureScaleMode(game, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, game, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, glow);
        SDL_SetTextureScaleMode(game, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, game, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderCopy(renderer, glow, nullptr, nullptr);
        SDL_RenderCopy(renderer, scanlines, nullptr, nullptr);
        SDL_RenderCopy(renderer, mask, nullptr, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
        SDL_RenderFillRect(renderer, nullptr);
        // The mesh is drawn onto the window, so the default target must be back in place first.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderGeometry(renderer, target, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }
};

bool run(const char* driver, const GamePicture& game, int frames, int memory_frames) {
    // SDL reads the driver from this variable when the video subsystem starts, so it must be set
    // before every init.
    setenv("SDL_VIDEODRIVER", driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("%-9s no video driver: %s\n", driver, SDL_GetError());
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("ui_bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    // The dummy driver gets no acceleration flag, which leaves the software renderer; the other
    // driver asks for an accelerated one.
    const bool software = std::string(driver) == "dummy";
    const Uint32 flags =
        software ? SDL_RENDERER_TARGETTEXTURE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    if (!renderer) {
        std::printf("%-9s no renderer: %s\n", driver, SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    auto full = std::make_unique<FullFrame>();
    full->init(renderer, game);
    full->draw(renderer);  // makes the presenter's textures and the atlases
    BareFrame bare;
    // Must follow the first full draw, which gives the presenter the frame size and pixels copied
    // here.
    if (!bare.init(renderer, full->presenter)) {
        std::printf("%-9s could not make the reference's textures: %s\n", driver, SDL_GetError());
        return false;
    }
    // Twenty untimed rounds of both paths before measuring.
    for (int i = 0; i < 20; ++i)
        full->draw(renderer), finish(renderer), bare.draw(renderer), finish(renderer);

    std::vector<double> full_ms, bare_ms;
    // The two paths take turns in one loop, so slow drift on the machine reaches both medians
    // alike.
    for (int i = 0; i < frames; ++i) {
        double t = now_ms();
        full->draw(renderer);
        finish(renderer);
        full_ms.push_back(now_ms() - t);
        t = now_ms();
        bare.draw(renderer);
        finish(renderer);
        bare_ms.push_back(now_ms() - t);
    }
    // A 6 ms full frame against a 2 ms bare one prints a ratio of 3.000.
    const double f = median(full_ms), b = median(bare_ms);
    std::printf("%-9s %-10s full frame %7.3f ms   bare CRT path %7.3f ms   ratio %.3f\n", driver, info.name,
                f, b, f / b);

    // Memory: the window changes size every frame, so the UI scale, the text sizes, the picture
    // rectangle and every size-bound texture change with it.
    const SDL_Point sizes[3] = {{1920, 1080}, {1280, 720}, {1600, 900}};
    // Sampled at a tenth of the run (frame 1000 of 10000); below 10 frames that index is 0, never
    // reached, and the report is skipped.
    size_t early = 0;
    const double start = now_ms();
    for (int i = 1; i <= memory_frames; ++i) {
        // i % 3 cycles from 1280 x 720 to 1600 x 900 to 1920 x 1080, starting with the smallest at
        // i = 1.
        SDL_SetWindowSize(window, sizes[i % 3].x, sizes[i % 3].y);
        // Lets SDL take in the resize before the frame is drawn.
        SDL_PumpEvents();
        full->draw(renderer);
        finish(renderer);
        if (i == memory_frames / 10) early = resident_bytes();
    }
    if (memory_frames >= 10) {
        const size_t late = resident_bytes();
        std::printf(
            "%-9s %d frames over three window sizes in %.1f s: resident %.1f MiB at frame %d, %.1f MiB at "
            "frame %d (%+.2f MiB); glyph atlases %.2f MiB in %zu\n",
            driver, memory_frames, (now_ms() - start) / 1000, early / 1048576.0, memory_frames / 10,
            late / 1048576.0, memory_frames, (double(late) - double(early)) / 1048576.0,
            full->gfx.atlas_bytes() / 1048576.0, full->gfx.fonts.size());
    }
    // The FullFrame's textures belong to the renderer, so it goes before the renderer.
    full.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace

// Timed frames are at least 1; memory frames may be 0, which skips the memory report.
int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int memory_frames = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10000;
    const GamePicture game = synthetic_game_picture(600);
    if (game.pixels.empty()) {
        std::fprintf(stderr, "could not run the synthetic game\n");
        return 1;
    }
    // Only the software run decides the exit status; the offscreen renderer may be missing.
    const bool software = run("dummy", game, frames, memory_frames);
    run("offscreen", game, frames, memory_frames);
    return software ? 0 : 1;
}
