#include "eeprom/eeprom_file.h"

#include <cstdint>
#include <cstdio>

#include "eeprom/eeprom.h"
#include "host/open_file_utf8.h"

static_assert(EEPROM_FILE_SIZE == 2 * EEPROM_WORD_COUNT);

void eeprom_load(const char* path) {
    FILE* file = open_regular_file_utf8(path, "rb");
    if (!file) return;
    uint8_t bytes[EEPROM_FILE_SIZE];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (got != sizeof bytes) return;
    for (int i = 0; i < EEPROM_WORD_COUNT; ++i)
        eeprom_words[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
}

void eeprom_save(const char* path) {
    uint8_t bytes[EEPROM_FILE_SIZE];
    for (int i = 0; i < EEPROM_WORD_COUNT; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(eeprom_words[i] >> 8);
        bytes[2 * i + 1] = static_cast<uint8_t>(eeprom_words[i]);
    }
    FILE* file = open_regular_file_utf8(path, "wb");
    if (!file) return;
    std::fwrite(bytes, 1, sizeof bytes, file);
    std::fclose(file);
}
