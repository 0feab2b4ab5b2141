// The translated program's page functions, one per 8 KB page of guest code, reached through
// rc_page_table. The table is defined apart from the runtime (the empty one in page_table_empty.cpp,
// or the generated pages) so that a program links exactly one of them.
#pragma once

#include <cstdint>

// A page function runs translated code from `pc` and returns the next guest PC in bits 0-23, with
// RC_SAFE_POINT in bit 31 where the run loop must look at the clock.
using rc_page_fn = uint32_t (*)(uint32_t pc);

constexpr uint32_t RC_SAFE_POINT = 0x80000000u;
constexpr uint32_t RC_PC_MASK = 0x00FFFFFFu;
constexpr int RC_PAGE_SHIFT = 13;
constexpr int RC_PAGE_COUNT = 2048;

// Index (pc & RC_PC_MASK) >> RC_PAGE_SHIFT; null where a page has no translation.
extern const rc_page_fn rc_page_table[RC_PAGE_COUNT];

// Guest instructions with a translation, and those the translation hands to the interpreter.
extern const int rc_translated_instruction_count;
extern const int rc_interpreted_instruction_count;
// CRC-32 of the 2 MB program ROM image the pages were made from (0 in a table without pages).
extern const uint32_t rc_pages_program_crc32;

// The table the run loop dispatches through: the linked one, or none at all, so that one program
// runs the same guest code translated and interpreted. Switched between frames, never inside one.
void rc_use_translated_pages(bool on);
bool rc_translated_pages_in_use();
extern const rc_page_fn* rc_active_page_table;

// Pages are only correct for the program they were made from: the romset loader turns them off
// when the program ROM now loaded is another one.
bool rc_pages_made_from_loaded_program();
