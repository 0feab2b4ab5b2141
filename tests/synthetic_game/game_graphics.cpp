#include "game_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace synthetic_game {

namespace {

constexpr size_t PIXEL_BYTES_PER_TILE = 128;  // two pixels a byte, the even column in the low nibble

// The 4-bit pixel data of one image set in the order the loader unpacks it.
std::vector<uint8_t> pixel_data(const std::vector<TileImage>& images) {
    std::vector<uint8_t> data(images.size() * PIXEL_BYTES_PER_TILE);
    for (size_t t = 0; t < images.size(); ++t)
        for (int r = 0; r < 16; ++r)
            for (int k = 0; k < 16; ++k)
                data[PIXEL_BYTES_PER_TILE * t + 8 * r + k / 2] |=
                    uint8_t((images[t][r][k] & 15) << (k & 1 ? 4 : 0));
    return data;
}

double distance(int r, int k, double centre_r, double centre_k) {
    return std::hypot(r - centre_r, k - centre_k);
}

TileImage image_of(uint8_t (*pixel)(int r, int k)) {
    TileImage image{};
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 16; ++k) image[r][k] = pixel(r, k);
    return image;
}

}  // namespace

std::array<std::vector<uint8_t>, 6> pack_graphics(const std::vector<TileImage>& tiles,
                                                  const std::vector<TileImage>& sprites) {
    std::array<std::vector<uint8_t>, 6> rows;
    // Sprites: bytes alternate between the even and the odd ROM.
    const std::vector<uint8_t> sprite_data = pixel_data(sprites);
    rows[0].resize(sprite_data.size() / 2);
    rows[1].resize(sprite_data.size() / 2);
    for (size_t i = 0; i < sprite_data.size(); ++i) rows[i & 1][i / 2] = sprite_data[i];
    // Tiles: 16-bit words alternate between the two ROMs.
    const std::vector<uint8_t> tile_data = pixel_data(tiles);
    rows[3].resize(tile_data.size() / 2);
    rows[4].resize(tile_data.size() / 2);
    for (size_t i = 0; i < tile_data.size(); ++i) rows[(i & 2) ? 4 : 3][(i / 4) * 2 + (i & 1)] = tile_data[i];
    // No fifth and sixth bit planes: the planes rows stay empty.
    return rows;
}

std::vector<TileImage> playfield_tiles() {
    return {
        TileImage{},                            // 0: empty
        image_of([](int r, int k) -> uint8_t {  // 1: stars
            return (r == 3 && k == 5) ? 15 : (r == 11 && k == 12) ? 9 : (r == 8 && k == 1) ? 6 : 0;
        }),
        image_of([](int r, int k) -> uint8_t {  // 2: stars, another scatter
            return (r == 1 && k == 10) ? 12 : (r == 13 && k == 3) ? 15 : (r == 6 && k == 14) ? 7 : 0;
        }),
        image_of([](int r, int k) -> uint8_t {  // 3: bricks
            const bool mortar = r % 8 == 7 || (k + (r / 8) * 8) % 16 == 15;
            return mortar ? 2 : uint8_t(8 + (r % 8) / 2);
        }),
        image_of([](int r, int k) -> uint8_t {  // 4: a cloud
            const double d = distance(r, k, 8.5, 7.5);
            return d > 7.5 ? 0 : uint8_t(15 - int(d));
        }),
        image_of([](int r, int k) -> uint8_t { return ((r / 4 + k / 4) & 1) ? 3 : 9; }),  // 5: checker
        image_of([](int r, int k) -> uint8_t { return uint8_t(1 + (r + k) % 8); }),       // 6: stripes
        image_of([](int r, int k) -> uint8_t {                                            // 7: a ring
            const double d = distance(r, k, 7.5, 7.5);
            return d < 4.0 || d > 7.5 ? 0 : uint8_t(4 + int(std::atan2(r - 7.5, k - 7.5) * 1.7 + 5.4));
        }),
    };
}

std::vector<TileImage> sprite_tiles() {
    std::vector<TileImage> sprites = {
        TileImage{},                            // 0: never listed
        image_of([](int r, int k) -> uint8_t {  // 1: a ship pointing right
            const int half = std::abs(2 * r - 15);
            return k >= half / 2 && k < 16 - half / 2 && half < 13 ? uint8_t(6 + (15 - half) / 2) : 0;
        }),
        image_of([](int r, int k) -> uint8_t {  // 2: a shaded ball
            const double d = distance(r, k, 7.5, 7.5);
            return d > 7.2 ? 0 : uint8_t(15 - int(distance(r, k, 5.0, 5.0) * 1.1) % 14);
        }),
        image_of([](int r, int k) -> uint8_t {  // 3: a diamond
            const int d = std::abs(2 * r - 15) + std::abs(2 * k - 15);
            return d > 15 ? 0 : uint8_t(15 - d / 2);
        }),
        image_of([](int r, int k) -> uint8_t {  // 4: a ring
            const double d = distance(r, k, 7.5, 7.5);
            return d < 4.5 || d > 7.5 ? 0 : 12;
        }),
    };
    // 5-8: the quarters of a 32 x 32 planet, left to right, top to bottom.
    for (int quarter = 0; quarter < 4; ++quarter) {
        TileImage image{};
        for (int r = 0; r < 16; ++r)
            for (int k = 0; k < 16; ++k) {
                const int y = r + (quarter / 2) * 16;
                const int x = k + (quarter % 2) * 16;
                const double d = distance(y, x, 15.5, 15.5);
                if (d <= 15.0) {
                    const int band = (y + x / 3) / 4 % 3;
                    image[r][k] = uint8_t(std::max(1, 14 - int(distance(y, x, 9.0, 9.0) / 2.2) - band));
                }
            }
        sprites.push_back(image);
    }
    return sprites;
}

}  // namespace synthetic_game
