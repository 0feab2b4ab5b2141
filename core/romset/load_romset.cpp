#include "eeprom/eeprom.h"
#include "romset/romset.h"
#include "rom_images.h"
#include "romset/romset_sources.h"
#include "runtime/page_table.h"
#include "runtime/runtime_init.h"
#include "sound/sound_board.h"

uint32_t romset_fingerprint;

uint32_t romset_fingerprint_of(const RomRow* rows, size_t count) {
    uint32_t hash = 0;
    for (size_t i = 0; i < count; ++i) hash = (hash ^ rows[i].crc32) * 16777619u;
    return hash;
}

int load_romset(const char* path) {
    // Every image is read and checked before any board memory changes, so a failed load leaves the
    // running game as it was.
    RomImages images;
    if (!read_romset_images(path, images)) return 0;
    romset_fingerprint = romset_fingerprint_of(rom_table, ROM_ROW_COUNT);
    build_board_images(images);
    eeprom_fill();
    sound_init(sound_rom, SOUND_ROM_SIZE, sample_rom, SAMPLE_ROM_SIZE);
    runtime_init();
    rc_use_translated_pages(rc_pages_made_from_loaded_program());
    return 1;
}
