// The page manifests (pages/FORMAT.md): per guest range, what the generator cannot find in the ROM
// (extra entries, exclusions, jump tables, inline-text printers, calls that never return, planned
// hand-offs, entry policy) and the figures a complete page set must show.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rcgen {

constexpr uint32_t PAGE_SIZE = 0x2000;
constexpr uint32_t PAGE_MASK = ~(PAGE_SIZE - 1) & 0xFFFFFF;

// Why an address is an entry; also the split of the expected entries.
enum class Reason : uint8_t {
    Branch,
    Return,
    TailSuccessor,
    Value,
    Vector,
    Table,
    Continuation,
    Text,
    Reset,
    Computed,  // reached only through computed transfers or interpreted code; no translated instruction names
               // it
    Count
};
const char* reason_name(Reason r);

enum class HandoffForm : uint8_t { Tail, Continue };
// What kind of instruction a planned hand-off is; fixes its possible forms and lengths.
enum class HandoffClass : uint8_t {
    None,
    SrWrite,
    SrRead,
    Rte,
    Stop,
    Trap,
    BlockEnd,
    XReader,
    Divide,
    MemoryIndirect,
    NotCode,
    Count
};
const char* handoff_class_name(HandoffClass c);
enum class TableForm : uint8_t { WordOffset, LongAddress, WordAddress };

struct Where {
    std::string file;
    int line = 0;
};

struct EntryLine {
    uint32_t addr;
    Reason reason;
    Where where;
};

struct AddressLine {
    uint32_t addr;
    Where where;
};

struct JumpTable {
    uint32_t addr;
    uint32_t count;
    TableForm form;
    uint32_t base;  // word-offset tables: targets are base + the sign-extended word
    bool listed;    // only the targets listed as entries become entries
    Where where;
};

struct PlannedHandoff {
    uint32_t addr;
    unsigned length;                  // 0: only the ROM tells
    std::optional<HandoffForm> form;  // empty: only the ROM tells
    HandoffClass cls;
    Where where;
};

// Entries expected for a set of reasons, given jointly ("vector+text 16").
struct ReasonFigure {
    uint32_t reasons;  // bit per Reason
    int count;
};

// Entries expected with an address in first..last.
struct Span {
    uint32_t first, last;
    int entries;
    Where where;
};

// Expected figures of a page or a range; a figure not given is not checked.
struct Expected {
    std::optional<int> entries;
    std::optional<uint32_t> first_entry, last_entry;
    std::vector<ReasonFigure> reasons;
    std::optional<int> at_once;
    std::optional<int> tail, cont;
    std::optional<std::optional<uint32_t>> fallthrough;  // engaged: given; inner empty: none
    std::map<std::string, int> other;                    // in-page-targets, call-sites-out, ...
    std::vector<std::string> other_order;                // their names as the file gives them
    std::vector<Span> spans;
    std::vector<AddressLine> entries_at;                     // addresses the expected set holds
    bool complete = false;                                   // page level: entry, at-once and entry-at lines
                                                             // name every expected entry
    std::optional<std::vector<uint32_t>> pages;              // range level: page bases with a function
    std::optional<std::vector<uint32_t>> null_pages;         // range level: table indices left null
    std::optional<std::vector<uint32_t>> table_indices;      // program: the set page-table indices
    std::optional<std::vector<uint32_t>> fallthrough_exits;  // program: PCs of page-end fall-through
};

// The kinds of entries a description counts, each entry under one of them (pages/FORMAT.md).
constexpr size_t ENTRY_KINDS = 7;
extern const char* const entry_kind_names[ENTRY_KINDS];
using KindCounts = std::array<int, ENTRY_KINDS>;
// The entries a description expects of each kind, when it gives any kind: those it leaves out count 0.
std::optional<KindCounts> expected_kinds(const Expected& e);

struct PageSection {
    uint32_t base = 0;
    Where where;
    std::vector<EntryLine> entries;
    std::vector<AddressLine> at_once, excludes, noentries, textsites;
    std::vector<JumpTable> jumptables;
    std::vector<PlannedHandoff> handoffs;
    Expected expected;
};

struct Policies {
    bool tail_successor_entry = false;  // the instruction after a tail hand-off is an entry
    bool value_roots_all = true;        // every code address used as a value is an entry (minus excludes)
};

// A range manifest, or the program file (first directive 'program'), which holds only the figures
// of the whole page set.
struct RangeManifest {
    std::string file;
    bool program = false;
    uint32_t lo = 0, hi = 0;  // inclusive
    Policies policies;
    std::vector<AddressLine> textprinters, noreturns;  // routines (anywhere in the range file)
    std::vector<PageSection> pages;
    Expected expected;
};

// Parses one manifest file's text. On failure returns false with "file:line: message" in error.
bool parse_manifest(const std::string& file, const std::string& text, RangeManifest& out, std::string& error);
bool read_manifest(const std::string& path, RangeManifest& out, std::string& error);

// Checks that need no ROM (pages/FORMAT.md): every problem found, one line each. With the program
// file among the manifests, the ranges must also add up to the whole program's figures.
std::vector<std::string> check_manifests(const std::vector<RangeManifest>& manifests);

}  // namespace rcgen
