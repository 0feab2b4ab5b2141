// Finding the entry points: the program's control flow followed from the manifests' roots across
// the whole ROM, with the entry rule applied in the pages that get a function, the manifests'
// extra entries, exclusions, jump tables, inline texts and planned hand-offs.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "instruction.h"
#include "manifest.h"

namespace rcgen {

// Everything the analysis decides for the program; the pages are built from it.
struct Program {
    const ProgramImage* image = nullptr;
    std::set<uint32_t> pages;              // bases of the pages that get a function
    std::map<uint32_t, uint32_t> entries;  // entry -> reasons (bit per Reason), in those pages
    std::map<uint32_t, Handling> forced;   // planned hand-offs: the form each takes
    std::map<uint32_t, Insn> code;         // every instruction the analysis reached as code
    std::set<uint32_t> not_code;           // entries whose bytes are text or data
    std::set<uint32_t> listed_only;        // entries that only an at-once line or a complete list makes
    std::map<uint32_t, std::vector<uint32_t>> stored_values;  // constant -> sites that push or store it
    std::set<uint32_t> excluded;     // code addresses used as values that are no entries
    std::set<uint32_t> code_values;  // constants the analysis took for code addresses

    bool translated_page(uint32_t a) const { return pages.count(a & PAGE_MASK) != 0; }
    bool is_entry(uint32_t a) const { return entries.count(a) != 0; }
    // The instruction at a, with a planned hand-off applied.
    Insn insn_at(uint32_t a) const;
};

Program analyse(const ProgramImage& image, const std::vector<RangeManifest>& ranges);

// The first reason of a set, in the order the figures count them.
Reason first_reason(uint32_t reasons);

}  // namespace rcgen
