// *** PLACEHOLDER IDENTIFICATION ***
// The file names and CRC-32 values below are stand-ins, not the real ones: no real romset loads until
// they are replaced by the published identification of the MAME set 'brakmor' (Ver 2.3O 1994/01/20),
// row by row in the order of the roles given, and older_release_program_crc32 by the CRC-32 of one
// program ROM of the older set 'brakmoro' that 'brakmor' does not share. The sizes are the real ones.
#include "romset/rom_table.h"

const RomRow rom_table[ROM_ROW_COUNT] = {
    // name                          size              CRC-32        role
    {"placeholder-main0.bin", PROGRAM_ROW_SIZE, 0x00000001},   // main program, byte 0 of 4
    {"placeholder-main1.bin", PROGRAM_ROW_SIZE, 0x00000002},   // main program, byte 1 of 4
    {"placeholder-main2.bin", PROGRAM_ROW_SIZE, 0x00000003},   // main program, byte 2 of 4
    {"placeholder-main3.bin", PROGRAM_ROW_SIZE, 0x00000004},   // main program, byte 3 of 4
    {"placeholder-obj-even.bin", GFX_ROW_SIZE, 0x00000005},    // sprite pixels, even bytes
    {"placeholder-obj-odd.bin", GFX_ROW_SIZE, 0x00000006},     // sprite pixels, odd bytes
    {"placeholder-obj-planes.bin", GFX_ROW_SIZE, 0x00000007},  // sprite bit planes 5 and 6
    {"placeholder-scr-even.bin", GFX_ROW_SIZE, 0x00000008},    // tile pixels, even words
    {"placeholder-scr-odd.bin", GFX_ROW_SIZE, 0x00000009},     // tile pixels, odd words
    {"placeholder-scr-planes.bin", GFX_ROW_SIZE, 0x0000000A},  // tile bit planes 5 and 6
    {"placeholder-snd-even.bin", SOUND_ROW_SIZE, 0x0000000B},  // sound program, even bytes
    {"placeholder-snd-odd.bin", SOUND_ROW_SIZE, 0x0000000C},   // sound program, odd bytes
    {"placeholder-pcm-lo.bin", SAMPLE_ROW_SIZE, 0x0000000D},   // samples, first half
    {"placeholder-pcm-hi.bin", SAMPLE_ROW_SIZE, 0x0000000E},   // samples, second half
};

const uint32_t older_release_program_crc32 = 0x000000FF;  // placeholder
