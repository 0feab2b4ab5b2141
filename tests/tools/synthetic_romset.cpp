// Writes the synthetic game (a small game made for the tests, with no data of the real one) as a
// 'brakmor' romset, so that the player can be tried without the real romset:
//   synthetic_romset <folder>          the 14 images in a folder
//   synthetic_romset <name>.zip        the same images in a zip archive
// Not part of the player.
#include <cstdio>
#include <string>
#include <vector>

#include "romset_writer.h"
#include "synthetic_game.h"

namespace {

bool ends_with_zip(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".zip";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder | file.zip>\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];
    // The game's programs are read from the build tree; without them the set would be blank.
    const testsupport::RomsetContent game = synthetic_game::content();
    if (game.main_program.empty() || game.sound_program.empty()) {
        std::fprintf(stderr, "the synthetic game's programs are missing from the build tree\n");
        return 1;
    }
    const std::vector<testsupport::RomMember> members =
        testsupport::romset_members(testsupport::make_rom_images(game));
    const bool ok =
        !members.empty() && (ends_with_zip(target) ? testsupport::write_romset_zip(target, members)
                                                   : testsupport::write_romset_folder(target, members));
    if (!ok) {
        std::fprintf(stderr, "could not write the synthetic romset to %s\n", target.c_str());
        return 1;
    }
    std::printf("%s\n", target.c_str());
    return 0;
}
