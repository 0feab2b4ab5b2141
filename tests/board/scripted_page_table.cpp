#include "scripted_page.h"

#include "runtime/rc_runtime.h"
#include "sound/sound_scheduler.h"

std::vector<PageCall> page_calls;

namespace {

uint32_t scripted_page(uint32_t pc) {
    page_calls.push_back({pc, rc_cycles, rc_slice_end, sound_now});
    rc_cycles += SCRIPTED_STEP;
    return pc | RC_SAFE_POINT;
}

}  // namespace

// Entry 16 is guest 0x020000.
const rc_page_fn rc_page_table[RC_PAGE_COUNT] = {nullptr, nullptr, nullptr, nullptr, nullptr,      nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr,      nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, scripted_page};
const int rc_translated_instruction_count = 1;
const int rc_interpreted_instruction_count = 0;
const uint32_t rc_pages_program_crc32 = 0;
