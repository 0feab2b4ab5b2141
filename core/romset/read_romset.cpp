// Reading and checking the romset's images from an archive or a folder, apart from building the
// board's memories, so that a build tool can read the program without the board.
#include <cstring>

#include "romset/romset.h"
#include "romset/romset_sources.h"

// Only these three spellings name an archive; any other path is a folder.
static bool names_zip_archive(const char* path) {
    const size_t length = std::strlen(path);
    if (length < 5) return false;
    const char* suffix = path + length - 4;
    return std::strcmp(suffix, ".zip") == 0 || std::strcmp(suffix, ".ZIP") == 0 ||
           std::strcmp(suffix, ".Zip") == 0;
}

bool read_romset_images(const char* path, RomImages& images) {
    romset_error[0] = '\0';
    if (names_zip_archive(path) ? read_rows_from_zip(path, images) : read_rows_from_folder(path, images))
        return true;
    set_romset_error("Not a valid 'brakmor' romset.");
    return false;
}
