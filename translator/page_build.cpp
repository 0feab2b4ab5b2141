// Which instructions a page function holds, what it charges for each, and which condition codes
// each must store.
#include <functional>

#include "page.h"

namespace rcgen {
namespace {

constexpr uint8_t ALL_FLAGS = 0x1F;

bool in_page(uint32_t a, uint32_t base) { return (a & PAGE_MASK) == base; }

// Where control goes on inside the function after the node without a branch: the next instruction
// when it lies in the page.
bool falls_through(const Node& n, uint32_t base) {
    const Insn& i = n.insn;
    if (i.handling == Handling::Tail) return false;
    if (i.handling == Handling::Continue) return in_page(i.next(), base);
    return i.flow == Flow::Straight && in_page(i.next(), base);
}

using Edges = std::map<uint32_t, std::vector<uint32_t>>;

// The strongly connected parts of a graph that hold a cycle (Tarjan).
int cycles(Edges& edges) {
    std::map<uint32_t, int> index, low;
    std::vector<uint32_t> stack;
    std::set<uint32_t> on_stack;
    int counter = 0, found = 0;
    std::function<void(uint32_t)> visit = [&](uint32_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack.insert(v);
        for (uint32_t w : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (on_stack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        size_t size = 0;
        uint32_t w;
        do {
            w = stack.back();
            stack.pop_back();
            on_stack.erase(w);
            size++;
        } while (w != v);
        bool self = false;
        for (uint32_t t : edges[v]) self |= t == v;
        if (size > 1 || self) found++;
    };
    std::vector<uint32_t> nodes;
    for (auto& [a, out] : edges) nodes.push_back(a);
    for (uint32_t a : nodes)
        if (!index.count(a)) visit(a);
    return found;
}

// Cycles of the function: all of them, and those that no slice test breaks (the edges that go on
// without a test are the straight ones).
void count_loops(Page& page, const Program& program) {
    Edges all, untested;
    for (auto& [a, n] : page.nodes) {
        const Insn& i = n.insn;
        all[a];
        untested[a];
        if (falls_through(n, page.base)) {
            all[a].push_back(i.next());
            untested[a].push_back(i.next());
        }
        if (i.handling != Handling::Translate) continue;
        auto& targets = all[a];  // a structured binding is not captured by Clang 14
        auto branch = [&](uint32_t t) {
            if (in_page(t, page.base) && program.is_entry(t)) targets.push_back(t);
        };
        if (i.flow == Flow::Branch || i.flow == Flow::Dbcc) {
            branch(i.target);
            branch(i.next());
        } else if (i.flow == Flow::Jump || i.flow == Flow::Call) {
            branch(i.target);
        }
    }
    page.flow.loop_nests = cycles(all);
    page.flow.untested_loops = cycles(untested);
}

void note_flow(Page& page, const Program& program, const Node& n) {
    const Insn& i = n.insn;
    PageFlow& f = page.flow;
    if (i.flow == Flow::Call || i.flow == Flow::CallComputed) f.return_addresses.insert(i.next());
    if (i.handling != Handling::Translate) return;
    auto edge = [&](uint32_t t) {
        if (!in_page(t, page.base)) f.other_page_targets.insert(t);
        else if (program.is_entry(t))
            f.in_page_targets.insert(t);
        else
            f.untested_in_page.insert(t);
    };
    switch (i.flow) {
        case Flow::Straight:
            if (!in_page(i.next(), page.base)) f.fallthrough.insert(i.next());
            break;
        case Flow::Branch:
        case Flow::Dbcc:
            edge(i.target);
            edge(i.next());
            break;
        case Flow::Jump: edge(i.target); break;
        case Flow::Call:
            edge(i.target);
            f.pushed_returns.insert(i.next());
            if (!in_page(i.target, page.base)) {
                f.called_out.insert(i.target);
                f.call_sites_out++;
            } else {
                f.in_page_call_sites++;
            }
            break;
        case Flow::CallComputed:
            f.pushed_returns.insert(i.next());
            f.computed_call_sites++;
            f.computed_exits++;
            break;
        case Flow::JumpComputed:
        case Flow::Return: f.computed_exits++; break;
    }
}

}  // namespace

Page build_page(const Program& program, uint32_t base) {
    Page page;
    page.base = base;
    for (auto it = program.entries.lower_bound(base);
         it != program.entries.end() && it->first < base + PAGE_SIZE; ++it)
        page.entries.push_back(it->first);

    std::vector<uint32_t> work(page.entries.begin(), page.entries.end());
    while (!work.empty()) {
        const uint32_t a = work.back();
        work.pop_back();
        if (page.nodes.count(a)) continue;
        Node n;
        auto known = program.code.find(a);
        n.insn = known != program.code.end() ? known->second : program.insn_at(a);
        // Bytes the analysis never reached as code (texts, data behind calls that never return) are
        // translated only within the page: what runs past its end is handed over.
        if (known == program.code.end() && (n.insn.next() & PAGE_MASK) != base &&
            n.insn.handling != Handling::Tail) {
            n.insn.handling = Handling::Tail;
            n.insn.why = "text or data running past the page end";
        }
        if (n.insn.handling == Handling::Translate) {
            if (const std::optional<Charges> ch = charges_of(*program.image, n.insn)) {
                n.charges = *ch;
            } else {
                n.insn.handling = handoff_form(n.insn);
                n.insn.why = "its charge depends on the data";
            }
        }
        if (falls_through(n, base)) work.push_back(n.insn.next());
        page.nodes.emplace(a, n);
    }

    // Condition codes live after each node, from the page end backwards: a block ends at every
    // transfer, hand-off in the tail form, page end and entry, where all five are live.
    for (auto it = page.nodes.rbegin(); it != page.nodes.rend(); ++it) {
        Node& n = it->second;
        uint8_t live = ALL_FLAGS;
        if (falls_through(n, base) && !program.is_entry(n.insn.next())) {
            const Node& next = page.nodes.at(n.insn.next());
            if (next.insn.handling == Handling::Translate) {
                const m68kdec::FlagUse use = m68kdec::flag_use(next.insn.in.info, next.insn.in.opcode);
                live = uint8_t((next.live_out & ~use.written) | use.read);
            }
        }
        n.live_out = live;
    }

    for (auto& [a, n] : page.nodes) {
        if (n.insn.handling == Handling::Translate) page.translated++;
        else
            (n.insn.handling == Handling::Tail ? page.tail : page.cont)++;
        note_flow(page, program, n);
    }
    count_loops(page, program);
    return page;
}

}  // namespace rcgen
