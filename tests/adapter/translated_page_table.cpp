// A page table as the full translated program declares it: its instruction counts, but no page
// functions (every entry empty), for the About rows of a build with translated code.
#include "runtime/page_table.h"

rc_page_fn rc_page_table[RC_PAGE_COUNT];
const int rc_translated_instruction_count = 30064;
const int rc_interpreted_instruction_count = 621;
