// One page function: the instructions its entries reach, what each does with the condition codes
// that are still read after it, and the C++ source of the function.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis.h"
#include "charges.h"

namespace rcgen {

struct Node {
    Insn insn;
    Charges charges;
    uint8_t live_out = 0;  // condition codes read after it (X N Z V C in bits 4-0)
};

// What the page's exits are, for the report.
struct PageFlow {
    std::set<uint32_t> in_page_targets;     // in-page PCs a slice test returns
    std::set<uint32_t> untested_in_page;    // in-page PCs returned without a test (not entries)
    std::set<uint32_t> other_page_targets;  // PCs returned for other pages
    std::set<uint32_t> called_out;          // of those, callees
    std::set<uint32_t> pushed_returns;      // return addresses that translated calls push
    std::set<uint32_t> return_addresses;    // of every call the function holds, translated or not
    int call_sites_out = 0;                 // translated calls of a callee in another page
    int in_page_call_sites = 0;             // translated calls of a callee in the page
    int computed_call_sites = 0;            // translated calls through registers or tables
    int computed_exits = 0;
    std::set<uint32_t> fallthrough;  // PCs returned without RC_SAFE_POINT at the page end
    int loop_nests = 0;              // cycles of the function's control flow
    int untested_loops = 0;          // cycles without a slice test (there must be none)
};

struct Page {
    uint32_t base = 0;
    std::vector<uint32_t> entries;  // ascending
    std::map<uint32_t, Node> nodes;
    PageFlow flow;
    int translated = 0, tail = 0, cont = 0;
};

Page build_page(const Program& program, uint32_t base);
std::string emit_page(const Page& page, const Program& program);

}  // namespace rcgen
