// No translated pages: every guest instruction runs in the interpreter.
#include "runtime/page_table.h"

const rc_page_fn rc_page_table[RC_PAGE_COUNT] = {};
const int rc_translated_instruction_count = 0;
const int rc_interpreted_instruction_count = 0;
const uint32_t rc_pages_program_crc32 = 0;
