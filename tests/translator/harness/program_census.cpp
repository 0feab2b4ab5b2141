/*
 * Records, through the interpreter's watch hooks, which control-flow shapes, hand-offs and
 * bus-access edges a run exercised, as a set of named facts. The constructor copies the image into
 * a ROM-sized buffer and installs the census as the interpret watch; the destructor clears the
 * watch, so one census watches at a time. Each instruction is decoded once, on first sight, and
 * cached by masked PC. before reads state the instruction will change (a DBcc counter, base
 * registers); after classifies the outcome from the returned PC. Loop nesting is worked out only
 * when facts() is called.
 */
#include "program_census.h"

#include <algorithm>
#include <cstring>

#include "runtime/rc_runtime.h"

namespace xlat {

namespace {

using m68kdec::Op;
using rcgen::Flow;
using rcgen::Handling;

// Masking first keeps the bits above the PC in a result word out of the page number.
uint32_t page_of(uint32_t a) { return (a & RC_PC_MASK) >> RC_PAGE_SHIFT; }

const char* displacement_size(uint16_t opcode) {
    const uint8_t low = opcode & 0xFF;
    // The low opcode byte picks the form: 0 means a 16-bit extension word, 0xFF a 32-bit one,
    // anything else is the displacement itself, e.g. 0x6706 is a byte branch of 6.
    return low == 0 ? "word" : low == 0xFF ? "long" : "byte";
}

// The blocks of 256 KB the board decodes (main_bus.cpp); a 24-bit address outside them is unmapped.
bool mapped_block(uint32_t a) {
    // Only bits 0-23 count; e.g. 0x420000 gives block 0x10, mapped, and 0x200000 gives block 0x08,
    // unmapped.
    const uint32_t block = (a & 0xFFFFFF) >> 18;
    return block <= 0x07 || (block >= 0x10 && block <= 0x13) || block == 0x18 || block == 0x19 ||
           block == 0x30 || block == 0x32;
}

// The kind of an instruction the generator has no translation for, as page manifests name them.
std::string untranslated_kind(Op op) {
    // Groups operations into the kinds the manifests name; an op not listed falls back to the
    // decoder's name.
    switch (op) {
        case Op::Addx:
        case Op::Subx:
        case Op::Negx:
        case Op::Abcd:
        case Op::Sbcd:
        case Op::Nbcd:
        case Op::RoxReg:
        case Op::RoxMem: return "x-reader";
        case Op::Divu:
        case Op::Divs:
        case Op::DivL: return "divide";
        case Op::MoveToSr:
        case Op::AndiSr:
        case Op::OriSr:
        case Op::EoriSr: return "sr-write";
        case Op::MoveFromSr: return "sr-read";
        case Op::Trap:
        case Op::Trapv:
        case Op::Trapcc:
        case Op::Chk: return "trap";
        case Op::Rte: return "rte";
        case Op::Stop: return "stop";
        default: return m68kdec::op_name(op);
    }
}

// True when an access starting before end reaches past it, e.g. a long at 0x41FFFE against
// 0x420000: 0x41FFFE < end and 0x41FFFE + 4 > end.
bool crosses(uint32_t a, uint8_t size, uint32_t end) { return a < end && a + size > end; }

}  // namespace

Census::Census(const std::vector<uint8_t>& image) {
    // Zero-padded or cut to ROM_SIZE, so decoding near the image's end reads zeros.
    image_.bytes.assign(rcgen::ROM_SIZE, 0);
    std::memcpy(image_.bytes.data(), image.data(), std::min<size_t>(image.size(), rcgen::ROM_SIZE));
    // From here every interpreted instruction calls before and after; the destructor clears the
    // hook again.
    interpret_watch = this;
}

Census::~Census() { interpret_watch = nullptr; }

const rcgen::Insn& Census::insn(uint32_t pc) {
    // Keyed by the masked PC, so a PC carrying flag bits still finds the same cache entry.
    const uint32_t a = pc & RC_PC_MASK;
    auto it = decoded_.find(a);
    if (it == decoded_.end()) it = decoded_.emplace(a, rcgen::decode_insn(image_, a)).first;
    return it->second;
}

void Census::before(uint32_t pc) {
    const rcgen::Insn& i = insn(pc);
    // The DBcc counter is the low word of the data register in the opcode's low three bits; it is
    // saved here because after sees only the updated value.
    if (i.flow == Flow::Dbcc) counter_before_ = m68ki_cpu.dar[i.in.opcode & 7] & 0xFFFF;
    // Address register n is dar[8 + n]; any base register of a form from EA_AI to EA_IX in the
    // decoder's order is checked before the instruction can change it.
    for (const m68kdec::Operand* o : {&i.in.src, &i.in.dst})
        if (o->form >= m68kdec::EA_AI && o->form <= m68kdec::EA_IX && (m68ki_cpu.dar[8 + o->reg] >> 24))
            facts_.insert("an address register with bits 24-31 set as a base");
}

void Census::after(uint32_t pc, uint32_t result) {
    const rcgen::Insn& i = insn(pc);
    const uint32_t to = result & RC_PC_MASK;
    const Op op = i.in.info.op;
    // Taken means the result PC equals the decoded target.
    const bool taken = to == i.target;
    // A taken backward branch or DBcc is kept as a (target, branch) edge for facts() to nest.
    if (taken && i.target < pc && (i.flow == Flow::Branch || i.flow == Flow::Dbcc))
        loops_.insert({i.target, pc});
    if (op == Op::Bcc || op == Op::Bra || op == Op::Bsr)
        facts_.insert(std::string("displacement ") + displacement_size(i.in.opcode));
    switch (i.flow) {
        case Flow::Branch:
            facts_.insert("branch cc " + std::to_string((i.in.opcode >> 8) & 15) +
                          (taken ? " taken" : " not taken"));
            // Falls through so a branch also counts toward "branch to itself".
            [[fallthrough]];
        case Flow::Jump:
            // pc is masked because target is a bare address.
            if (taken && i.target == (pc & RC_PC_MASK)) facts_.insert("branch to itself");
            break;
        case Flow::Dbcc: {
            const uint32_t counter = m68ki_cpu.dar[i.in.opcode & 7] & 0xFFFF;
            // DBcc decrements the counter word and stops at -1: from 0 it wraps to 0xFFFF and
            // falls through; from 1 it reaches 0 and still branches.
            if (counter_before_ == 0 && counter == 0xFFFF) facts_.insert("DBcc run out from 0");
            if (counter_before_ == 1 && counter == 0 && taken) facts_.insert("DBcc looping from 1");
            break;
        }
        case Flow::Call:
            facts_.insert(page_of(pc) == page_of(i.target) ? "call inside the page" : "call to another page");
            break;
        case Flow::JumpComputed:
        case Flow::CallComputed: {
            // An address-register-indirect operand counts as a register jump; every other form
            // counts as a table.
            const char* how = i.in.src.form == m68kdec::EA_AI ? "a register" : "a table";
            facts_.insert(std::string(i.flow == Flow::CallComputed ? "call" : "jump") + " through " + how);
            break;
        }
        default: break;
    }
    // Tests bits 24-30 of the interpreter's result, the bits a page passes on unchanged.
    if ((op == Op::Rts || op == Op::Rtr || op == Op::Rtd) && (result & 0x7F000000))
        facts_.insert("return to an address with bits 24-31 set");
    // pc + length - 1 is the instruction's last byte; e.g. a 6-byte instruction two bytes before a
    // page end ends 4 bytes into the next page. Only valid decodes have a length to trust.
    if (i.valid && page_of(pc) != page_of(pc + i.in.length - 1))
        facts_.insert("an instruction across a page end");
    // Only non-transferring instructions that landed on their next address count, so a taken
    // branch across the page end is not counted as fall-through.
    if (!i.transfers() && to == i.next() && page_of(to) != page_of(pc))
        facts_.insert("fall-through into the next page");
    // These facts repeat on every run of the instruction; the set keeps each once.
    if (i.handling != Handling::Translate) {
        facts_.insert(std::string("hand-off: ") + i.why);
        if (i.valid) facts_.insert("hand-off of " + untranslated_kind(op));
        facts_.insert(i.handling == Handling::Tail ? "hand-off in the tail form"
                                                   : "hand-off in the continue form");
        // For a non-transferring continue-form hand-off, any result other than the next address is
        // counted as an exception.
        if (i.handling == Handling::Continue && !i.transfers() && to != i.next())
            facts_.insert("an exception inside a continue-form hand-off");
    }
}

void Census::add_bus_facts(const std::vector<BusAccess>& log) {
    for (const BusAccess& a : log) {
        if (!mapped_block(a.address)) facts_.insert("unmapped space");
        if (a.size > 1 && (a.address & 1)) facts_.insert("an odd address");
        // Either 0x420000 or 0x440000 is checked as a work RAM end; a word at 0x41FFFF counts,
        // while a byte never crosses.
        if (crosses(a.address, a.size, 0x420000) || crosses(a.address, a.size, 0x440000))
            facts_.insert("an access over the end of work RAM");
        if (crosses(a.address, a.size, 0x200000)) facts_.insert("an access over the end of the program ROM");
    }
}

std::set<std::string> Census::facts() const {
    std::set<std::string> out = facts_;
    // Two loops nest when the inner's target is not before the outer's and its branch lies
    // strictly before the outer's branch; e.g. (0x100, 0x140) lies inside (0x100, 0x180). The
    // pairing is quadratic in the number of loops.
    for (const auto& outer : loops_)
        for (const auto& inner : loops_)
            if (outer != inner && outer.first <= inner.first && inner.second < outer.second)
                out.insert("a loop inside a loop");
    return out;
}

std::string missing_facts(const std::set<std::string>& facts, const std::vector<std::string>& wanted) {
    std::string out;
    // Keeps the order of wanted; a missing fact listed twice in wanted is reported twice.
    for (const std::string& w : wanted)
        if (!facts.count(w)) out += w + "\n";
    return out;
}

}  // namespace xlat
