#include "figures.h"

#include <algorithm>
#include <set>

namespace rcgen {
namespace {

// How the code reaches an address (TransferFacts).
constexpr uint8_t FROM_OTHER_PAGE = 1;  // a constant transfer from another page, or its running off its end
constexpr uint8_t IN_PAGE_CALL = 2;     // a constant call inside the page
constexpr uint8_t BRANCHED_TO =
    4;  // a branch, DBcc or jump inside the page, or a conditional one's successor

enum class Kind : uint8_t {
    FromOtherPages,
    InPageCallTargets,
    Stored,
    ReturnPoints,
    Continuations,
    Straight,
    Branch,
    Count
};
const char* const kind_names[] = {"from-other-pages", "in-page-call-targets", "stored-entries",
                                  "return-points",    "continuations",        "straight-entries",
                                  "branch-entries"};
static_assert(sizeof(kind_names) / sizeof(kind_names[0]) == size_t(Kind::Count));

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
        case Kind::Branch: return facts & BRANCHED_TO;
        case Kind::Count: break;
    }
    return false;
}

// The kinds in the page's order: those the manifest names first, then the others.
std::vector<Kind> kinds_in_order(const std::vector<std::string>& names) {
    std::vector<Kind> order;
    for (const std::string& name : names)
        for (size_t k = 0; k < size_t(Kind::Count); k++)
            if (name == kind_names[k]) order.push_back(Kind(k));
    for (size_t k = 0; k < size_t(Kind::Count); k++)
        if (std::find(order.begin(), order.end(), Kind(k)) == order.end()) order.push_back(Kind(k));
    return order;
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

Figures page_figures(const Program& program, const TransferFacts& facts, const Page& page,
                     const std::vector<std::string>& kind_order) {
    const PageFlow& f = page.flow;
    int handed_over_first = 0;
    for (uint32_t a : page.entries)
        handed_over_first += page.nodes.at(a).insn.handling != Handling::Translate;
    int jumped = 0;
    for (uint32_t t : f.other_page_targets) jumped += !f.called_out.count(t);
    Figures out = {{"handed-over-first", handed_over_first},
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

    const std::vector<Kind> order = kinds_in_order(kind_order);
    int counts[size_t(Kind::Count)] = {};
    for (uint32_t a : page.entries) {
        const auto fact = facts.find(a);
        const uint8_t reached = fact == facts.end() ? 0 : fact->second;
        for (Kind k : order)
            if (fits(k, program.entries.at(a), reached, page.nodes.at(a).insn.handling)) {
                counts[size_t(k)]++;
                break;
            }
    }
    for (Kind k : order) out.push_back({kind_names[size_t(k)], counts[size_t(k)]});
    return out;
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

}  // namespace rcgen
