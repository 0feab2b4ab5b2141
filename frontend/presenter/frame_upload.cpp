// Each emulated frame into the streaming texture: turned to the shown orientation, passed through
// the colour table when brightness or gamma are not neutral, and uploaded whole.
#include <cmath>

#include "presenter/presenter.h"
#include "util/text_format.h"

namespace qv {

// Only stores the renderer, and always reports success.
bool Presenter::set_renderer(SDL_Renderer* r) {
    renderer = r;
    return true;
}

int Presenter::rotation_for(int game_rotation) const {
    if (orientation == "yoko") return 0;
    // Tate turns an unrotated game by 270 degrees. A game that already has a rotation keeps it.
    if (orientation == "tate") return game_rotation == 0 ? 270 : game_rotation;
    return game_rotation;
}

void Presenter::build_lut() {
    // Each 8-bit level goes through the gamma curve and is then scaled by brightness. With gamma 1
    // and brightness 1.2, level 128 gives 153.6 + 0.5, which becomes 154, and results are clamped
    // to 255.
    for (int i = 0; i < 256; ++i)
        lut[i] = uint8_t(int(clamp(std::pow(i / 255.0, 1.0 / gamma) * brightness * 255.0 + 0.5, 0.0, 255.0)));
    lut_brightness = brightness;
    lut_gamma = gamma;
    lut_valid = true;
}

void Presenter::upload_frame(const VideoFrame& frame, int game_rotation) {
    // A frame with no pixels, no size, or a stride shorter than a row of 4-byte pixels is ignored,
    // and the previous picture stays.
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || frame.stride < frame.width * 4) return;
    picture_aspect = frame.aspect;
    rotation = rotation_for(game_rotation);
    swapped = rotation == 90 || rotation == 270;
    source_rows = frame.height;

    const int width = swapped ? frame.height : frame.width;
    const int height = swapped ? frame.width : frame.height;
    // The buffer and texture are rebuilt only when the turned size changes. The glow target is
    // dropped because its size follows the frame, and apply_glow remakes it on its next use.
    if (width != frame_w || height != frame_h || !game_texture) {
        frame_w = width;
        frame_h = height;
        pixels.assign(size_t(width) * height, 0);
        if (game_texture) SDL_DestroyTexture(game_texture);
        game_texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The glow works at a quarter of the picture's size.
        if (glow_texture) SDL_DestroyTexture(glow_texture);
        glow_texture = nullptr;
    }
    // The table is rebuilt whenever brightness or gamma differ from the values it was built for.
    if (!lut_valid || brightness != lut_brightness || gamma != lut_gamma) build_lut();
    // With neutral settings the table is skipped, and pixels only have their alpha byte forced to
    // opaque.
    const bool neutral = brightness == 1.0 && gamma == 1.0;

    const int W = frame.width, H = frame.height;
    // Where source (x, y) lands: start + x * step_x + y * step_y in the turned picture.
    ptrdiff_t start = 0, step_x = 1, step_y = width;
    switch (rotation) {
        // With H = 224, source (0, 0) lands at column 223 of row 0. Each source x moves one output
        // row down, and each source row moves one column left.
        case 90: start = H - 1, step_x = width, step_y = -1; break;
        case 180: start = ptrdiff_t(H - 1) * width + (W - 1), step_x = -1, step_y = -width; break;
        // Source (0, 0) lands at the start of the last output row. x walks upward and each source
        // row moves one column right.
        case 270: start = ptrdiff_t(W - 1) * width, step_x = -width, step_y = 1; break;
        default: break;
    }
    uint32_t* out = pixels.data();
    for (int y = 0; y < H; ++y) {
        // The stride is counted in bytes, so each row is found by byte offset before it is read as
        // 32-bit pixels.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            reinterpret_cast<const uint8_t*>(frame.pixels) + ptrdiff_t(y) * frame.stride);
        ptrdiff_t at = start + y * step_y;
        if (neutral) {
            for (int x = 0; x < W; ++x, at += step_x) out[at] = row[x] | 0xFF000000u;
        } else {
            for (int x = 0; x < W; ++x, at += step_x) {
                const uint32_t p = row[x];
                // Red, green and blue each go through the table separately, and the source alpha
                // is replaced by opaque.
                out[at] = 0xFF000000u | uint32_t(lut[(p >> 16) & 0xFF]) << 16 |
                          uint32_t(lut[(p >> 8) & 0xFF]) << 8 | lut[p & 0xFF];
            }
        }
    }
    // The upload pitch is the turned width in bytes. If creating the texture failed, the turned
    // frame is still written to pixels.
    if (game_texture) SDL_UpdateTexture(game_texture, nullptr, pixels.data(), width * 4);
}

}  // namespace qv
