// A page table as the full translated program declares it: its instruction counts and the CRC-32 of
// the program ROM it was made from, but no page functions (every entry empty), for the About rows of
// a build with translated code.
#include "runtime/page_table.h"

const rc_page_fn rc_page_table[RC_PAGE_COUNT] = {};
const int rc_translated_instruction_count = 30064;
const int rc_interpreted_instruction_count = 621;
// Made from a program ROM that no test loads.
const uint32_t rc_pages_program_crc32 = 0x5EC0DE42;
