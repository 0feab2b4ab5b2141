// Where the picture goes in an output: fitted to its aspect, optionally in whole multiples of the
// frame height, optionally zoomed, centred.
#include <algorithm>
#include <cmath>

#include "presenter/presenter.h"

namespace qv {

SDL_Rect Presenter::dest_rect(int out_w, int out_h) const {
    if (frame_w <= 0 || frame_h <= 0 || out_w <= 0 || out_h <= 0) return SDL_Rect{0, 0, out_w, out_h};
    if (aspect_mode == "stretch") return SDL_Rect{0, 0, out_w, out_h};
    const bool square = aspect_mode == "square";
    double r = double(frame_w) / frame_h;
    // A turned picture uses the inverse of the game's aspect. An aspect that is zero, negative or
    // not finite falls back to the frame's own pixel ratio.
    if (!square) r = swapped ? 1.0 / picture_aspect : picture_aspect;
    if (!(r > 0) || !std::isfinite(r)) r = double(frame_w) / frame_h;

    const double W = out_w, H = out_h;
    double width, height;
    // The picture is fitted inside the output. A 1920x1080 output with r = 4/3 gives 1440x1080.
    if (W / H > r) {
        width = r * H;
        height = H;
    } else {
        width = W;
        height = W / r;
    }
    if (integer_scaling) {
        // The height snaps to a whole multiple of the frame height, for example 1080 / 224 gives
        // 4, so 896 rows. Below one multiple the fitted size stays, and zoom is ignored in this
        // branch.
        const int k = square ? std::min(out_w / frame_w, out_h / frame_h) : int(std::floor(height / frame_h));
        if (k >= 1) {
            height = double(frame_h) * k;
            width = square ? std::min(W, double(frame_w) * k) : std::min(W, r * height);
        }
    } else {
        width *= zoom;
        height *= zoom;
    }
    return SDL_Rect{int((W - width) / 2), int((H - height) / 2), int(width), int(height)};
}

}  // namespace qv
