// Lines of the report: "  <figure>: <found>" with ", expected <n>" where a manifest gives it and
// "  <- differs" where the two differ; invariants that fail start with "invariant:". The last line
// counts both.
#include "report.h"

#include <cstdio>
#include <sstream>

#include "units.h"

namespace rcgen {
namespace {

std::string hex(uint32_t a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", a);
    return buf;
}

std::string list(const std::set<uint32_t>& s, size_t most = 12) {
    std::string out;
    size_t n = 0;
    for (uint32_t a : s) {
        if (n++ == most) return out + " ... (" + std::to_string(s.size()) + " in all)";
        out += " " + hex(a);
    }
    return out;
}

struct Writer {
    std::ostringstream out;
    int differ = 0, failed = 0;

    void figure(const std::string& name, const std::string& found,
                const std::optional<std::string>& expected) {
        out << "  " << name << ": " << found;
        if (expected) {
            out << ", expected " << *expected;
            if (*expected != found) {
                out << "  <- differs";
                differ++;
            }
        }
        out << "\n";
    }
    void figure(const std::string& name, int found, std::optional<int> expected) {
        figure(name, std::to_string(found),
               expected ? std::optional<std::string>(std::to_string(*expected)) : std::nullopt);
    }
    void invariant(const std::string& what) {
        out << "  invariant: " << what << "\n";
        failed++;
    }
    void note(const std::string& what) { out << "  " << what << "\n"; }
};

const PageSection* section_of(const std::vector<RangeManifest>& ranges, uint32_t base) {
    for (const RangeManifest& m : ranges)
        for (const PageSection& s : m.pages)
            if (s.base == base) return &s;
    return nullptr;
}

std::string reason_set_name(uint32_t mask) {
    std::string name;
    for (unsigned r = 0; r < unsigned(Reason::Count); r++)
        if (mask & (1u << r)) name += (name.empty() ? "" : "+") + std::string(reason_name(Reason(r)));
    return name;
}

// Figures a page shows, by the names manifests use in `expect <name> <n>`.
std::map<std::string, int> named_figures(const Page& page) {
    const PageFlow& f = page.flow;
    int handed_over_first = 0;
    for (uint32_t a : page.entries)
        handed_over_first += page.nodes.at(a).insn.handling != Handling::Translate;
    std::set<uint32_t> jumped;
    for (uint32_t t : f.other_page_targets)
        if (!f.called_out.count(t)) jumped.insert(t);
    return {{"in-page-targets", int(f.in_page_targets.size())},
            {"other-page-targets", int(f.other_page_targets.size())},
            {"called-out", int(f.called_out.size())},
            {"jumped-out", int(jumped.size())},
            {"call-sites-out", f.call_sites_out},
            {"computed-exits", f.computed_exits},
            {"loop-nests", f.loop_nests},
            {"translated-instructions", page.translated},
            {"handed-over-first", handed_over_first},
            {"interpreted-instructions", page.tail + page.cont}};
}

struct Totals {
    int entries = 0, translated = 0, tail = 0, cont = 0;
    std::map<uint32_t, int> by_reason;  // first reason bit -> entries
};

void page_report(Writer& w, const Program& program, const Page& page, const PageSection* s, Totals& totals) {
    w.out << "page " << hex(page.base) << " (" << page_function_name(page.base) << ", table index "
          << (page.base >> 13) << ")\n";
    const Expected none;
    const Expected& e = s ? s->expected : none;
    const std::vector<uint32_t>& entries = page.entries;
    w.figure("entries", int(entries.size()), e.entries);
    if (!entries.empty() || e.first_entry)
        w.figure("first entry", entries.empty() ? "none" : hex(entries.front()),
                 e.first_entry ? std::optional<std::string>(hex(*e.first_entry)) : std::nullopt);
    if (!entries.empty() || e.last_entry)
        w.figure("last entry", entries.empty() ? "none" : hex(entries.back()),
                 e.last_entry ? std::optional<std::string>(hex(*e.last_entry)) : std::nullopt);

    std::map<uint32_t, int> by_reason;
    for (uint32_t a : entries) by_reason[1u << unsigned(first_reason(program.entries.at(a)))]++;
    for (auto& [bit, n] : by_reason) totals.by_reason[bit] += n;
    std::string split;
    for (auto& [bit, n] : by_reason) split += " " + reason_set_name(bit) + " " + std::to_string(n);
    w.note("entries by first reason:" + (split.empty() ? std::string(" none") : split));
    for (const ReasonFigure& f : e.reasons) {
        int n = 0;
        for (auto& [bit, count] : by_reason)
            if (f.reasons & bit) n += count;
        w.figure("entries for " + reason_set_name(f.reasons), n, f.count);
    }

    int at_once_tail = 0, at_once_cont = 0;
    for (uint32_t a : entries) {
        const Handling h = page.nodes.at(a).insn.handling;
        if (h == Handling::Tail) at_once_tail++;
        if (h == Handling::Continue) at_once_cont++;
    }
    const int at_once = at_once_tail + at_once_cont;
    // Some ranges count only the entries handed over in the tail form.
    const bool tail_only = e.at_once && *e.at_once == at_once_tail && at_once_tail != at_once;
    w.figure("at-once entries" + std::string(tail_only ? " in the tail form" : ""),
             tail_only ? at_once_tail : at_once, e.at_once);
    w.note("  (" + std::to_string(at_once_tail) + " in the tail form, " + std::to_string(at_once_cont) +
           " in the continue form)");
    w.figure("tail hand-offs", page.tail, e.tail);
    w.figure("continue hand-offs", page.cont, e.cont);
    const std::string fallthrough =
        page.flow.fallthrough.empty() ? "none" : list(page.flow.fallthrough).substr(1);
    std::optional<std::string> expected_fallthrough;
    if (e.fallthrough) expected_fallthrough = *e.fallthrough ? hex(**e.fallthrough) : "none";
    w.figure("fall-through", fallthrough, expected_fallthrough);
    const std::map<std::string, int> found = named_figures(page);
    for (auto& [name, n] : found) {
        auto it = e.other.find(name);
        w.figure(name, n, it == e.other.end() ? std::nullopt : std::optional<int>(it->second));
    }
    for (auto& [name, n] : e.other)
        if (!found.count(name)) w.note(name + ": not checked, expected " + std::to_string(n));

    for (const Span& span : e.spans) {
        int n = 0;
        for (uint32_t a : entries) n += a >= span.first && a <= span.last;
        w.figure("entries in " + hex(span.first) + "-" + hex(span.last), n, span.entries);
    }
    std::set<uint32_t> missing;
    for (const AddressLine& a : e.entries_at)
        if (!program.is_entry(a.addr)) missing.insert(a.addr);
    if (!missing.empty()) {
        w.note("expected entries the set lacks:" + list(missing, 40));
        w.differ++;
    }
    if (s) {
        std::set<uint32_t> listed;
        for (const PlannedHandoff& h : s->handoffs) {
            listed.insert(h.addr);
            auto it = page.nodes.find(h.addr);
            if (it == page.nodes.end()) {
                w.note("planned hand-off " + hex(h.addr) + ": no entry reaches it");
                w.differ++;
            } else if (h.length && h.length != it->second.insn.in.length) {
                w.note("planned hand-off " + hex(h.addr) + ": listed " + std::to_string(h.length) +
                       " bytes long, the instruction is " + std::to_string(it->second.insn.in.length));
                w.differ++;
            }
        }
        for (const AddressLine& a : s->at_once)
            if (!program.is_entry(a.addr)) {
                w.note("at-once " + hex(a.addr) + " is no entry of the set");
                w.differ++;
            }
        if (!s->handoffs.empty()) {
            std::set<uint32_t> unlisted;
            for (auto& [a, n] : page.nodes)
                if (n.insn.handling != Handling::Translate && !listed.count(a)) unlisted.insert(a);
            if (!unlisted.empty()) w.note("hand-offs the manifest does not list:" + list(unlisted, 40));
        }
    }

    // Invariants of the page.
    for (uint32_t t : page.flow.untested_in_page)
        w.invariant("in-page PC " + hex(t) + " is returned with RC_SAFE_POINT but is no entry");
    for (uint32_t t : page.flow.pushed_returns)
        if (!program.is_entry(t))
            w.invariant("return address " + hex(t) + " pushed by a translated call is no entry");
    for (uint32_t t : page.flow.other_page_targets)
        if (!program.translated_page(t))
            w.invariant("exit " + hex(t) + " lands in a page without a function");
        else if (!program.is_entry(t))
            w.invariant("exit " + hex(t) + " is no entry of its page");
    for (uint32_t t : page.flow.fallthrough)
        if (!program.translated_page(t))
            w.invariant("fall-through " + hex(t) + " lands in a page without a function");
        else if (!program.is_entry(t))
            w.invariant("fall-through " + hex(t) + " is no entry of its page");
    if (page.flow.untested_loops)
        w.invariant(std::to_string(page.flow.untested_loops) + " loops without a slice test");

    for (auto& [v, sites] : program.stored_values)
        if ((v & PAGE_MASK) == page.base && program.code_values.count(v) && !program.is_entry(v) &&
            !program.excluded.count(v))
            w.invariant("code address " + hex(v) + " stored as a constant (at " + hex(sites.front()) +
                        ") is no entry");

    totals.entries += int(entries.size());
    totals.translated += page.translated;
    totals.tail += page.tail;
    totals.cont += page.cont;
}

void totals_report(Writer& w, const Totals& t, const Expected& e) {
    w.figure("entries", t.entries, e.entries);
    for (const ReasonFigure& f : e.reasons) {
        int n = 0;
        for (auto& [bit, count] : t.by_reason)
            if (f.reasons & bit) n += count;
        w.figure("entries for " + reason_set_name(f.reasons), n, f.count);
    }
    w.figure("tail hand-offs", t.tail, e.tail);
    w.figure("continue hand-offs", t.cont, e.cont);
    auto named = [&](const char* name) {
        auto it = e.other.find(name);
        return it == e.other.end() ? std::optional<int>() : std::optional<int>(it->second);
    };
    w.figure("translated-instructions", t.translated, named("translated-instructions"));
    w.figure("interpreted-instructions", t.tail + t.cont, named("interpreted-instructions"));
}

}  // namespace

std::string report(const Program& program, const std::vector<Page>& pages,
                   const std::vector<RangeManifest>& ranges) {
    Writer w;
    Totals all;
    std::set<uint32_t> expected_fallthrough;
    const Expected* whole = nullptr;
    for (const RangeManifest& m : ranges) {
        if (m.program) {
            whole = &m.expected;
            continue;
        }
        w.out << "range " << hex(m.lo) << "-" << hex(m.hi) << " (" << m.file << ")\n";
        Totals range;
        for (const Page& page : pages)
            if (page.base >= m.lo && page.base <= m.hi)
                page_report(w, program, page, section_of(ranges, page.base), range);
        w.out << "range " << hex(m.lo) << "-" << hex(m.hi) << " totals\n";
        totals_report(w, range, m.expected);
        for (const PageSection& s : m.pages)
            if (s.expected.fallthrough && *s.expected.fallthrough)
                expected_fallthrough.insert(**s.expected.fallthrough);
        all.entries += range.entries;
        all.translated += range.translated;
        all.tail += range.tail;
        all.cont += range.cont;
        for (auto& [bit, n] : range.by_reason) all.by_reason[bit] += n;
    }
    w.out << "program\n";
    const Expected none;
    const Expected& e = whole ? *whole : none;
    std::set<uint32_t> indices, fallthrough;
    for (const Page& page : pages) {
        indices.insert(page.base >> 13);
        fallthrough.insert(page.flow.fallthrough.begin(), page.flow.fallthrough.end());
    }
    std::string found_indices;
    for (uint32_t i : indices) found_indices += " " + std::to_string(i);
    w.figure("pages", int(pages.size()),
             e.table_indices ? std::optional<int>(int(e.table_indices->size())) : std::nullopt);
    w.note("set table indices:" + found_indices);
    if (e.table_indices && indices != std::set<uint32_t>(e.table_indices->begin(), e.table_indices->end()))
        w.invariant("the set table indices are not those the program file expects");
    totals_report(w, all, e);
    if (e.fallthrough_exits)
        expected_fallthrough = std::set<uint32_t>(e.fallthrough_exits->begin(), e.fallthrough_exits->end());
    w.figure("fall-through exits", fallthrough.empty() ? "none" : list(fallthrough).substr(1),
             expected_fallthrough.empty() ? std::nullopt
                                          : std::optional<std::string>(list(expected_fallthrough).substr(1)));
    w.out << w.differ << " figures differ, " << w.failed << " invariants fail\n";
    return w.out.str();
}

}  // namespace rcgen
