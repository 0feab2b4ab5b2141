#include "figures.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace rcgen {
namespace {

// How the code reaches an address (TransferFacts).
constexpr uint8_t FROM_OTHER_PAGE = 1;  // a constant transfer from another page, or its running off its end
constexpr uint8_t IN_PAGE_CALL = 2;     // a constant call inside the page
constexpr uint8_t BRANCHED_TO =
    4;  // a branch, DBcc or jump inside the page, or a conditional one's successor

// The kinds in the order of entry_kind_names.
enum class Kind : uint8_t {
    FromOtherPages,
    InPageCallTargets,
    Stored,
    ReturnPoints,
    Continuations,
    Straight,
    Branch,
};
constexpr uint8_t EVERY_KIND = (1u << ENTRY_KINDS) - 1;

constexpr uint32_t bit(Reason r) { return 1u << unsigned(r); }
// Reached through an address kept in data, a register or a table, or by a computed transfer.
constexpr uint32_t STORED = bit(Reason::Value) | bit(Reason::Vector) | bit(Reason::Table) |
                            bit(Reason::Reset) | bit(Reason::Computed);
constexpr uint32_t RETURNED_TO = bit(Reason::Return) | bit(Reason::Text);
constexpr uint32_t BEHIND_HANDOFF = bit(Reason::Continuation) | bit(Reason::TailSuccessor);

bool same_page(uint32_t a, uint32_t b) { return (a & PAGE_MASK) == (b & PAGE_MASK); }

bool fits(Kind kind, uint32_t reasons, uint8_t facts, Handling first) {
    switch (kind) {
        case Kind::FromOtherPages: return facts & FROM_OTHER_PAGE;
        case Kind::InPageCallTargets: return facts & IN_PAGE_CALL;
        case Kind::Stored: return reasons & STORED;
        case Kind::ReturnPoints: return reasons & RETURNED_TO;
        case Kind::Continuations: return reasons & BEHIND_HANDOFF;
        case Kind::Straight: return first == Handling::Tail;
        // Descriptions count a routine that only its own page calls among the branch entries too.
        case Kind::Branch: return facts & (BRANCHED_TO | IN_PAGE_CALL);
    }
    return false;
}

}  // namespace

TransferFacts transfer_facts(const Program& program) {
    TransferFacts facts;
    for (const auto& code : program.code) {
        const uint32_t pc = code.first;
        const Insn& i = code.second;
        if (!i.valid) continue;
        auto reach = [&](uint32_t to, uint8_t in_page) {
            facts[to] |= same_page(pc, to) ? in_page : FROM_OTHER_PAGE;
        };
        switch (i.flow) {
            case Flow::Branch:
            case Flow::Dbcc:
                reach(i.target, BRANCHED_TO);
                reach(i.next(), BRANCHED_TO);
                break;
            case Flow::Jump: reach(i.target, BRANCHED_TO); break;
            case Flow::Call: reach(i.target, IN_PAGE_CALL); break;
            case Flow::Straight:
                if (i.handling != Handling::Tail && !same_page(pc, i.next()))
                    facts[i.next()] |= FROM_OTHER_PAGE;
                break;
            case Flow::JumpComputed:
            case Flow::CallComputed:
            case Flow::Return: break;
        }
    }
    return facts;
}

Figures page_figures(const Page& page) {
    const PageFlow& f = page.flow;
    int handed_over_first = 0;
    for (uint32_t a : page.entries)
        handed_over_first += page.nodes.at(a).insn.handling != Handling::Translate;
    int jumped = 0;
    for (uint32_t t : f.other_page_targets) jumped += !f.called_out.count(t);
    return {{"handed-over-first", handed_over_first},
            {"in-page-targets", int(f.in_page_targets.size())},
            {"other-page-targets", int(f.other_page_targets.size())},
            {"other-page-targets-called", int(f.called_out.size())},
            {"other-page-targets-jumped", jumped},
            {"call-sites-out", f.call_sites_out},
            {"in-page-call-sites", f.in_page_call_sites},
            {"computed-call-sites", f.computed_call_sites},
            {"return-addresses", int(f.return_addresses.size())},
            {"computed-exits", f.computed_exits},
            {"loop-nests", f.loop_nests},
            {"translated-instructions", page.translated}};
}

Figures range_figures(const std::vector<const Page*>& pages) {
    std::set<uint32_t> called, targets;
    for (const Page* p : pages) {
        called.insert(p->flow.called_out.begin(), p->flow.called_out.end());
        targets.insert(p->flow.other_page_targets.begin(), p->flow.other_page_targets.end());
    }
    int only_jumped = 0;
    for (uint32_t t : targets) only_jumped += !called.count(t);
    return {{"called-routines-out", int(called.size())}, {"jump-targets-out", only_jumped}};
}

EntryKinds entry_kinds(const Program& program, const TransferFacts& facts, const Page& page) {
    EntryKinds out;
    for (uint32_t a : page.entries) {
        // Nothing but the manifest tells how control reaches such an entry: it may be of any kind.
        if (program.listed_only.count(a)) {
            out.push_back({a, EVERY_KIND});
            continue;
        }
        const auto fact = facts.find(a);
        const uint8_t reached = fact == facts.end() ? 0 : fact->second;
        uint8_t kinds = 0;
        for (size_t k = 0; k < ENTRY_KINDS; k++)
            if (fits(Kind(k), program.entries.at(a), reached, page.nodes.at(a).insn.handling))
                kinds |= uint8_t(1u << k);
        out.push_back({a, kinds});
    }
    return out;
}

KindCounts first_fit(const EntryKinds& entries, const std::vector<size_t>& order) {
    KindCounts counts{};
    for (const auto& entry : entries)
        for (size_t k : order)
            if (entry.second & (1u << k)) {
                counts[k]++;
                break;
            }
    return counts;
}

// A transportation problem: the entries go to the kinds they fit, each kind taking exactly its count.
// With the counts adding up to the entries, that can be done exactly when every set of kinds has at
// least as many entries that fit one of its kinds as its counts add up to (Hall's condition).
std::optional<KindShortfall> kind_shortfall(const EntryKinds& entries, const KindCounts& expected) {
    const int total = std::accumulate(expected.begin(), expected.end(), 0);
    KindShortfall s;
    if (total != int(entries.size())) {
        s.expected = total;
        for (const auto& entry : entries) s.entries.insert(entry.first);
        return s;
    }
    int with_kinds[EVERY_KIND + 1] = {};
    for (const auto& entry : entries) with_kinds[entry.second]++;
    std::vector<uint8_t> sets;
    for (unsigned set = 1; set <= EVERY_KIND; set++) sets.push_back(uint8_t(set));
    std::stable_sort(sets.begin(), sets.end(),
                     [](uint8_t a, uint8_t b) { return std::popcount(a) < std::popcount(b); });
    for (uint8_t set : sets) {
        int can = 0, need = 0;
        for (unsigned kinds = 1; kinds <= EVERY_KIND; kinds++)
            if (kinds & set) can += with_kinds[kinds];
        for (size_t k = 0; k < ENTRY_KINDS; k++)
            if (set & (1u << k)) need += expected[k];
        if (can >= need) continue;
        s.kinds = set;
        s.expected = need;
        for (const auto& entry : entries)
            if (entry.second & set) s.entries.insert(entry.first);
        return s;
    }
    return std::nullopt;
}

}  // namespace rcgen
