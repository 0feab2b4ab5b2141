#include "synthetic_game.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game_font.h"
#include "game_graphics.h"
#include "test_binaries.h"

namespace synthetic_game {

namespace {

// Where main.s expects its data in the program ROM.
constexpr uint32_t ROM_PALETTE = 0x40000;
constexpr uint32_t ROM_CHARS = 0x48000;
constexpr uint32_t ROM_MAPS = 0x4A000;
constexpr uint32_t ROM_SINE = 0x52000;
constexpr uint32_t ROM_DATA_END = ROM_SINE + 0x200;

// Palette rows (16 entries each) that the program and the maps use.
constexpr int TEXT_ROWS = 1;   // 1 white, 2 yellow, 3 cyan, 4 red
constexpr int STAR_ROWS = 64;  // 64-71: the colour bands of playfield 0
constexpr int CLOUD_ROW = 96;
constexpr int RING_ROW = 128;
constexpr int CHECKER_ROW = 160;
constexpr int BACKGROUND_ENTRY = 0xF00;  // 64 entries of a gradient, one per four lines
constexpr int SPRITE_ENTRIES = 0x1000;   // 256 rows for the sprites' colour bytes

void put16(std::vector<uint8_t>& image, size_t offset, uint16_t value) {
    image[offset] = uint8_t(value >> 8);
    image[offset + 1] = uint8_t(value);
}

void put32(std::vector<uint8_t>& image, size_t offset, uint32_t value) {
    put16(image, offset, uint16_t(value >> 16));
    put16(image, offset + 2, uint16_t(value));
}

uint32_t rgb(double r, double g, double b) {
    auto channel = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Hue in degrees, value 0-1, full saturation.
uint32_t hue(double degrees, double value) {
    const double h = std::fmod(degrees, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    const double rgb_of_sector[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    const double* c = rgb_of_sector[int(h) % 6];
    return rgb(c[0] * value, c[1] * value, c[2] * value);
}

void set_entry(std::vector<uint8_t>& rom, int entry, uint32_t colour) {
    put32(rom, ROM_PALETTE + 4 * entry, colour);
}

void build_palette(std::vector<uint8_t>& rom) {
    const uint32_t text_colours[4] = {0xFFFFFF, 0xFFE040, 0x40E0FF, 0xFF4040};
    for (int i = 0; i < 4; ++i) set_entry(rom, 16 * (TEXT_ROWS + i) + 1, text_colours[i]);
    for (int band = 0; band < 8; ++band)
        for (int p = 1; p < 16; ++p) set_entry(rom, 16 * (STAR_ROWS + band) + p, hue(band * 45.0, p / 15.0));
    for (int p = 1; p < 16; ++p) {
        set_entry(rom, 16 * CLOUD_ROW + p, rgb(0.5 + p / 30.0, 0.5 + p / 30.0, 0.55 + p / 30.0));
        set_entry(rom, 16 * RING_ROW + p, hue(280.0 + p * 8.0, 0.9));
        set_entry(rom, 16 * CHECKER_ROW + p, rgb(p / 15.0, 0.3 * p / 15.0, 0.1));
    }
    for (int i = 0; i < 64; ++i)
        set_entry(rom, BACKGROUND_ENTRY + i, rgb(0.05 + i / 300.0, 0.02, 0.15 + i / 140.0));
    for (int row = 0; row < 256; ++row)
        for (int p = 1; p < 16; ++p)
            set_entry(rom, SPRITE_ENTRIES + 16 * row + p, hue(row * 47.0, 0.35 + p / 23.0));
}

// The text layer shows the picture turned by 90 degrees and flipped, so each glyph is stored turned:
// character pixel (x, y) is the upright glyph's pixel in row 7 - x, column y.
void build_characters(std::vector<uint8_t>& rom) {
    for (int code = 0; code < 256; ++code) {
        const uint8_t* rows = glyph_rows(char(code));
        auto upright = [rows](int row, int column) {
            return row < 7 && column >= 1 && column <= 5 && (rows[row] >> (5 - column) & 1);
        };
        for (int y = 0; y < 8; ++y) {
            uint32_t nibbles = 0;
            for (int x = 0; x < 8; ++x)
                if (upright(7 - x, y)) nibbles |= 1u << (4 * x);
            put32(rom, ROM_CHARS + 32 * code + 4 * y, nibbles);
        }
    }
}

// A small hash for scattering tiles over the maps.
uint32_t scatter(int map, int row, int col) {
    uint32_t h = uint32_t(map * 7919 + row * 131 + col * 31 + 17);
    h ^= h >> 7;
    h *= 2654435761u;
    return h >> 16;
}

void build_maps(std::vector<uint8_t>& rom) {
    for (int map = 0; map < 4; ++map)
        for (int row = 0; row < 32; ++row)
            for (int col = 0; col < 64; ++col) {
                const uint32_t h = scatter(map, row, col);
                uint16_t attributes = 0;
                uint16_t tile = 0;
                switch (map) {
                    case 0:  // stars over the background gradient
                        attributes = uint16_t(STAR_ROWS | (h & 3) << 14);
                        tile = uint16_t(1 + (h >> 4) % 2);
                        break;
                    case 1:  // scattered clouds
                        attributes = CLOUD_ROW;
                        tile = h % 5 == 0 ? 4 : 0;
                        break;
                    case 2:  // a lattice of rings, blended
                        attributes = RING_ROW | 0x200;
                        tile = (row + col) % 4 == 0 ? 7 : 0;
                        break;
                    default:  // a checkerboard seen through a clip window
                        attributes = CHECKER_ROW;
                        tile = row % 8 < 2 ? 6 : 5;
                        break;
                }
                const size_t entry = ROM_MAPS + size_t(map) * 0x2000 + size_t(row * 64 + col) * 4;
                put16(rom, entry, attributes);
                put16(rom, entry + 2, tile);
            }
}

void build_sine(std::vector<uint8_t>& rom) {
    for (int i = 0; i < 256; ++i)
        put16(rom, ROM_SINE + 2 * i, uint16_t(int16_t(std::lround(64.0 * std::sin(i * 2.0 * M_PI / 256.0)))));
}

std::vector<uint8_t> main_program() {
    std::vector<uint8_t> rom = testsupport::load_test_binary("synthetic_game_main");
    if (rom.empty() || rom.size() > ROM_PALETTE) {
        ADD_FAILURE() << "the game's main program is missing or runs into its data";
        return {};
    }
    rom.resize(ROM_DATA_END);
    build_palette(rom);
    build_characters(rom);
    build_maps(rom);
    build_sine(rom);
    return rom;
}

// Sample words (one signed byte each): looped single cycles for the instruments, decaying noise for
// the drum and the shot. Addresses as sound.s sets its voices.
std::vector<uint8_t> samples() {
    std::vector<uint8_t> s(0x7000);
    auto put = [&s](size_t index, double value) {
        s[index] = uint8_t(int8_t(std::lround(std::clamp(value, -127.0, 127.0))));
    };
    for (int i = 0; i < 256; ++i) {
        put(0x1000 + i, 100.0 * std::sin(i * 2.0 * M_PI / 256.0));
        put(0x1100 + i, i < 128 ? 60.0 : -60.0);
        put(0x1200 + i, -80.0 + i * 160.0 / 255.0);
    }
    uint32_t noise = 0x12345678;
    auto next_noise = [&noise]() {
        noise = noise * 1664525u + 1013904223u;
        return double(int32_t(noise) >> 24) / 128.0;
    };
    for (int i = 0; i < 0x4000; ++i) put(0x2000 + i, 110.0 * next_noise() * std::exp(-i / 2500.0));
    for (int i = 0; i < 0x1000; ++i) put(0x6000 + i, 90.0 * next_noise() * std::exp(-i / 900.0));
    return s;
}

}  // namespace

testsupport::RomsetContent content() {
    testsupport::RomsetContent content;
    content.main_program = main_program();
    content.sound_program = testsupport::load_test_binary("synthetic_game_sound");
    content.samples = samples();
    content.graphics = pack_graphics(playfield_tiles(), sprite_tiles());
    return content;
}

bool write_romset(const std::filesystem::path& folder) {
    const testsupport::RomsetContent game = content();
    if (game.main_program.empty() || game.sound_program.empty()) return false;
    const std::vector<std::vector<uint8_t>> images = testsupport::make_rom_images(game);
    if (images.empty()) return false;
    return testsupport::write_romset_folder(folder, testsupport::romset_members(images));
}

bool in_play_with_score(const uint8_t* ram) {
    const uint8_t* score = ram + RAM_SCORE1;
    return ram[RAM_MODE] != 0 && (score[0] | score[1] | score[2] | score[3]) != 0;
}

}  // namespace synthetic_game
