/*
 * Routes every set page-table entry through check_page_call so whole frames run translated while
 * each call is also verified.
 */
#include "checked_pages.h"

#include "page_call_check.h"
#include "runtime/page_table.h"

namespace xlat {

namespace {

CheckedCalls* checked = nullptr;
rc_page_fn checking_table[RC_PAGE_COUNT];

// The real page comes from rc_page_table, not the active table, so the check never recurses into
// checked_call. Only the first failure is kept, though counting continues.
uint32_t checked_call(uint32_t pc) {
    const PageCall call = check_page_call(rc_page_table[pc >> RC_PAGE_SHIFT], pc);
    ++checked->calls;
    checked->instructions += call.instructions;
    if (checked->failure.empty()) checked->failure = call.failure;
    return call.result;
}

}  // namespace

void check_page_calls(CheckedCalls* record) {
    checked = record;
    if (!record) return;
    // Empty entries stay null so dispatch still falls back wherever no page exists.
    for (int i = 0; i < RC_PAGE_COUNT; ++i) checking_table[i] = rc_page_table[i] ? checked_call : nullptr;
    rc_active_page_table = checking_table;
}

}  // namespace xlat
