/*
 * Builds themes from 0xRRGGBB constants. The constructor turns each one into an opaque SDL_Color
 * through opaque() and then lowers only the panel's alpha; builtin_themes lists the four fixed
 * schemes in order.
 */
#include "theme/theme.h"

namespace qv {

namespace {

// 215 out of 255 makes the panel about 84% opaque.
constexpr uint8_t PANEL_ALPHA = 215;
constexpr uint32_t ALERT = 0xFF4A4A;

// Only the low 24 bits are used: 0xE8B33A gives r 232, g 179, b 58 and a 255.
SDL_Color opaque(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

}  // namespace

Theme::Theme(std::string id, std::string name, uint32_t background, uint32_t background2, uint32_t panel,
             uint32_t panel_edge, uint32_t accent, uint32_t accent2, uint32_t accent3, uint32_t text,
             uint32_t text_dim, uint32_t highlight_text, std::string backdrop)
    : id(std::move(id)),
      name(std::move(name)),
      background(opaque(background)),
      background2(opaque(background2)),
      panel(opaque(panel)),
      panel_edge(opaque(panel_edge)),
      accent(opaque(accent)),
      accent2(opaque(accent2)),
      accent3(opaque(accent3)),
      text(opaque(text)),
      text_dim(opaque(text_dim)),
      highlight_text(opaque(highlight_text)),
      alert(opaque(ALERT)),
      backdrop(std::move(backdrop)) {
    // this-> is needed because the parameter `panel` hides the member of the same name. The member
    // has already been set opaque in the initialiser list, so only its alpha changes here.
    this->panel.a = PANEL_ALPHA;
}

std::vector<Theme> builtin_themes() {
    return {
        {"arcade_gold", "Arcade Gold", 0x07080D, 0x161523, 0x10111C, 0x3A3326, 0xE8B33A, 0xFF5C39, 0x4FA3FF,
         0xF3EFE4, 0x8D8A99, 0x1A1408, "grid"},
        {"crimson", "Crimson Cabinet", 0x0B0507, 0x24090F, 0x170A0E, 0x4A1A22, 0xFF3B4E, 0xFFB347, 0x6FD0FF,
         0xF7E9EA, 0x9A8186, 0x1C0408, "stripes"},
        {"azure", "Azure Circuit", 0x04070D, 0x0B1830, 0x0B1222, 0x1D3555, 0x48B6FF, 0xFFD34A, 0xFF5C8A,
         0xE8F1FF, 0x7D8CA6, 0x03101F, "stars"},
        {"mono", "Monochrome", 0x050505, 0x141414, 0x0E0E0E, 0x333333, 0xE6E6E6, 0xBBBBBB, 0x888888, 0xF2F2F2,
         0x8A8A8A, 0x080808, "grid"},
    };
}

}  // namespace qv
