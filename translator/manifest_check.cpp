// The checks a set of manifests must pass before any ROM is read: addresses where they belong, no
// address with two meanings, no line given twice, and figures that add up.
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

#include "manifest.h"

namespace rcgen {
namespace {

// Formats an address as at least six lowercase hex digits, zero-padded, e.g. 0x1234 gives
// "001234"; the 16-byte buffer holds any 32-bit value.
std::string hex(uint32_t a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", a);
    return buf;
}

// Builds the "file:line: " prefix, so problems read in the same form as the parser's errors.
std::string at(const Where& w) { return w.file + ":" + std::to_string(w.line) + ": "; }

// Collects every problem it finds rather than stopping at the first; each check appends one line
// to problems, in the order the checks run.
struct Checker {
    std::vector<std::string> problems;

    void add(const Where& w, const std::string& message) { problems.push_back(at(w) + message); }

    // Reports an odd address and an address off the page separately, so one line can yield two
    // problems. PAGE_MASK clears the low 13 bits and keeps 24 bits, e.g. 0x4abc & PAGE_MASK =
    // 0x4000, which must equal the section's base.
    void in_page(const PageSection& s, const AddressLine& a, const char* what) {
        if (a.addr & 1) add(a.where, std::string(what) + " " + hex(a.addr) + " is odd");
        if ((a.addr & PAGE_MASK) != s.base)
            add(a.where, std::string(what) + " " + hex(a.addr) + " lies outside page " + hex(s.base));
    }

    // Keys only on the address, so two lines at one address are duplicates even if their other
    // fields differ; the first line is kept and each later repeat is reported with that first
    // line's number.
    template <class Line> void no_duplicates(const std::vector<Line>& lines, const char* what) {
        std::map<uint32_t, const Line*> seen;
        for (const Line& l : lines) {
            auto [it, fresh] = seen.emplace(l.addr, &l);
            if (!fresh)
                add(l.where, std::string(what) + " " + hex(l.addr) + " already given at line " +
                                 std::to_string(it->second->where.line));
        }
    }

    // Runs all per-page checks in a fixed order: where each line lies, repeated lines, conflicting
    // meanings, the page figures, spans, the complete list, then the named entries and hand-off
    // overlaps.
    void page(const RangeManifest& m, const PageSection& s) {
        // Only the base is tested against the inclusive lo..hi, not the rest of the page.
        if (s.base < m.lo || s.base > m.hi)
            add(s.where, "page " + hex(s.base) + " lies outside the range " + hex(m.lo) + "-" + hex(m.hi));
        for (const EntryLine& e : s.entries) in_page(s, {e.addr, e.where}, "entry");
        for (const AddressLine& a : s.at_once) in_page(s, a, "at-once");
        for (const AddressLine& a : s.excludes) in_page(s, a, "exclude");
        for (const AddressLine& a : s.noentries) in_page(s, a, "noentry");
        for (const AddressLine& a : s.textsites) in_page(s, a, "textsite");
        for (const JumpTable& t : s.jumptables) {
            in_page(s, {t.addr, t.where}, "jump table");
            // Long-address tables take 4 bytes per item, word-offset and word-address tables 2.
            // Example: a long table at 0x1ffff0 with 8 items ends at 0x200010, past 0x200000; one
            // ending exactly at 0x200000 passes.
            const uint32_t item = t.form == TableForm::LongAddress ? 4 : 2;
            if (t.addr + t.count * item > 0x200000)
                add(t.where, "jump table " + hex(t.addr) + " runs past the end of the program ROM");
        }
        // Each hand-off also gets its class rules checked here, before the duplicate checks below.
        for (const PlannedHandoff& h : s.handoffs) handoff(s, h);
        no_duplicates(s.entries, "entry");
        no_duplicates(s.at_once, "at-once");
        no_duplicates(s.excludes, "exclude");
        no_duplicates(s.noentries, "noentry");
        no_duplicates(s.textsites, "textsite");
        no_duplicates(s.jumptables, "jump table");
        no_duplicates(s.handoffs, "hand-off");

        // Entries and at-once lines together form the set an exclude or noentry line must not
        // name; expected entry-at lines are tested against those separately in named_entries.
        std::set<uint32_t> named;
        for (const EntryLine& e : s.entries) named.insert(e.addr);
        for (const AddressLine& a : s.at_once) named.insert(a.addr);
        for (const AddressLine& a : s.excludes)
            if (named.count(a.addr)) add(a.where, hex(a.addr) + " is listed as an entry and excluded");
        for (const AddressLine& a : s.noentries)
            if (named.count(a.addr)) add(a.where, hex(a.addr) + " is listed as an entry and as no entry");

        const Expected& e = s.expected;
        // First and last entry figures must themselves lie in this page.
        if (e.first_entry && (*e.first_entry & PAGE_MASK) != s.base)
            add(s.where, "expected first entry lies outside the page");
        if (e.last_entry && (*e.last_entry & PAGE_MASK) != s.base)
            add(s.where, "expected last entry lies outside the page");
        if (e.first_entry && e.last_entry && *e.first_entry > *e.last_entry)
            add(s.where, "expected first entry lies after the last");
        // The reason and kind splits of the page must each add up to its entry figure.
        splits_add_up(s.where, "page " + hex(s.base), e);
        if (e.at_once && e.entries && *e.at_once > *e.entries)
            add(s.where, "page " + hex(s.base) + ": more at-once entries than entries");
        // Only more at-once lines than the figure is a problem; fewer passes.
        if (e.at_once && int(s.at_once.size()) > *e.at_once)
            add(s.where, "page " + hex(s.base) + ": " + std::to_string(s.at_once.size()) +
                             " at-once lines, but " + std::to_string(*e.at_once) + " expected");
        // Hand-offs with an open form are counted in neither tally.
        int tails = 0, conts = 0;
        for (const PlannedHandoff& h : s.handoffs)
            if (h.form) (*h.form == HandoffForm::Tail ? tails : conts)++;
        if (e.tail && tails > *e.tail)
            add(s.where, "page " + hex(s.base) + ": " + std::to_string(tails) +
                             " tail hand-offs listed, but " + std::to_string(*e.tail) + " expected");
        if (e.cont && conts > *e.cont)
            add(s.where, "page " + hex(s.base) + ": " + std::to_string(conts) +
                             " continue hand-offs listed, but " + std::to_string(*e.cont) + " expected");
        // Checked only when the figure names an address; "none" skips it. The exit must fall in
        // the next page: for base 0x4000, 0x6000 passes and 0x5ffe fails.
        if (e.fallthrough && *e.fallthrough && (**e.fallthrough & PAGE_MASK) != s.base + PAGE_SIZE)
            add(s.where, "page " + hex(s.base) + ": a fall-through leads into the next page, not to " +
                             hex(**e.fallthrough));
        spans(s);
        if (e.complete) complete_list(s);
        for (const AddressLine& a : e.entries_at) in_page(s, a, "expected entry");
        no_duplicates(e.entries_at, "expected entry");
        // Runs after the span checks so named entries are measured against spans already checked
        // for placement.
        named_entries(s);
        overlapping_handoffs(s);
    }

    // Every address the page names as an entry agrees with the page's figures and lines: it lies
    // between the first and the last entry and in no span of no entries, an expected entry is not
    // excluded, and no span names more entries than its count.
    void named_entries(const PageSection& s) {
        // Checks named entries from all three lists against the page figures.
        const Expected& e = s.expected;
        // Pairs each address with the label its list uses in messages; an address in several lists
        // appears once per list and is reported once per line.
        std::vector<std::pair<AddressLine, const char*>> named;
        for (const EntryLine& a : s.entries) named.push_back({{a.addr, a.where}, "entry"});
        for (const AddressLine& a : s.at_once) named.push_back({a, "at-once"});
        for (const AddressLine& a : e.entries_at) named.push_back({a, "expected entry"});
        // distinct removes repeats across lists, so span counts below count each address once.
        std::set<uint32_t> unwanted, distinct;
        for (const AddressLine& a : s.excludes) unwanted.insert(a.addr);
        for (const AddressLine& a : s.noentries) unwanted.insert(a.addr);
        for (const auto& [a, what] : named) {
            const std::string name = std::string(what) + " " + hex(a.addr);
            if (e.first_entry && a.addr < *e.first_entry)
                add(a.where, name + " lies before the first entry " + hex(*e.first_entry));
            if (e.last_entry && a.addr > *e.last_entry)
                add(a.where, name + " lies after the last entry " + hex(*e.last_entry));
            // Only spans with a count of 0 forbid named entries inside them.
            for (const Span& span : e.spans)
                if (span.entries == 0 && a.addr >= span.first && a.addr <= span.last)
                    add(a.where,
                        name + " lies in the span of no entries at line " + std::to_string(span.where.line));
            distinct.insert(a.addr);
        }
        // Entries and at-once lines were already checked against excludes and noentries in page;
        // this covers entry-at lines.
        for (const AddressLine& a : e.entries_at)
            if (unwanted.count(a.addr))
                add(a.where, "expected entry " + hex(a.addr) + " is excluded or listed as no entry");
        // Counts distinct named addresses inside each span; naming fewer than its count passes,
        // since the count may include entries not named. Example: a span of 2 holding three named
        // addresses is reported.
        for (const Span& span : e.spans) {
            const auto n = std::count_if(distinct.begin(), distinct.end(),
                                         [&](uint32_t a) { return a >= span.first && a <= span.last; });
            if (span.entries > 0 && n > span.entries)
                add(span.where, "span " + hex(span.first) + "-" + hex(span.last) + " names " +
                                    std::to_string(n) + " entries, more than its " +
                                    std::to_string(span.entries));
        }
    }

    // A hand-off never starts inside the instruction of another.
    void overlapping_handoffs(const PageSection& s) {
        // Hand-offs of length 0 have no known extent and take no part.
        std::vector<const PlannedHandoff*> known;
        for (const PlannedHandoff& h : s.handoffs)
            if (h.length) known.push_back(&h);
        // Sorted by address, each hand-off is compared with the one before it: 0x4000 of length 6
        // ends at 0x4006, so one at 0x4004 is reported at its own line.
        std::sort(known.begin(), known.end(), [](auto* a, auto* b) { return a->addr < b->addr; });
        for (size_t i = 1; i < known.size(); i++)
            if (known[i - 1]->addr + known[i - 1]->length > known[i]->addr)
                add(known[i]->where, "hand-off " + hex(known[i]->addr) + " lies inside the instruction at " +
                                         hex(known[i - 1]->addr) + " (line " +
                                         std::to_string(known[i - 1]->where.line) + ")");
    }

    // The entries split by reason and by kind, where the description gives either, add up to its entries.
    void splits_add_up(const Where& where, const std::string& what, const Expected& e) {
        // Without an entry figure there is nothing to add up to.
        if (!e.entries) return;
        const auto adds_up = [&](const char* split, int sum) {
            if (sum != *e.entries)
                add(where, what + ": the " + split + " add up to " + std::to_string(sum) + ", not to the " +
                               std::to_string(*e.entries) + " entries");
        };
        // Joint figures such as "vector+text 16" count once, so the sum is over the figures as
        // given.
        if (!e.reasons.empty()) {
            int sum = 0;
            for (const ReasonFigure& f : e.reasons) sum += f.count;
            adds_up("reasons", sum);
        }
        // expected_kinds is empty when no kind is given; otherwise omitted kinds count 0 and all
        // seven are summed.
        if (const std::optional<KindCounts> kinds = expected_kinds(e))
            adds_up("entry kinds", std::accumulate(kinds->begin(), kinds->end(), 0));
    }

    // A page whose entry list is given in full names exactly its expected entries, from first to last.
    void complete_list(const PageSection& s) {
        const Expected& e = s.expected;
        const std::string what = "page " + hex(s.base) + ": the complete entry list ";
        // A complete list has no count to match without an entry figure, so the check stops here.
        if (!e.entries) {
            add(s.where, what + "needs 'expect entries'");
            return;
        }
        // The set merges an address listed in several lists into one, so the count is of distinct
        // entries.
        std::set<uint32_t> named;
        for (const EntryLine& a : s.entries) named.insert(a.addr);
        for (const AddressLine& a : s.at_once) named.insert(a.addr);
        for (const AddressLine& a : e.entries_at) named.insert(a.addr);
        if (int(named.size()) != *e.entries)
            add(s.where, what + "names " + std::to_string(named.size()) + " entries, not the " +
                             std::to_string(*e.entries) + " expected");
        // Stops here on an empty set, since its begin and rbegin would not name an address.
        if (named.empty()) return;
        // The set is ordered, so begin is the lowest named address and rbegin the highest.
        if (e.first_entry && *named.begin() != *e.first_entry)
            add(s.where, what + "starts at " + hex(*named.begin()) + ", not at the first entry " +
                             hex(*e.first_entry));
        if (e.last_entry && *named.rbegin() != *e.last_entry)
            add(s.where,
                what + "ends at " + hex(*named.rbegin()) + ", not at the last entry " + hex(*e.last_entry));
    }

    // The form and length a hand-off class allows.
    void handoff(const PageSection& s, const PlannedHandoff& h) {
        in_page(s, {h.addr, h.where}, "hand-off");
        const std::string what = "hand-off " + hex(h.addr) + ": ";
        // General limits for any class: 2 to 22 bytes in whole words; 0 means the length is left
        // to the ROM and is not checked.
        if (h.length != 0 && (h.length < 2 || h.length > 22 || (h.length & 1)))
            add(h.where, what + "an instruction is 2 to 22 bytes long, in whole words");
        // One allowed form and length range per hand-off class.
        struct Rule {
            int form;  // -1 either, else the HandoffForm
            unsigned min, max;
        };
        constexpr int EITHER = -1, TAIL = int(HandoffForm::Tail), CONT = int(HandoffForm::Continue);
        // Indexed by HandoffClass in declaration order: None, SrWrite, SrRead, Rte, Stop, Trap,
        // BlockEnd, XReader, Divide, MemoryIndirect, NotCode. So Rte must be tail and 2 bytes,
        // Stop tail and 4 bytes, MemoryIndirect either form at 4 to 22.
        static const Rule rules[] = {{EITHER, 2, 22}, {TAIL, 2, 6},    {CONT, 2, 6},   {TAIL, 2, 2},
                                     {TAIL, 4, 4},    {TAIL, 2, 2},    {TAIL, 2, 10},  {CONT, 2, 10},
                                     {CONT, 2, 10},   {EITHER, 4, 22}, {EITHER, 2, 22}};
        // The assert checks only the number of rows; their order must still follow the enum.
        static_assert(sizeof(rules) / sizeof(rules[0]) == size_t(HandoffClass::Count));
        const Rule& r = rules[size_t(h.cls)];
        // An open form is allowed only for NotCode; other classes always need one.
        if (!h.form && h.cls != HandoffClass::NotCode)
            add(h.where, what + "only a not-code hand-off may leave its form open");
        // Example: an Rte hand-off listed as continue is told its class is in the tail form.
        if (h.form && r.form != EITHER && int(*h.form) != r.form)
            add(h.where, what + "a " + handoff_class_name(h.cls) + " hand-off is in the " +
                             (r.form == TAIL ? "tail" : "continue") + " form");
        // When min equals max a single length is printed, e.g. "is 4 bytes long" for Stop.
        if (h.length != 0 && (h.length < r.min || h.length > r.max))
            add(h.where, what + "a " + handoff_class_name(h.cls) + " instruction is " +
                             std::to_string(r.min) + (r.min == r.max ? "" : " to " + std::to_string(r.max)) +
                             " bytes long");
    }

    // Spans lie in the page, nest where they overlap, and hold no more entries than what holds them.
    void spans(const PageSection& s) {
        // Spans must lie in the page, overlapping spans must nest, and each span holds no more
        // entries than the span or page holding it.
        const std::vector<Span>& list = s.expected.spans;
        for (const Span& a : list) {
            // Both ends must lie in this page.
            if ((a.first & PAGE_MASK) != s.base || (a.last & PAGE_MASK) != s.base)
                add(a.where,
                    "span " + hex(a.first) + "-" + hex(a.last) + " lies outside page " + hex(s.base));
        }
        // Inclusive containment; two identical spans are each inside the other.
        auto inside = [](const Span& a, const Span& b) { return a.first >= b.first && a.last <= b.last; };
        for (size_t i = 0; i < list.size(); i++)
            for (size_t j = i + 1; j < list.size(); j++) {
                const Span &a = list[i], &b = list[j];
                // Overlap with inclusive ends; a nested or identical pair overlaps but passes the
                // test below.
                const bool overlap = a.first <= b.last && b.first <= a.last;
                if (overlap && !inside(a, b) && !inside(b, a))
                    add(b.where, "span " + hex(b.first) + "-" + hex(b.last) + " overlaps the span at line " +
                                     std::to_string(a.where.line) + " without nesting");
            }
        // The smallest span holding each span is its parent; the page holds the others.
        std::map<const Span*, int> held;
        int top = 0;
        for (const Span& a : list) {
            const Span* parent = nullptr;
            for (const Span& b : list)
                if (&b != &a && inside(a, b) && !(inside(b, a) && &b > &a) && (!parent || inside(b, *parent)))
                    parent = &b;
            (parent ? held[parent] : top) += a.entries;
        }
        // Children's counts added together must not exceed their parent's count.
        for (auto& [span, sum] : held)
            if (sum > span->entries)
                add(span->where, "the spans inside " + hex(span->first) + "-" + hex(span->last) + " hold " +
                                     std::to_string(sum) + " entries, more than its " +
                                     std::to_string(span->entries));
        // Top-level spans together must not exceed the page's entry figure.
        if (s.expected.entries && top > *s.expected.entries)
            add(s.where, "the spans of page " + hex(s.base) + " hold " + std::to_string(top) +
                             " entries, more than its " + std::to_string(*s.expected.entries));
    }

    // A range figure must be the sum of the page figures when the pages give it.
    template <class Get> void sums(const RangeManifest& m, const char* what, Get get) {
        // get selects the same figure from a range or a page Expected, or nothing.
        const std::optional<int> total = get(m.expected);
        if (!total) return;
        int sum = 0;
        std::vector<std::string> missing;
        for (const PageSection& s : m.pages) {
            const std::optional<int> v = get(s.expected);
            if (v) sum += *v;
            else
                missing.push_back(hex(s.base));
        }
        const Where w{m.file, 1};
        // No page gives it, including a range with no page sections: the figure belongs to the
        // range alone.
        if (missing.size() == m.pages.size()) return;  // a range-only figure
        // When only some pages give it, the missing page bases are listed and the sum is not
        // compared.
        if (!missing.empty()) {
            std::string list;
            for (const std::string& p : missing) list += " " + p;
            add(w, std::string("the range gives ") + what + " but these pages do not:" + list);
        } else if (sum != *total) {
            add(w, std::string(what) + ": the pages add up to " + std::to_string(sum) + ", the range says " +
                       std::to_string(*total));
        }
    }

    // Checks one range manifest: its routine lines, each page section, then the range figures
    // against the pages.
    void range(const RangeManifest& m) {
        for (const AddressLine& a : m.textprinters) routine(m, a, "text printer");
        for (const AddressLine& a : m.noreturns) routine(m, a, "no-return routine");
        no_duplicates(m.textprinters, "text printer");
        no_duplicates(m.noreturns, "no-return routine");
        std::map<uint32_t, const PageSection*> bases;
        for (const PageSection& s : m.pages) {
            auto [it, fresh] = bases.emplace(s.base, &s);
            // A repeated base is reported, but its section is still checked in full.
            if (!fresh)
                add(s.where, "page " + hex(s.base) + " already has a section at line " +
                                 std::to_string(it->second->where.line));
            page(m, s);
        }
        // The range's own splits must add up to its entry figure.
        splits_add_up({m.file, 1}, "range " + hex(m.lo) + "-" + hex(m.hi), m.expected);
        sums(m, "entries", [](const Expected& e) { return e.entries; });
        sums(m, "at-once entries", [](const Expected& e) { return e.at_once; });
        sums(m, "tail hand-offs", [](const Expected& e) { return e.tail; });
        sums(m, "continue hand-offs", [](const Expected& e) { return e.cont; });
        // Each range reason figure is matched only to page figures with exactly the same set of
        // reasons: a page that gives vector and text apart counts as not giving "vector+text".
        for (const ReasonFigure& f : m.expected.reasons) {
            const uint32_t mask = f.reasons;
            std::string name;
            // Joins the reason names in Reason order with "+" for the message.
            for (size_t r = 0; r < size_t(Reason::Count); r++)
                if (mask & (1u << r)) name += (name.empty() ? "" : "+") + std::string(reason_name(Reason(r)));
            const std::string what = "entries for '" + name + "'";
            // what outlives this call of sums, so its c_str stays valid while sums uses it.
            sums(m, what.c_str(), [mask](const Expected& e) {
                for (const ReasonFigure& g : e.reasons)
                    if (g.reasons == mask) return std::optional<int>(g.count);
                return std::optional<int>();
            });
        }
        // Each figure of another name is summed separately by name.
        for (const auto& [name, total] : m.expected.other) other_sum(m, name);
        listed_handoffs(m);
        // The listed page bases and the sections must match in both directions.
        if (m.expected.pages) {
            const std::vector<uint32_t>& listed = *m.expected.pages;
            for (uint32_t b : listed)
                if (!bases.count(b)) add({m.file, 1}, "expected page " + hex(b) + " has no section");
            for (const PageSection& s : m.pages)
                if (std::find(listed.begin(), listed.end(), s.base) == listed.end())
                    add(s.where, "page " + hex(s.base) + " is not among the range's expected pages");
        }
        if (m.expected.null_pages) {
            for (uint32_t index : *m.expected.null_pages) {
                // An index maps to a base by PAGE_SIZE: index 3 gives 0x6000.
                const uint32_t base = index * PAGE_SIZE;
                if (base < m.lo || base > m.hi)
                    add({m.file, 1}, "null page index " + std::to_string(index) + " lies outside the range");
                // bases holds base here because count was just tested, so the lookup adds no
                // entry.
                if (bases.count(base))
                    add(bases[base]->where,
                        "page " + hex(base) + " has a section but is expected to stay null");
            }
        }
    }

    // A range figure of another name is the sum of the page figures, when any page gives it (a figure
    // that only the range gives is checked by the report alone).
    void other_sum(const RangeManifest& m, const std::string& name) {
        // Looks the name up in a figure map, empty when absent.
        const auto get = [&name](const Expected& e) {
            auto it = e.other.find(name);
            return it == e.other.end() ? std::optional<int>() : std::optional<int>(it->second);
        };
        // Checked only when at least one page gives the figure; sums then also reports the pages
        // that do not.
        if (std::any_of(m.pages.begin(), m.pages.end(),
                        [&get](const PageSection& s) { return get(s.expected).has_value(); }))
            sums(m, name.c_str(), get);
    }

    // The whole program's figures against the range manifests given with the program file.
    void program(const RangeManifest& p, std::vector<const RangeManifest*> ranges) {
        // Checks the program file against the range manifests: coverage gaps, table indices,
        // totals and fall-through exits.
        const Where w{p.file, 1};
        // ranges is a copy, so sorting by lo leaves the caller's order alone.
        std::sort(ranges.begin(), ranges.end(),
                  [](const RangeManifest* a, const RangeManifest* b) { return a->lo < b->lo; });
        // next is the lowest address not yet covered. Example: ranges 0-3ffff and 50000-7ffff
        // report the gap 040000-04ffff.
        uint32_t next = 0;
        for (const RangeManifest* r : ranges) {
            if (r->lo > next) add(w, "no range manifest covers " + hex(next) + "-" + hex(r->lo - 1));
            next = std::max(next, r->hi + 1);
        }
        const Expected& e = p.expected;
        if (e.table_indices) {
            std::set<uint32_t> have;
            for (const RangeManifest* r : ranges) {
                // A range without 'expect pages' is reported and adds no page indices.
                if (!r->expected.pages) add({r->file, 1}, "the range gives no 'expect pages'");
                else
                    for (uint32_t base : *r->expected.pages) have.insert(base / PAGE_SIZE);
            }
            // Indices and expected pages must match in both directions.
            const std::set<uint32_t> want(e.table_indices->begin(), e.table_indices->end());
            for (uint32_t i : want)
                if (!have.count(i))
                    add(w, "table index " + std::to_string(i) + " (page " + hex(i * PAGE_SIZE) +
                               ") is set, but no range expects that page");
            for (uint32_t i : have)
                if (!want.count(i))
                    add(w, "a range expects page " + hex(i * PAGE_SIZE) + ", whose table index " +
                               std::to_string(i) + " is not set");
        }
        total(w, "entries", e.entries, ranges, [](const Expected& x) { return x.entries; });
        total(w, "tail hand-offs", e.tail, ranges, [](const Expected& x) { return x.tail; });
        total(w, "continue hand-offs", e.cont, ranges, [](const Expected& x) { return x.cont; });
        if (e.fallthrough_exits) {
            std::set<uint32_t> have;
            // Collects the fall-through addresses that pages give, across all ranges; "none"
            // figures add nothing.
            for (const RangeManifest* r : ranges)
                for (const PageSection& s : r->pages)
                    if (s.expected.fallthrough && *s.expected.fallthrough)
                        have.insert(**s.expected.fallthrough);
            const std::set<uint32_t> want(e.fallthrough_exits->begin(), e.fallthrough_exits->end());
            for (uint32_t a : want)
                if (!have.count(a)) add(w, "no page expects the fall-through exit " + hex(a));
            for (uint32_t a : have)
                if (!want.count(a))
                    add(w, "a page expects the fall-through exit " + hex(a) + ", which the program lacks");
        }
    }

    // When the program gives a figure, every range must give it too; a missing one adds 0 and is
    // reported at that range.
    template <class Get> void total(const Where& w, const char* what, std::optional<int> want,
                                    const std::vector<const RangeManifest*>& ranges, Get get) {
        if (!want) return;
        int sum = 0;
        for (const RangeManifest* r : ranges) {
            const std::optional<int> v = get(r->expected);
            if (v) sum += *v;
            else
                add({r->file, 1}, std::string("the range gives no figure for ") + what);
        }
        if (sum != *want)
            add(w, std::string(what) + ": the ranges add up to " + std::to_string(sum) +
                       ", the program says " + std::to_string(*want));
    }

    // Hand-offs listed in all pages, per form, against the range's figures.
    void listed_handoffs(const RangeManifest& m) {
        // Same per-form tally as in page, over all pages of the range; open-form hand-offs count
        // in neither.
        int tails = 0, conts = 0;
        for (const PageSection& s : m.pages)
            for (const PlannedHandoff& h : s.handoffs)
                if (h.form) (*h.form == HandoffForm::Tail ? tails : conts)++;
        const Where w{m.file, 1};
        // Only more listed than expected is a problem.
        if (m.expected.tail && tails > *m.expected.tail)
            add(w, std::to_string(tails) + " tail hand-offs listed, but the range expects " +
                       std::to_string(*m.expected.tail));
        if (m.expected.cont && conts > *m.expected.cont)
            add(w, std::to_string(conts) + " continue hand-offs listed, but the range expects " +
                       std::to_string(*m.expected.cont));
    }

    // Routines need only lie in the range's inclusive bounds, not in a particular page.
    void routine(const RangeManifest& m, const AddressLine& a, const char* what) {
        if (a.addr & 1) add(a.where, std::string(what) + " " + hex(a.addr) + " is odd");
        if (a.addr < m.lo || a.addr > m.hi)
            add(a.where, std::string(what) + " " + hex(a.addr) + " lies outside the range");
    }
};

}  // namespace

// Range manifests are checked while scanning; the program file is held until every range is
// gathered, since its checks need them all.
std::vector<std::string> check_manifests(const std::vector<RangeManifest>& manifests) {
    Checker c;
    std::vector<const RangeManifest*> ranges;
    const RangeManifest* program = nullptr;
    for (const RangeManifest& m : manifests) {
        if (!m.program) {
            c.range(m);
            ranges.push_back(&m);
        } else if (program) {
            // Only the first program file is checked; each later one is reported.
            c.add({m.file, 1}, "a second program file; the first is " + program->file);
        } else {
            program = &m;
        }
    }
    // Every pair of inclusive ranges is compared, each overlap reported at the later file in input
    // order.
    for (size_t i = 0; i < ranges.size(); i++)
        for (size_t j = i + 1; j < ranges.size(); j++)
            if (ranges[i]->lo <= ranges[j]->hi && ranges[j]->lo <= ranges[i]->hi)
                c.add({ranges[j]->file, 1}, "range " + hex(ranges[j]->lo) + "-" + hex(ranges[j]->hi) +
                                                " overlaps " + ranges[i]->file);
    if (program) c.program(*program, ranges);
    // An empty list means every check passed.
    return c.problems;
}

}  // namespace rcgen
