// Lines of the report: a heading per page, range and the whole program, then "  <figure>: <found>"
// with ", expected <value>" where a manifest gives the figure and "  <- differs" where the two
// differ, each figure under the name the manifests give it; the entry kinds show their first-fit
// counts and are checked together in the line "  entry kinds: "; the invariants of the produced set
// that fail start with "  invariant: ". At the end each difference and failed invariant once more, one line
// each after the page, range or program it belongs to, and the summary line
// "<n> figures checked, <m> differ, <k> invariants fail".
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "figures.h"
#include "units.h"

namespace rcgen {
namespace {

// Lowercase hex padded to at least six digits, so 0x1a2b becomes 001a2b; wider values keep all
// their digits.
std::string hex(uint32_t a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", a);
    return buf;
}

// Addresses (or, decimal, table indices) separated by blanks, "none" for none; past `most` the rest
// is only counted.
std::string list(const std::set<uint32_t>& s, bool decimal = false,
                 size_t most = std::numeric_limits<size_t>::max()) {
    // An empty set prints as none, which is also how an empty expectation prints, so the two
    // compare equal as strings.
    if (s.empty()) return "none";
    std::string out;
    size_t n = 0;
    for (uint32_t a : s) {
        // With most = 2 and the set {1, 2, 3}, the third pass finds n == 2 and returns "000001
        // 000002 ... (3 in all)"; the set's order keeps the output sorted.
        if (n++ == most) return out + " ... (" + std::to_string(s.size()) + " in all)";
        out += (out.empty() ? "" : " ") + (decimal ? std::to_string(a) : hex(a));
    }
    return out;
}

// An absent manifest list stays absent, so the figure is printed but not checked; a present one is
// deduplicated and sorted like the found set before the strings are compared.
std::optional<std::string> list(const std::optional<std::vector<uint32_t>>& v, bool decimal = false) {
    if (!v) return std::nullopt;
    return list(std::set<uint32_t>(v->begin(), v->end()), decimal);
}

std::optional<std::string> hex(const std::optional<uint32_t>& a) {
    return a ? std::optional<std::string>(hex(*a)) : std::nullopt;
}

// Joins the names of the set reason bits with +, lowest bit first; a mask with bits 0 and 2 gives
// reason 0's name, then +, then reason 2's name.
std::string reason_set_name(uint32_t mask) {
    std::string name;
    for (unsigned r = 0; r < unsigned(Reason::Count); r++)
        if (mask & (1u << r)) name += (name.empty() ? "" : "+") + std::string(reason_name(Reason(r)));
    return name;
}

// Collects the report text, the count of checked figures and the recap lines. heading must come
// before a context's figures, because each recap line is prefixed with the current where.
struct Writer {
    std::ostringstream out;
    std::string where;  // the page, range or program the lines belong to
    std::vector<std::string> differences, failures;
    // Counts only figures that had an expectation, plus every check call.
    int checked = 0;

    void heading(const std::string& context, const std::string& detail) {
        where = context;
        out << context << detail << "\n";
    }
    // A figure without an expectation is printed but not counted. With one, the strings must match
    // exactly, so both sides must be formatted alike.
    void figure(const std::string& name, const std::string& found,
                const std::optional<std::string>& expected) {
        out << "  " << name << ": " << found;
        if (expected) {
            checked++;
            out << ", expected " << *expected;
            if (*expected != found) {
                out << "  <- differs";
                differences.push_back(where + ": " + name + ": expected " + *expected + ", found " + found);
            }
        }
        out << "\n";
    }
    // Numbers are compared as their decimal strings through the string overload.
    void figure(const std::string& name, int found, std::optional<int> expected) {
        figure(name, std::to_string(found),
               expected ? std::optional<std::string>(std::to_string(*expected)) : std::nullopt);
    }
    // Printed in place and kept for the recap; invariants are not counted among the checked
    // figures.
    void invariant(const std::string& what) {
        out << "  invariant: " << what << "\n";
        failures.push_back(where + ": " + what);
    }
    // A figure that is checked by what it says, not by a value: empty when it agrees, else why not.
    void check(const std::string& name, const std::string& problem) {
        // A check counts even when it agrees.
        checked++;
        if (problem.empty()) {
            out << "  " << name << ": agree\n";
            return;
        }
        out << "  " << name << ": " << problem << "  <- differs\n";
        differences.push_back(where + ": " + name + ": " + problem);
    }
    void note(const std::string& what) { out << "  " << what << "\n"; }
};

// What a page, a range or the whole program holds, for the figures all three give.
struct Totals {
    // at_once counts entries whose own instruction is handled as Tail; tail and cont are the
    // page's hand-off counts.
    int entries = 0, at_once = 0, tail = 0, cont = 0;
    // Keyed by the single bit 1 << reason, so a manifest's reason mask can be tested against each
    // key with &.
    std::map<uint32_t, int> by_reason;  // first reason bit -> entries
    std::set<uint32_t> fallthrough;
    Figures named;
    EntryKinds kinds;
    KindCounts first_fit{};  // each page's entries in the page's order of kinds

    // Sums another level into this one. Named figures are matched by name and summed, with new
    // names appended in the order first met. The kinds lists are concatenated so that a range can
    // be fitted as a whole.
    void add(const Totals& t) {
        entries += t.entries;
        at_once += t.at_once;
        tail += t.tail;
        cont += t.cont;
        for (auto& [bit, n] : t.by_reason) by_reason[bit] += n;
        fallthrough.insert(t.fallthrough.begin(), t.fallthrough.end());
        kinds.insert(kinds.end(), t.kinds.begin(), t.kinds.end());
        for (size_t k = 0; k < ENTRY_KINDS; k++) first_fit[k] += t.first_fit[k];
        for (const auto& figure : t.named) {
            auto it = std::find_if(named.begin(), named.end(),
                                   [&figure](const auto& f) { return f.first == figure.first; });
            if (it == named.end()) named.push_back(figure);
            else
                it->second += figure.second;
        }
    }
};

// Kind names are left to kind_figures, so shared_figures does not report them as missing.
bool is_kind(const std::string& name) {
    return std::find(std::begin(entry_kind_names), std::end(entry_kind_names), name) !=
           std::end(entry_kind_names);
}

// The kinds in the order the description lists them, then those it leaves out.
std::vector<size_t> kind_order(const Expected& e) {
    // Description names that match no kind are skipped.
    std::vector<size_t> order;
    for (const std::string& name : e.other_order)
        for (size_t k = 0; k < ENTRY_KINDS; k++)
            if (name == entry_kind_names[k]) order.push_back(k);
    for (size_t k = 0; k < ENTRY_KINDS; k++)
        if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
    return order;
}

std::string kind_set_name(uint8_t kinds) {
    std::vector<std::string> names;
    for (size_t k = 0; k < ENTRY_KINDS; k++)
        if (kinds & (1u << k)) names.push_back(entry_kind_names[k]);
    std::string out;
    for (size_t i = 0; i < names.size(); i++)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

// The entry kinds: the first-fit counts in the description's order only inform; the figures agree
// when each entry can be given one of the kinds it fits so that every kind has its expected count.
void kind_figures(Writer& w, const Totals& t, const Expected& e, const std::string& whose) {
    // How many entries the shortfall message names before it only counts them.
    constexpr size_t FIRST_FEW = 8;
    const std::optional<KindCounts> expected = expected_kinds(e);
    for (size_t k : kind_order(e))
        w.note(std::string(entry_kind_names[k]) + ": " + std::to_string(t.first_fit[k]) + " by first fit" +
               (expected ? ", expected " + std::to_string((*expected)[k]) : ""));
    // Without expected per-kind counts there is nothing to check beyond the notes above.
    if (!expected) return;
    // No shortfall means some assignment of kinds meets every expected count.
    const std::optional<KindShortfall> s = kind_shortfall(t.kinds, *expected);
    if (!s) {
        w.check("entry kinds", "");
        return;
    }
    const size_t n = s->entries.size();
    std::string why;
    // A shortfall without kinds means the totals themselves disagree. Otherwise n entries can only
    // take the kinds in s->kinds, and that is compared with s->expected described for those kinds.
    if (!s->kinds)
        why = "the " + whose + "'s description counts " + std::to_string(s->expected) +
              " entries by kind, the " + whose + " has " + std::to_string(n);
    else
        why = (n == 0 ? std::string("no entry") : std::to_string(n) + (n == 1 ? " entry" : " entries")) +
              " can be " + kind_set_name(s->kinds) + "; the " + whose + "'s description counts " +
              std::to_string(s->expected) +
              (n == 0 ? "" : " (first few: " + list(s->entries, false, FIRST_FEW) + ")");
    w.check("entry kinds", why);
}

Totals page_totals(const Program& program, const TransferFacts& facts, const Page& page, const Expected& e) {
    Totals t;
    t.entries = int(page.entries.size());
    for (uint32_t a : page.entries) {
        t.by_reason[1u << unsigned(first_reason(program.entries.at(a)))]++;
        t.at_once += page.nodes.at(a).insn.handling == Handling::Tail;
    }
    t.tail = page.tail;
    t.cont = page.cont;
    t.fallthrough = page.flow.fallthrough;
    t.named = page_figures(page);
    t.kinds = entry_kinds(program, facts, page);
    // First fit follows the description's order of kinds, so another order could give other
    // counts; that is why these counts only inform.
    t.first_fit = first_fit(t.kinds, kind_order(e));
    return t;
}

// The figures pages, ranges and the program share; `own` are those only this level gives.
void shared_figures(Writer& w, const Totals& t, const Expected& e, const Figures& own,
                    const std::string& whose) {
    w.figure("entries", t.entries, e.entries);
    std::string split;
    for (auto& [bit, n] : t.by_reason) split += " " + reason_set_name(bit) + " " + std::to_string(n);
    w.note("entries by first reason:" + (split.empty() ? std::string(" none") : split));
    // Each expected reason figure sums the entries whose first reason is any bit of its mask, so
    // one entry can count in several such figures.
    for (const ReasonFigure& f : e.reasons) {
        int n = 0;
        for (auto& [bit, count] : t.by_reason)
            if (f.reasons & bit) n += count;
        w.figure("reasons " + reason_set_name(f.reasons), n, f.count);
    }
    w.figure("at-once", t.at_once, e.at_once);
    w.figure("handoffs tail", t.tail, e.tail);
    w.figure("handoffs continue", t.cont, e.cont);
    // The level's own figures follow the page figures, and each is checked against the manifest
    // value of the same name if there is one.
    Figures all = t.named;
    all.insert(all.end(), own.begin(), own.end());
    for (const auto& [name, n] : all) {
        auto it = e.other.find(name);
        w.figure(name, n, it == e.other.end() ? std::nullopt : std::optional<int>(it->second));
    }
    // Expected figures that nothing here produced are reported as differing, except kind names,
    // which kind_figures handles.
    for (const auto& expected : e.other) {
        const std::string& name = expected.first;  // a structured binding is not captured by Clang 14
        if (!is_kind(name) &&
            std::none_of(all.begin(), all.end(), [&name](const auto& f) { return f.first == name; }))
            w.figure(name, "no such figure here", std::to_string(expected.second));
    }
    kind_figures(w, t, e, whose);
}

void fallthrough_figure(Writer& w, const Totals& t, const Expected& e) {
    std::optional<std::string> expected;
    // The manifest value is an optional of an optional. Absent means unchecked; present but empty
    // means no fall-through, expected as "none", just as an empty found set prints.
    if (e.fallthrough) expected = *e.fallthrough ? hex(**e.fallthrough) : "none";
    w.figure("fallthrough", list(t.fallthrough), expected);
}

// The manifest's own lines against the set: the expected entries present, the planned hand-offs
// reached with the length they are listed with.
void listed_lines(Writer& w, const Program& program, const Page& page, const PageSection& s) {
    if (!s.expected.entries_at.empty()) {
        // Found is the count present plus the missing addresses, while expected is the listed
        // count, so any missing entry makes the figure differ; 4 listed with 1 missing gives "3
        // (lacks …)" against "4".
        std::set<uint32_t> missing;
        for (const AddressLine& a : s.expected.entries_at)
            if (!program.is_entry(a.addr)) missing.insert(a.addr);
        const size_t listed = s.expected.entries_at.size();
        w.figure("entry-at",
                 std::to_string(listed - missing.size()) +
                     (missing.empty() ? "" : " (lacks " + list(missing, false, 40) + ")"),
                 std::to_string(listed));
    }
    if (s.handoffs.empty()) return;
    constexpr int MOST_NAMED = 8;
    std::string problems;
    int agree = 0, disagree = 0;
    for (const PlannedHandoff& h : s.handoffs) {
        auto it = page.nodes.find(h.addr);
        std::string problem;
        // A listed length of zero skips the length test; otherwise the node's instruction length
        // must equal it.
        if (it == page.nodes.end()) problem = hex(h.addr) + " is reached by no entry";
        else if (h.length && h.length != it->second.insn.in.length)
            problem = hex(h.addr) + " is " + std::to_string(it->second.insn.in.length) +
                      " bytes long, listed " + std::to_string(h.length);
        if (problem.empty()) agree++;
        else if (disagree++ < MOST_NAMED)
            problems += (problems.empty() ? " (" : "; ") + problem;
    }
    if (disagree > MOST_NAMED) problems += "; ... " + std::to_string(disagree) + " in all";
    // The closing parenthesis is added only when problems opened one, so a clean result is the
    // plain count and matches the listed total.
    w.figure("handoff", std::to_string(agree) + (problems.empty() ? "" : problems + ")"),
             std::to_string(s.handoffs.size()));
    std::set<uint32_t> listed, unlisted;
    for (const PlannedHandoff& h : s.handoffs) listed.insert(h.addr);
    // Nodes not handled by translation that the manifest does not list are only noted, not
    // checked.
    for (auto& [a, n] : page.nodes)
        if (n.insn.handling != Handling::Translate && !listed.count(a)) unlisted.insert(a);
    if (!unlisted.empty()) w.note("hand-offs the manifest does not list: " + list(unlisted, false, 40));
}

void page_invariants(Writer& w, const Program& program, const Page& page) {
    // Each failing address is printed and recorded under each rule it breaks, so one address can
    // fail several rules.
    for (uint32_t t : page.flow.untested_in_page)
        w.invariant("in-page PC " + hex(t) + " is returned with RC_SAFE_POINT but is no entry");
    for (uint32_t t : page.flow.pushed_returns)
        if (!program.is_entry(t))
            w.invariant("return address " + hex(t) + " pushed by a translated call is no entry");
    // A target in a page without a function is reported as that alone and is not also tested for
    // being an entry.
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
    // stored_values covers the whole program. Only values in this page that are code values, not
    // entries and not excluded are reported here, citing the first site that stores each one.
    for (auto& [v, sites] : program.stored_values)
        if ((v & PAGE_MASK) == page.base && program.code_values.count(v) && !program.is_entry(v) &&
            !program.excluded.count(v))
            w.invariant("code address " + hex(v) + " stored as a constant (at " + hex(sites.front()) +
                        ") is no entry");
}

Totals page_report(Writer& w, const Program& program, const TransferFacts& facts, const Page& page,
                   const PageSection* s) {
    // The table index is the base shifted right by 13, so a base of 0x4000 gives index 2.
    w.heading("page " + hex(page.base), " (" + page_function_name(page.base) + ", table index " +
                                            std::to_string(page.base >> 13) + ")");
    // A page with no manifest section is measured against a default Expected.
    const Expected none;
    const Expected& e = s ? s->expected : none;
    const Totals t = page_totals(program, facts, page, e);
    shared_figures(w, t, e, {}, "page");
    const std::vector<uint32_t>& entries = page.entries;
    // The first and last entry lines appear only when the page has entries or the manifest names
    // one.
    if (!entries.empty() || e.first_entry)
        w.figure("entries first", entries.empty() ? "none" : hex(entries.front()), hex(e.first_entry));
    if (!entries.empty() || e.last_entry)
        w.figure("entries last", entries.empty() ? "none" : hex(entries.back()), hex(e.last_entry));
    fallthrough_figure(w, t, e);
    for (const Span& span : e.spans) {
        int n = 0;
        // Both ends of a span are inclusive.
        for (uint32_t a : entries) n += a >= span.first && a <= span.last;
        w.figure("span " + hex(span.first) + " " + hex(span.last), n, span.entries);
    }
    if (s) listed_lines(w, program, page, *s);
    page_invariants(w, program, page);
    return t;
}

// Returns the first section with this base across all manifests, or nullptr when no manifest
// describes the page.
const PageSection* section_of(const std::vector<RangeManifest>& ranges, uint32_t base) {
    for (const RangeManifest& m : ranges)
        for (const PageSection& s : m.pages)
            if (s.base == base) return &s;
    return nullptr;
}

Totals range_report(Writer& w, const Program& program, const TransferFacts& facts,
                    const std::vector<Page>& pages, const std::vector<RangeManifest>& ranges,
                    const RangeManifest& m) {
    const std::string name = "range " + hex(m.lo) + "-" + hex(m.hi);
    w.heading(name, " (" + m.file + ")");
    Totals range;
    std::vector<const Page*> in_range;
    std::set<uint32_t> bases;
    // Pages with a base from lo to hi inclusive are reported one by one and summed. Each page's
    // heading moves where, so the totals heading below must come after them.
    for (const Page& page : pages)
        if (page.base >= m.lo && page.base <= m.hi) {
            range.add(page_report(w, program, facts, page, section_of(ranges, page.base)));
            in_range.push_back(&page);
            bases.insert(page.base);
        }
    w.heading(name, " totals");
    w.figure("pages", list(bases), list(m.expected.pages));
    std::set<uint32_t> null_pages;
    // Every table index from lo / PAGE_SIZE to hi / PAGE_SIZE inclusive that no reported page
    // starts is a null page, listed in decimal.
    for (uint32_t index = m.lo / PAGE_SIZE; index <= m.hi / PAGE_SIZE; index++)
        if (!bases.count(index * PAGE_SIZE)) null_pages.insert(index);
    w.figure("null-pages", list(null_pages, true), list(m.expected.null_pages, true));
    shared_figures(w, range, m.expected, range_figures(in_range), "range");
    fallthrough_figure(w, range, m.expected);
    return range;
}

}  // namespace

// Computes the transfer facts once, then reports every range, then the program level, then the
// recap and the counts.
Report report(const Program& program, const std::vector<Page>& pages,
              const std::vector<RangeManifest>& ranges) {
    Writer w;
    const TransferFacts facts = transfer_facts(program);
    Totals all;
    const Expected* whole = nullptr;
    // A manifest flagged program gives the whole-program expectations, and the last such manifest
    // wins. Every other manifest is a range whose totals feed the program totals, so pages outside
    // every range do not count there.
    for (const RangeManifest& m : ranges)
        if (m.program) whole = &m.expected;
        else
            all.add(range_report(w, program, facts, pages, ranges, m));

    w.heading("program", "");
    const Expected none;
    const Expected& e = whole ? *whole : none;
    std::set<uint32_t> indices;
    // Unlike the totals, table indices come from every page, whether or not a range covers it.
    for (const Page& page : pages) indices.insert(page.base / PAGE_SIZE);
    w.figure("table-indices", list(indices, true), list(e.table_indices, true));
    shared_figures(w, all, e, {}, "program");
    w.figure("fallthrough-exits", list(all.fallthrough), list(e.fallthrough_exits));

    // The recap repeats the differences and failures in the order they were met, each prefixed
    // with its context.
    if (!w.differences.empty()) w.out << "figures that differ:\n";
    for (const std::string& d : w.differences) w.out << "  " << d << "\n";
    if (!w.failures.empty()) w.out << "invariants that fail:\n";
    for (const std::string& f : w.failures) w.out << "  " << f << "\n";
    Report r;
    r.checked = w.checked;
    r.differ = int(w.differences.size());
    r.failed = int(w.failures.size());
    w.out << r.checked << " figures checked, " << r.differ << " differ, " << r.failed << " invariants fail\n";
    r.text = w.out.str();
    return r;
}

}  // namespace rcgen
