// The wallpaper drawn around the picture: decoded once per path and kept as a texture. Images larger
// than the renderer can hold are refused from their header alone, before any pixels are decoded.
#include <stb_image.h>

#include <algorithm>
#include <cstdint>

#include "presenter/presenter.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/text_format.h"

namespace qv {

namespace {

// Far above any real wallpaper; a larger file is not read into memory at all.
constexpr size_t MAX_WALLPAPER_FILE = size_t(256) << 20;
// The side limit when the renderer names none (SDL's software renderer).
constexpr int DEFAULT_MAX_TEXTURE_SIDE = 8192;

}  // namespace

int Presenter::max_texture_side(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return DEFAULT_MAX_TEXTURE_SIDE;
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    return side > 0 ? side : DEFAULT_MAX_TEXTURE_SIDE;
}

SDL_Texture* Presenter::wallpaper_texture(SDL_Renderer* r) {
    if (wallpaper == wallpaper_cache_path) return wallpaper_cache;
    if (wallpaper_cache) SDL_DestroyTexture(wallpaper_cache);
    wallpaper_cache = nullptr;
    wallpaper_cache_path = wallpaper;
    if (wallpaper.empty()) return nullptr;

    const std::string name = path_filename(wallpaper);
    auto fail = [&](const std::string& message) -> SDL_Texture* {
        if (on_wallpaper_error) on_wallpaper_error(message);
        return nullptr;
    };
    std::vector<uint8_t> file;
    if (!read_file(wallpaper, file, MAX_WALLPAPER_FILE) || file.empty() || file.size() > size_t(INT32_MAX))
        return fail("Could not read wallpaper " + name);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(file.data(), int(file.size()), &w, &h, &channels))
        return fail("Wallpaper " + name + " is not a PNG or JPEG image");
    const int limit = max_texture_side(r);
    if (w > limit || h > limit)
        return fail(
            format("Wallpaper %s is too large (%d x %d, at most %d x %d)", name.c_str(), w, h, limit, limit));

    stbi_uc* decoded = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (!decoded) return fail("Wallpaper " + name + " could not be decoded");
    // R, G, B, A bytes in memory, the decoder's layout (ABGR8888 on little-endian hosts).
    wallpaper_cache = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (wallpaper_cache) {
        SDL_UpdateTexture(wallpaper_cache, nullptr, decoded, w * 4);
        SDL_SetTextureScaleMode(wallpaper_cache, SDL_ScaleModeLinear);
    }
    stbi_image_free(decoded);
    if (!wallpaper_cache) return fail("Wallpaper " + name + " could not be shown: " + SDL_GetError());
    return wallpaper_cache;
}

}  // namespace qv
