// The game picture on screen: each frame rotated and colour-corrected into a streaming texture, placed
// in the window (orientation, aspect, integer scaling, zoom) and drawn with the chosen filter and the
// CRT effects (glow, scanlines, phosphor mask, curvature, edge darkening), all with SDL's 2D renderer.
// It also decodes and keeps the wallpaper drawn around the picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_adapter.h"

namespace qv {

class Gfx;

class Presenter {
public:
    // Display settings ("display.*"); read at the next upload or draw.
    std::string orientation = "auto";      // "yoko", "tate", anything else: the game's own rotation
    std::string aspect_mode = "original";  // "square", "stretch", anything else: the picture's aspect
    bool integer_scaling = true;
    std::string filter = "nearest";  // "nearest", "linear", "sharp"
    bool vsync = true;               // kept here, applied to the renderer by the application
    bool fullscreen = false;         // kept here, applied to the window by the application
    bool crt = false;
    double scanlines = 0.45;
    double curvature = 0.0;
    std::string mask = "none";  // "none", "aperture", "shadow"
    double mask_strength = 0.35;
    double glow = 0.0;
    double brightness = 1.0;
    double gamma = 1.0;
    double zoom = 1.0;
    std::string border = "theme";  // "theme", "image", "black"
    std::string wallpaper;         // path of a PNG or JPEG, or empty
    // The renderer draws into textures. Without, the picture is drawn without the CRT passes and
    // "sharp" as "nearest"; the settings above keep what the user chose.
    bool render_targets = true;

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* game_texture = nullptr;
    SDL_Texture* sharp_target = nullptr;
    SDL_Texture* crt_target = nullptr;
    SDL_Texture* glow_texture = nullptr;
    SDL_Texture* scanline_texture = nullptr;
    SDL_Texture* mask_texture = nullptr;
    int32_t frame_w = 0;  // picture size after rotation; 0 before the first frame
    int32_t frame_h = 0;
    int32_t rotation = 0;
    int32_t source_rows = 0;  // the game's scanlines: the frame height before rotation
    bool swapped = false;     // rotated by 90 or 270
    std::vector<uint32_t> pixels;
    uint8_t lut[256] = {};
    bool lut_valid = false;
    double lut_brightness = -1.0;
    double lut_gamma = -1.0;
    SDL_Texture* wallpaper_cache = nullptr;
    std::string wallpaper_cache_path;
    double picture_aspect = 4.0 / 3.0;

    // Told why a wallpaper cannot be shown (the application shows it as an error notification).
    std::function<void(const std::string&)> on_wallpaper_error;

    bool set_renderer(SDL_Renderer* renderer);
    void upload_frame(const VideoFrame& frame, int game_rotation);
    SDL_Rect dest_rect(int out_w, int out_h) const;
    void draw(Gfx& gfx, const SDL_Rect& dest, double opacity);
    SDL_Texture* wallpaper_texture(SDL_Renderer* renderer);

    // The rotation a game of default rotation g is shown with under `orientation`.
    int rotation_for(int game_rotation) const;
    // The largest wallpaper side the renderer takes (8192 when it names no limit).
    static int max_texture_side(SDL_Renderer* renderer);

private:
    // What the derived textures were built for.
    int scanline_rows = -1;
    double scanline_strength = -1.0;
    bool scanline_swapped = false;
    int mask_w = 0, mask_h = 0;
    std::string mask_name;
    double mask_built_strength = -1.0;

    SDL_Texture* sharp_source(const SDL_Rect& dest);
    void draw_crt(SDL_Texture* source, const SDL_Rect& dest, double opacity, SDL_Texture* previous_target);
    void apply_glow();
    void apply_scanlines();
    void apply_mask(const SDL_Rect& dest);
    void draw_mesh(const SDL_Rect& dest, double opacity);
    void build_lut();
};

}  // namespace qv
