// Reading the romset from a folder holding the 14 files under their table names.
#include "host/open_file_utf8.h"
#include "romset/romset_sources.h"

bool read_rows_from_folder(const char* folder, RomImages& images) {
    for (size_t row = 0; row < ROM_ROW_COUNT; ++row) {
        const RomRow& rom = rom_table[row];
        // Anything but a regular file (a folder, a pipe, a device) counts as missing.
        FILE* file = open_regular_file_utf8((std::string(folder) + "/" + rom.name).c_str(), "rb");
        if (!file) {
            set_romset_error("Missing file %s in the folder.", rom.name);
            return false;
        }
        // A longer file is accepted when its first bytes are the image; the rest is never read.
        std::vector<uint8_t> image(rom.size);
        const size_t got = std::fread(image.data(), 1, image.size(), file);
        std::fclose(file);
        if (got != rom.size) {
            set_romset_error("%s has the wrong size.", rom.name);
            return false;
        }
        if (image_crc32(image) != rom.crc32) {
            set_romset_error("%s has a bad checksum.", rom.name);
            return false;
        }
        images[row] = std::move(image);
    }
    return true;
}
