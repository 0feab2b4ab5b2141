/*
 * Shrinks a frame by box averaging. The factor k grows from 1 until both sides divided by k are at
 * most 192, and then each thumbnail pixel is the per-channel integer mean of a k x k block, with
 * alpha forced opaque. For example, 640 x 480 gives k = 4 and a 160 x 120 thumbnail.
 */
#include "state/thumbnail.h"

#include "state/state_manager.h"

namespace qv {

std::vector<uint32_t> make_thumbnail(const std::vector<uint32_t>& pixels, int w, int h, int& tw, int& th) {
    tw = th = 0;
    if (w <= 0 || h <= 0 || pixels.size() < uint64_t(w) * uint64_t(h)) return {};
    int k = 1;
    while (w / k > THUMBNAIL_MAX_SIDE || h / k > THUMBNAIL_MAX_SIDE) ++k;
    // The division truncates, so edge pixels past tw*k or th*k belong to no block.
    tw = w / k;
    th = h / k;
    std::vector<uint32_t> thumbnail(size_t(tw) * size_t(th));
    const uint64_t area = uint64_t(k) * uint64_t(k);
    for (int j = 0; j < th; ++j)
        for (int i = 0; i < tw; ++i) {
            uint64_t r = 0, g = 0, b = 0;
            for (int y = j * k; y < j * k + k; ++y)
                for (int x = i * k; x < i * k + k; ++x) {
                    const uint32_t pixel = pixels[size_t(y) * size_t(w) + size_t(x)];
                    r += pixel >> 16 & 0xFF;
                    g += pixel >> 8 & 0xFF;
                    b += pixel & 0xFF;
                }
            thumbnail[size_t(j) * size_t(tw) + size_t(i)] =
                0xFF000000 | uint32_t(r / area) << 16 | uint32_t(g / area) << 8 | uint32_t(b / area);
        }
    return thumbnail;
}

}  // namespace qv
