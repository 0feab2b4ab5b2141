// Which page table the run loop uses, and whether the linked pages belong to the loaded program.
#include <zlib.h>

#include "rom_images.h"
#include "runtime/page_table.h"

namespace {

const rc_page_fn no_pages[RC_PAGE_COUNT] = {};

}  // namespace

const rc_page_fn* rc_active_page_table = rc_page_table;

void rc_use_translated_pages(bool on) { rc_active_page_table = on ? rc_page_table : no_pages; }

bool rc_translated_pages_in_use() { return rc_active_page_table == rc_page_table; }

bool rc_pages_made_from_loaded_program() {
    return uint32_t(crc32_z(crc32_z(0, nullptr, 0), program_rom, PROGRAM_ROM_SIZE)) == rc_pages_program_crc32;
}
