// Writes the synthetic game's program ROM as the board holds it once the game's romset is loaded
// (2 MB from guest 0, the bytes that force the images' CRC-32s included): the image its translated
// pages are made from, so that the loader finds them made from the program it loads.
//   synthetic_game_rom <output file>
#include <cstdio>
#include <fstream>

#include "rom_images.h"
#include "romset/romset.h"
#include "scratch_dir.h"
#include "synthetic_game.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const testsupport::ScratchDir folder;
    if (!synthetic_game::write_romset(folder.path())) return 1;
    if (!load_romset(folder.path().string().c_str())) {
        std::fprintf(stderr, "synthetic_game_rom: %s\n", romset_error);
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(program_rom), sizeof program_rom);
    if (!out) {
        std::fprintf(stderr, "synthetic_game_rom: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
