// The embedded faces and their glyph atlases. Measuring needs only the faces' metrics; an atlas is
// rasterised the first time a size is drawn, packed as tightly as its glyphs allow, and the least
// recently used atlases are dropped once their texture memory passes the budget, so memory stays
// bounded however often the window (and with it the UI scale) changes size.
#include "gfx/gfx.h"

#include <algorithm>

#include "embedded_assets.h"

namespace qv {

namespace {

constexpr int ATLAS_WIDTH = 1024;
// Tall enough for every glyph of the largest atlas; packing reports how much of it was used.
constexpr int PACKING_HEIGHT = 1 << 14;

}  // namespace

bool Gfx::init(SDL_Renderer* r) {
    renderer = r;
    font_data[0].assign(assets::font_press_start_2p,
                        assets::font_press_start_2p + assets::font_press_start_2p_size);
    font_data[1].assign(assets::font_rajdhani_semibold,
                        assets::font_rajdhani_semibold + assets::font_rajdhani_semibold_size);
    load_metrics(0);
    load_metrics(1);
    return true;
}

void Gfx::load_metrics(int face) {
    FaceMetrics& m = metrics[face];
    const std::vector<uint8_t>& data = font_data[face];
    m.valid = !data.empty() && stbtt_InitFont(&m.info, data.data(), 0) != 0;
    if (!m.valid) return;
    for (int c = 32; c <= 126; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m.info, c, &advance, &bearing);
        m.advance[c - 32] = advance;
    }
}

void Gfx::make_room(size_t bytes) {
    while (!fonts.empty() && atlas_total + bytes > ATLAS_BUDGET_BYTES) {
        auto oldest = fonts.begin();
        for (auto it = fonts.begin(); it != fonts.end(); ++it)
            if (it->second->last_use < oldest->second->last_use) oldest = it;
        if (oldest->second->texture) SDL_DestroyTexture(oldest->second->texture);
        atlas_total -= oldest->second->bytes;
        fonts.erase(oldest);
    }
}

FontAtlas& Gfx::font(int face, int px) {
    face = face == 0 ? 0 : 1;
    const int size = std::min(std::max(px, 6), MAX_ATLAS_PX);
    auto found = fonts.find({face, size});
    if (found != fonts.end()) {
        found->second->last_use = ++use_clock;
        return *found->second;
    }

    auto atlas = std::make_unique<FontAtlas>();
    atlas->px = size;
    atlas->last_use = ++use_clock;
    FaceMetrics& m = metrics[face];
    if (m.valid) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&m.info, &ascent, &descent, &gap);
        atlas->ascent = ascent * double(stbtt_ScaleForPixelHeight(&m.info, float(size)));

        // Pack first without pixels to learn the height the glyphs need, then rasterise into a
        // buffer of exactly that height.
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, nullptr, ATLAS_WIDTH, PACKING_HEIGHT, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pack, face == 0 ? 1 : 2, 1);
        stbtt_pack_range range{};
        range.font_size = float(size);
        range.first_unicode_codepoint_in_range = 32;
        range.num_chars = 95;
        range.chardata_for_range = atlas->glyphs;
        stbrp_rect rects[95];
        const int count = stbtt_PackFontRangesGatherRects(&pack, &m.info, &range, 1, rects);
        stbtt_PackFontRangesPackRects(&pack, rects, count);
        int height = 1;
        for (int i = 0; i < count; ++i)
            if (rects[i].was_packed) height = std::max(height, int(rects[i].y + rects[i].h));
        std::vector<uint8_t> coverage(size_t(ATLAS_WIDTH) * height, 0);
        pack.pixels = coverage.data();
        pack.height = height;
        stbtt_PackFontRangesRenderIntoRects(&pack, &m.info, &range, 1, rects);
        stbtt_PackEnd(&pack);
        atlas->height = height;

        const size_t bytes = coverage.size() * 4;
        make_room(bytes);
        atlas->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           ATLAS_WIDTH, height);
        if (atlas->texture) {
            std::vector<uint32_t> texels(coverage.size());
            for (size_t i = 0; i < coverage.size(); ++i)
                texels[i] = 0x00FFFFFFu | uint32_t(coverage[i]) << 24;
            SDL_UpdateTexture(atlas->texture, nullptr, texels.data(), ATLAS_WIDTH * 4);
            SDL_SetTextureBlendMode(atlas->texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(atlas->texture, face == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            atlas->bytes = bytes;
            atlas_total += bytes;
        }
    }
    FontAtlas& result = *atlas;
    fonts[{face, size}] = std::move(atlas);
    return result;
}

}  // namespace qv
