#include "eeprom/eeprom.h"
#include "romset/romset.h"
#include "rom_images.h"
#include "romset/romset_sources.h"
#include "runtime/runtime_init.h"
#include "sound/sound_board.h"

#include <cstring>

uint32_t romset_fingerprint;

uint32_t romset_fingerprint_of(const RomRow* rows, size_t count) {
    uint32_t hash = 0;
    for (size_t i = 0; i < count; ++i) hash = (hash ^ rows[i].crc32) * 16777619u;
    return hash;
}

// Only these three spellings name an archive; any other path is a folder.
static bool names_zip_archive(const char* path) {
    const size_t length = std::strlen(path);
    if (length < 5) return false;
    const char* suffix = path + length - 4;
    return std::strcmp(suffix, ".zip") == 0 || std::strcmp(suffix, ".ZIP") == 0 ||
           std::strcmp(suffix, ".Zip") == 0;
}

int load_romset(const char* path) {
    romset_error[0] = '\0';
    // Every image is read and checked before any board memory changes, so a failed load leaves the
    // running game as it was.
    RomImages images;
    const bool read =
        names_zip_archive(path) ? read_rows_from_zip(path, images) : read_rows_from_folder(path, images);
    if (!read) {
        set_romset_error("Not a valid 'brakmor' romset.");
        return 0;
    }
    romset_fingerprint = romset_fingerprint_of(rom_table, ROM_ROW_COUNT);
    build_board_images(images);
    eeprom_fill();
    sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
    runtime_init();
    return 1;
}
