#include "analysis.h"

#include <deque>

namespace rcgen {
namespace {

using m68kdec::Op;

constexpr uint32_t bit(Reason r) { return 1u << unsigned(r); }

// How far a code address used as a value is decoded to judge whether it is code.
constexpr int PLAUSIBLE_RUN = 48;

// The exception vector table: never code, yet its longs (and zeros) decode as instructions, and a
// zero or a small count stored as a long would otherwise pass for a code address there.
constexpr uint32_t VECTOR_TABLE_END = 0x400;

struct Analyser {
    Program& p;
    const ProgramImage& image;
    const std::vector<RangeManifest>& ranges;
    std::set<uint32_t> textprinters, noreturns;
    std::set<uint32_t> noentries;
    std::set<uint32_t> data;  // bytes of inline texts and jump tables
    std::deque<uint32_t> work;
    std::map<uint32_t, std::vector<uint32_t>> values;  // candidate code address -> sites
    std::set<uint32_t> kept_values;

    const RangeManifest* range_of(uint32_t a) const {
        for (const RangeManifest& m : ranges)
            if (!m.program && a >= m.lo && a <= m.hi) return &m;
        return nullptr;
    }

    void entry(uint32_t a, Reason r) {
        a &= 0xFFFFFF;
        if ((a & 1) || a >= ROM_SIZE || !p.translated_page(a) || noentries.count(a)) return;
        if (r == Reason::Value && p.excluded.count(a)) return;
        p.entries[a] |= bit(r);
    }

    void code(uint32_t a) {
        a &= 0xFFFFFF;
        if (!(a & 1) && a < ROM_SIZE && !p.code.count(a)) work.push_back(a);
    }

    // The text behind a call of an inline-text printer: its bytes, and the first even address after
    // its zero byte, where the routine goes on.
    uint32_t skip_text(uint32_t a) {
        while (a < ROM_SIZE && image.bytes[a] != 0) data.insert(a++);
        data.insert(a);
        return (a + 2) & ~1u;
    }

    // kept: pushed or stored into memory, where a return or a jump through memory finds it; else only
    // loaded into a register, as data pointers are too.
    void value(uint32_t v, uint32_t site, bool kept) {
        v &= 0xFFFFFF;
        if ((v & 1) || v >= ROM_SIZE) return;
        values[v].push_back(site);
        if (kept) kept_values.insert(v);
        if (kept) p.stored_values[v].push_back(site);
    }

    // Constants that may be code addresses: loaded into an address register, pushed, or stored.
    void note_values(const Insn& i) {
        const m68kdec::Instruction& in = i.in;
        auto constant = [&](const m68kdec::Operand& o, uint32_t ext) -> std::optional<uint32_t> {
            if (o.form == m68kdec::EA_AW || o.form == m68kdec::EA_AL) return o.value;
            if (o.form == m68kdec::EA_PCDI) return i.pc + ext + uint32_t(o.displacement);
            return std::nullopt;
        };
        switch (in.info.op) {
            case Op::Lea:
            case Op::Pea:
                if (auto v = constant(in.src, i.src_ext)) value(*v, i.pc, in.info.op == Op::Pea);
                break;
            case Op::Movea:
                if (in.info.size == 4 && in.src.form == m68kdec::EA_IMM) value(in.src.value, i.pc, false);
                break;
            case Op::Move:
                if (in.info.size == 4 && in.src.form == m68kdec::EA_IMM)
                    value(in.src.value, i.pc, in.dst.form != m68kdec::EA_DN);
                break;
            default: break;
        }
    }

    void follow(const Insn& i) {
        const RangeManifest* m = range_of(i.next());
        const bool tail_successor = m && m->policies.tail_successor_entry;
        switch (i.flow) {
            case Flow::Branch:
            case Flow::Dbcc:
                entry(i.target, Reason::Branch);
                code(i.target);
                entry(i.next(), Reason::Branch);
                code(i.next());
                return;
            case Flow::Jump:
                entry(i.target, Reason::Branch);
                code(i.target);
                break;
            case Flow::Call:
            case Flow::CallComputed: {
                if (i.flow == Flow::Call) {
                    entry(i.target, Reason::Branch);
                    code(i.target);
                }
                const uint32_t ret = i.next();
                if (i.flow == Flow::Call && textprinters.count(i.target)) {
                    entry(ret, Reason::Text);
                    p.not_code.insert(ret);
                    code(skip_text(ret));
                } else if (i.flow == Flow::Call && noreturns.count(i.target)) {
                    entry(ret, Reason::Return);
                    p.not_code.insert(ret);
                } else {
                    entry(ret, Reason::Return);
                    code(ret);
                }
                return;
            }
            case Flow::JumpComputed:
            case Flow::Return: break;
            case Flow::Straight:
                if (i.handling != Handling::Tail) {
                    // Running off the end of a page: the next page is entered at the successor.
                    if ((i.next() & PAGE_MASK) != (i.pc & PAGE_MASK)) entry(i.next(), Reason::Branch);
                    code(i.next());
                    return;
                }
                break;
        }
        if (i.handling != Handling::Tail || !i.valid) return;
        // Execution goes on after the hand-off unless it returns or jumps away.
        const Op op = i.in.info.op;
        const bool comes_back = i.flow == Flow::Straight && op != Op::Rte && op != Op::Rtr && op != Op::Rtd;
        if (tail_successor) entry(i.next(), Reason::TailSuccessor);
        else if (op == Op::Trap || op == Op::Trapv || op == Op::Trapcc)
            entry(i.next(), Reason::Return);
        if (comes_back || tail_successor) code(i.next());
    }

    // Follows every instruction reachable from the work list.
    void traverse() {
        while (!work.empty()) {
            const uint32_t a = work.front();
            work.pop_front();
            if (p.code.count(a) || data.count(a)) continue;
            const Insn i = p.insn_at(a);
            p.code.emplace(a, i);
            if (!i.valid) continue;
            note_values(i);
            follow(i);
        }
    }

    // Whether the bytes at v look like code: the instructions control can reach from there, as far as
    // a few dozen, are all valid, branch to even addresses of the ROM, touch no inline text or table
    // and run into known code only at its instruction starts.
    bool plausible_code(uint32_t v) const {
        std::set<uint32_t> seen;
        std::vector<uint32_t> work{v};
        while (!work.empty() && int(seen.size()) < PLAUSIBLE_RUN) {
            const uint32_t a = work.back();
            work.pop_back();
            if (p.code.count(a) || !seen.insert(a).second) continue;
            if (data.count(a) || inside_known_instruction(a)) return false;
            const Insn i = decode_insn(image, a);
            if (!i.valid) return false;
            const bool constant_target = i.flow == Flow::Branch || i.flow == Flow::Jump ||
                                         i.flow == Flow::Call || i.flow == Flow::Dbcc;
            if (constant_target && ((i.target & 1) || i.target >= ROM_SIZE)) return false;
            if (constant_target && i.flow != Flow::Call) work.push_back(i.target);
            if (i.flow == Flow::Straight || i.flow == Flow::Branch || i.flow == Flow::Dbcc ||
                i.flow == Flow::Call || i.flow == Flow::CallComputed)
                work.push_back(i.next());
        }
        return true;
    }

    // Whether v lies inside an instruction the traversal found (not at its start).
    bool inside_known_instruction(uint32_t v) const {
        auto it = p.code.lower_bound(v);
        if (it != p.code.end() && it->first == v) return false;
        if (it == p.code.begin()) return false;
        --it;
        return it->second.valid && it->first + it->second.in.length > v;
    }

    // Accepts the code addresses among the values found so far; returns whether any is new.
    bool accept_values() {
        bool grew = false;
        for (auto& [v, sites] : values) {
            if (p.code.count(v)) {
                value_entry(v);
                continue;
            }
            // A value only loaded into a register is code where the analysis reached it (or a manifest
            // lists it): data pointers are loaded the same way.
            if (!kept_values.count(v) || v < VECTOR_TABLE_END || data.count(v) ||
                inside_known_instruction(v) || !plausible_code(v))
                continue;
            value_entry(v);
            code(v);
            grew = true;
        }
        return grew;
    }

    void value_entry(uint32_t v) {
        const RangeManifest* m = range_of(v);
        if (m && m->policies.value_roots_all) entry(v, Reason::Value);
        p.code_values.insert(v);
    }

    void jump_table(const JumpTable& t) {
        const uint32_t item = t.form == TableForm::LongAddress ? 4 : 2;
        for (uint32_t k = 0; k < t.count * item; k++) data.insert(t.addr + k);
        if (t.listed) return;
        for (uint32_t k = 0; k < t.count; k++) {
            const uint32_t a = t.addr + k * item;
            uint32_t target = 0;
            switch (t.form) {
                case TableForm::WordOffset:
                    target = t.base + uint32_t(int32_t(int16_t(image.word(a))));
                    break;
                case TableForm::LongAddress: target = image.dword(a); break;
                case TableForm::WordAddress: target = image.word(a); break;
            }
            entry(target, Reason::Table);
            code(target);
        }
    }

    // A page whose manifest lists its entries in full has exactly those.
    void complete(const PageSection& s) {
        std::set<uint32_t> listed;
        for (const EntryLine& e : s.entries) listed.insert(e.addr);
        for (const AddressLine& a : s.at_once) listed.insert(a.addr);
        for (const AddressLine& a : s.expected.entries_at) listed.insert(a.addr);
        for (auto it = p.entries.lower_bound(s.base);
             it != p.entries.end() && it->first < s.base + PAGE_SIZE;)
            it = listed.count(it->first) ? std::next(it) : p.entries.erase(it);
        for (uint32_t a : listed) listed_entry(a);
    }

    // An entry that a manifest line makes where the analysis finds no reason for one.
    void listed_entry(uint32_t a) {
        if (p.is_entry(a)) return;
        entry(a, Reason::Computed);
        if (p.is_entry(a)) p.listed_only.insert(a);
    }

    void run() {
        for (const RangeManifest& m : ranges) {
            for (const AddressLine& a : m.textprinters) textprinters.insert(a.addr);
            for (const AddressLine& a : m.noreturns) noreturns.insert(a.addr);
            for (const PageSection& s : m.pages) {
                p.pages.insert(s.base);
                for (const AddressLine& a : s.noentries) noentries.insert(a.addr);
                for (const AddressLine& a : s.excludes) p.excluded.insert(a.addr);
                for (const PlannedHandoff& h : s.handoffs) {
                    const Insn i = decode_insn(image, h.addr);
                    p.forced[h.addr] =
                        h.form ? (*h.form == HandoffForm::Tail ? Handling::Tail : Handling::Continue)
                               : handoff_form(i);
                }
            }
        }
        for (const RangeManifest& m : ranges)
            for (const PageSection& s : m.pages) {
                for (const JumpTable& t : s.jumptables) jump_table(t);
                for (const AddressLine& t : s.textsites) code(skip_text(t.addr));
            }
        for (const RangeManifest& m : ranges)
            for (const PageSection& s : m.pages) {
                for (const EntryLine& e : s.entries) {
                    entry(e.addr, e.reason);
                    if (e.reason == Reason::Text) p.not_code.insert(e.addr);
                    else
                        code(e.addr);
                }
                // An at-once entry hands its first instruction over, in the form its class takes.
                for (const AddressLine& a : s.at_once)
                    if (!p.forced.count(a.addr)) p.forced[a.addr] = handoff_form(decode_insn(image, a.addr));
            }
        do traverse();
        while (accept_values());
        for (const RangeManifest& m : ranges)
            for (const PageSection& s : m.pages) {
                // An entry handed over at once is an entry, whether or not the analysis finds why.
                for (const AddressLine& a : s.at_once) listed_entry(a.addr);
                if (s.expected.complete) complete(s);
            }
        // Entries of the pages whose bytes the traversal never reached as code (texts, data behind
        // calls that never return) are translated as they decode, but create no entries.
        for (auto& [a, reasons] : p.entries)
            if (!p.code.count(a)) p.not_code.insert(a);
    }
};

}  // namespace

Insn Program::insn_at(uint32_t a) const {
    Insn i = decode_insn(*image, a);
    auto it = forced.find(a);
    if (it != forced.end()) {
        i.handling = it->second;
        if (!*i.why) i.why = "planned hand-off";
    }
    return i;
}

Reason first_reason(uint32_t reasons) {
    for (unsigned r = 0; r < unsigned(Reason::Count); r++)
        if (reasons & (1u << r)) return Reason(r);
    return Reason::Branch;
}

Program analyse(const ProgramImage& image, const std::vector<RangeManifest>& ranges) {
    Program p;
    p.image = &image;
    Analyser a{p, image, ranges, {}, {}, {}, {}, {}, {}, {}};
    a.run();
    return p;
}

}  // namespace rcgen
