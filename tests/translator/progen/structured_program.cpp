// Structured programs: a main loop that runs every condition both ways, calls a tree of routines and,
// one round in four, waits for
// the frame (by a test of a flag, by STOP, or spinning on a branch to itself until the level-3
// interrupt moves it on), and routines made of random statements: straight runs (random_code.h), if/else with
// every condition and displacement size, DBcc and Bcc loops (counters from 0 up, two deep, the inner one
// inside the outer one), calls in every form (BSR of each size, JSR by absolute and PC-relative address,
// through a register, through tables of addresses or of offsets, PEA and JMP), jumps through tables and
// registers, returns by RTS, RTR, RTD and RTS to an address with bits 24-31 set, and the instructions the
// pages always hand over, an exception in the middle of a block among them. Routines are laid out one after
// the other over four or five pages; at page ends one starts so that its first instruction straddles the
// boundary, or ends exactly on it.
#include "program.h"

#include <algorithm>

namespace progen {

namespace {

constexpr uint32_t STACK = 0x41C000;
constexpr uint32_t VARIABLES = 0x41D000;
constexpr uint32_t VBLANK = VARIABLES;       // byte, set by the level-2 handler
constexpr uint32_t ESCAPE = VARIABLES + 2;   // byte: the level-3 handler moves a spinning loop on
constexpr uint32_t COUNTER = VARIABLES + 4;  // long: other interrupts
constexpr uint32_t FRAMES = VARIABLES + 8;   // long: frames seen by the level-2 handler
constexpr uint32_t ROUND = VARIABLES + 12;   // long: rounds of the main loop
constexpr uint32_t SCRATCH = 0x408000;       // A5
constexpr uint32_t VIDEO = 0x61C000;         // A6
constexpr uint32_t POINTERS = 0x1F0000;
constexpr uint32_t MAIN = 0x400;
constexpr uint32_t CODE_END = 0xA000;  // five pages at most
constexpr uint32_t PAGE = 0x2000;
constexpr int ROUTINES = 64;
constexpr int ROUTINE_BUDGET = 1400;   // bytes of body at most
constexpr int LONGEST_STATEMENT = 48;  // a random instruction with its loads, and then some

enum : uint16_t {
    RTS = 0x4E75,
    RTE = 0x4E73,
    RTR = 0x4E77,
    RTD = 0x4E74,
    SAVE_COUNTERS = 0x48E7,     // MOVEM.L D6-D7,-(A7)
    RESTORE_COUNTERS = 0x4CDF,  // MOVEM.L (A7)+,D6-D7
};

class Generator {
public:
    explicit Generator(uint64_t seed) : rng_(seed ^ 0x5354525543545552), code_(rng_, rules(), targets()) {}

    Program build();

private:
    struct PendingTable {
        Label label;
        JumpTable table;
        std::vector<Label> targets;
    };

    static RegisterRules rules() {
        RegisterRules r;
        r.free = 0x1F3F;                      // D0-D5, A0-A4
        r.fixed_bases = 1u << 13 | 1u << 14;  // A5 (scratch RAM) and A6 (text RAM)
        return r;
    }

    static Targets targets() {
        std::vector<uint32_t> aims = aim_addresses(STACK_LOW, STACK_HIGH);
        const uint32_t count = uint32_t(aims.size());
        return Targets{std::move(aims), POINTERS, count};
    }

    static constexpr uint32_t STACK_LOW = 0x14000, STACK_HIGH = 0x1E000;  // RAM offsets kept from aims

    void handlers();
    void main_loop();
    void routine(int index);
    void page_edge();
    int block(int loop_depth, int budget);
    int statement(int loop_depth, int budget);
    void straight(int count);
    void condition_setup();
    void condition_sweep();
    void if_else(int loop_depth, int budget);
    void dbcc_loop(int loop_depth, int budget);
    void bcc_loop(int loop_depth, int budget);
    void call(int child);
    void table_call(const std::vector<int>& children, bool offsets);
    void switch_jump(int loop_depth, int budget);
    void register_jump();
    void system_instruction();
    void ret();
    void index_from_round(int count);
    void put_tables();
    // An outer loop's body has room for an inner loop, and an inner loop's for a statement.
    static int loop_body(int loop_depth, int budget) {
        return loop_depth ? (budget - LONGEST_STATEMENT) / 2 : (budget - 2 * LONGEST_STATEMENT) / 2;
    }
    Disp size_for(int budget) {
        if (budget <= 100 && below(rng_, 2)) return Disp::Byte;
        return below(rng_, 2) ? Disp::Word : Disp::Long;
    }
    // An opcode whose full-format extension word carries a word displacement from itself to `table`.
    void pc_indexed(uint16_t opcode, uint16_t extension, Label table) {
        a_.word(opcode);
        const Label ext = a_.here();
        a_.word(extension);
        a_.dc_offset(table, ext);
    }
    void target_here(Label l) {
        a_.bind(l);
        p_.branch_targets.push_back(a_.pc());
    }
    void successor_here() { p_.branch_targets.push_back(a_.pc()); }

    Rng rng_;
    RandomCode code_;
    Assembler a_;
    Program p_;
    std::vector<Label> routine_labels_;
    std::vector<std::vector<int>> children_;  // [0]: what the main loop calls; [i + 1]: routine i
    std::vector<PendingTable> pending_;       // tables placed behind the current routine's return
    std::vector<std::pair<Label, JumpTable>> tables_;
    std::vector<std::pair<Label, const char*>> values_;  // code addresses the program takes as values
    Label after_spin_;
    int edges_ = 0;  // page ends with a routine at the edge
};

Program Generator::build() {
    const Label main = a_.label();
    put_vectors_and_handlers(a_, p_, STACK, main, COUNTER);
    put_pointer_table(a_, POINTERS, aim_addresses(STACK_LOW, STACK_HIGH));
    for (int i = 0; i < ROUTINES; ++i) routine_labels_.push_back(a_.label());
    // A tree: each routine has one caller among the few before it (or the main loop), so each runs at most
    // once per round of the main loop and none calls itself.
    children_.resize(ROUTINES + 1);
    for (int i = 0; i < ROUTINES; ++i) {
        const int lowest = std::max(-1, i - 4);
        const int parent = i < 3 ? -1 : lowest + int(below(rng_, uint32_t(i - lowest)));
        children_[size_t(parent + 1)].push_back(i);
    }
    after_spin_ = a_.label();
    a_.org(0x140);
    handlers();
    a_.org(MAIN);
    a_.bind(main);
    p_.entries.push_back({MAIN, "vector"});
    main_loop();
    put_tables();
    for (int i = 0; i < ROUTINES; ++i) routine(i);
    if (a_.pc() > CODE_END) throw GenerationError("routines run past the code pages");
    p_.code_end = a_.pc();
    p_.image = a_.image();
    for (auto& [l, table] : tables_) {
        table.address = a_.address(l);
        table.base = table.address;
        p_.tables.push_back(table);
    }
    for (auto& [l, reason] : values_) p_.entries.push_back({a_.address(l), reason});
    for (uint32_t address : code_.continuations()) p_.entries.push_back({address, "continuation"});
    p_.entries.push_back({a_.address(after_spin_), "continuation"});
    std::sort(p_.branch_targets.begin(), p_.branch_targets.end());
    p_.branch_targets.erase(std::unique(p_.branch_targets.begin(), p_.branch_targets.end()),
                            p_.branch_targets.end());
    return p_;
}

void Generator::handlers() {
    // Level 2 (frame start): the frame flag and the frame count.
    const uint32_t level2 = a_.pc();
    a_.words({0x50F9, uint16_t(VBLANK >> 16), uint16_t(VBLANK)});  // ST VBLANK
    a_.words({0x52B9, uint16_t(FRAMES >> 16), uint16_t(FRAMES)});  // ADDQ.L #1,FRAMES
    a_.word(RTE);
    // Level 3: moves a loop spinning on itself on, when asked to, by rewriting the stacked PC.
    const uint32_t level3 = a_.pc();
    a_.words({0x4A39, uint16_t(ESCAPE >> 16), uint16_t(ESCAPE)});  // TST.B ESCAPE
    const Label done = a_.label();
    a_.branch(7, done, Disp::Byte);  // BEQ.S done
    successor_here();
    a_.words({0x4239, uint16_t(ESCAPE >> 16), uint16_t(ESCAPE)});  // CLR.B ESCAPE
    a_.word(0x2F7C);                                               // MOVE.L #after_spin,(2,A7)
    a_.dc_long(after_spin_);
    a_.word(0x0002);
    target_here(done);
    a_.word(RTE);
    const uint32_t pc = a_.pc();
    a_.org(26 * 4);
    a_.longword(level2);
    a_.longword(level3);
    a_.org(pc);
    p_.entries.push_back({level2, "vector"});
    p_.entries.push_back({level3, "vector"});
}

// D0 = an index into a table of `count` entries (a power of two), from the round count.
void Generator::index_from_round(int count) {
    a_.words({0x2039, uint16_t(ROUND >> 16), uint16_t(ROUND)});  // MOVE.L ROUND,D0
    if (below(rng_, 2)) a_.word(0xE288);                         // LSR.L #1,D0
    a_.words({0x0240, uint16_t(count - 1)});                     // ANDI.W #count-1,D0
}

void Generator::main_loop() {
    a_.words({0x2A7C, uint16_t(SCRATCH >> 16), uint16_t(SCRATCH)});  // MOVEA.L #SCRATCH,A5
    a_.words({0x2C7C, uint16_t(VIDEO >> 16), uint16_t(VIDEO)});      // MOVEA.L #VIDEO,A6
    a_.words({0x7C00, 0x7E00});                                      // MOVEQ #0,D6 / MOVEQ #0,D7
    const Label loop = a_.label();
    target_here(loop);
    a_.words({0x46FC, 0x2000});                                  // MOVE #$2000,SR: interrupts on
    a_.words({0x52B9, uint16_t(ROUND >> 16), uint16_t(ROUND)});  // ADDQ.L #1,ROUND
    condition_sweep();
    // The first two by a table, one each round in turn; the others by the forms call() draws.
    table_call({children_[0][0], children_[0][1]}, true);
    for (size_t i = 2; i < children_[0].size(); ++i) call(children_[0][i]);
    a_.words({0x46FC, 0x2000});  // again, whatever the routines left in the mask
    successor_here();
    // One round in four waits for the next frame, in one of three ways in turn.
    a_.words({0x2039, uint16_t(ROUND >> 16), uint16_t(ROUND)});  // MOVE.L ROUND,D0
    a_.words({0x0240, 0x0003});                                  // ANDI.W #3,D0
    a_.branch(6, loop, Disp::Word);                              // BNE loop
    successor_here();
    a_.words(
        {0x2039, uint16_t(ROUND >> 16), uint16_t(ROUND), 0xE488, 0x0240, 0x0003});  // D0 = ROUND >> 2 & 3
    const Label by_stop = a_.label(), by_spin = a_.label(), waited = a_.label(), test = a_.label();
    a_.words({0x0C40, 0x0001});  // CMPI.W #1,D0
    a_.branch(7, by_stop, Disp::Byte);
    successor_here();
    a_.words({0x0C40, 0x0002});  // CMPI.W #2,D0
    a_.branch(7, by_spin, Disp::Word);
    successor_here();
    target_here(test);                                             // a flag test that branches back to itself
    a_.words({0x4A39, uint16_t(VBLANK >> 16), uint16_t(VBLANK)});  // TST.B VBLANK
    a_.branch(7, test, Disp::Byte);
    successor_here();
    a_.branch(0, waited, Disp::Byte);
    target_here(by_stop);
    a_.words({0x4E72, 0x2000});  // STOP #$2000
    successor_here();
    a_.branch(0, waited, Disp::Word);
    target_here(by_spin);
    a_.words({0x50F9, uint16_t(ESCAPE >> 16), uint16_t(ESCAPE)});  // ST ESCAPE
    const Label spin = a_.label();
    target_here(spin);
    a_.branch(0, spin, Disp::Byte);  // BRA.S * until the level-3 interrupt moves it on
    a_.bind(after_spin_);
    target_here(waited);
    a_.words({0x4239, uint16_t(VBLANK >> 16), uint16_t(VBLANK)});  // CLR.B VBLANK
    a_.branch(0, loop, below(rng_, 2) ? Disp::Word : Disp::Long);
}

// The first two page ends the routines come near get a routine at the edge, one straddling it and one
// ending its first instruction on it; later ones by chance.
void Generator::page_edge() {
    const uint32_t boundary = (a_.pc() + PAGE) & ~(PAGE - 1);
    const uint32_t room = boundary - a_.pc();
    if (room > (edges_ < 2 ? uint32_t(ROUTINE_BUDGET) : 96) || room < 8) return;
    a_.pad_to(boundary - (edges_ == 0 ? 2 : edges_ == 1 ? 4 : below(rng_, 2) ? 2 : 4));
    ++edges_;
}

void Generator::routine(int index) {
    page_edge();
    a_.bind(routine_labels_[size_t(index)]);
    p_.instruction_starts.push_back(a_.pc());
    a_.words({SAVE_COUNTERS, 0x0300});
    // Calls stand at the routine's top level (never inside a loop), among the other statements.
    std::vector<int> children = children_[size_t(index + 1)];
    int budget = ROUTINE_BUDGET;
    while (!children.empty() || (budget > 2 * LONGEST_STATEMENT && below(rng_, 16))) {
        if (!children.empty() && below(rng_, 3) == 0) {
            const size_t n = children.size() >= 4 && below(rng_, 2) ? 4 : 2;
            if (children.size() >= n && below(rng_, 3) == 0) {
                table_call(std::vector<int>(children.end() - long(n), children.end()), below(rng_, 2));
                children.resize(children.size() - n);
            } else {
                call(children.back());
                children.pop_back();
            }
            continue;
        }
        budget -= statement(0, std::min(budget, 420));
    }
    ret();
    put_tables();
}

void Generator::ret() {
    a_.words({RESTORE_COUNTERS, 0x00C0});
    switch (below(rng_, 6)) {
        case 0:
            a_.words({0x0017, 0x005A});
            a_.word(RTS);
            break;                               // ORI.B #$5A,(A7): bits 24-31 set
        case 1: a_.words({0x3F00, RTR}); break;  // MOVE.W D0,-(A7) / RTR
        case 2: a_.words({RTD, 0x0000}); break;  // RTD #0
        default: a_.word(RTS); break;
    }
}

void Generator::put_tables() {
    for (PendingTable& t : pending_) {
        a_.bind(t.label);
        for (Label target : t.targets) {
            if (std::string(t.table.form) == "long-address") a_.dc_long(target);
            else
                a_.dc_offset(target, t.label);
        }
        tables_.emplace_back(t.label, t.table);
    }
    pending_.clear();
}

int Generator::block(int loop_depth, int budget) {
    const uint32_t start = a_.pc();
    do statement(loop_depth, budget - int(a_.pc() - start));
    while (int(a_.pc() - start) + 2 * LONGEST_STATEMENT < budget && below(rng_, 3));
    return int(a_.pc() - start);
}

// Emits at most `budget` bytes, nothing when the budget is too small for anything.
int Generator::statement(int loop_depth, int budget) {
    const uint32_t start = a_.pc();
    const uint32_t kind = below(rng_, 16);
    if (budget >= 6 * LONGEST_STATEMENT && kind < 3) {
        if_else(loop_depth, budget);
    } else if (budget >= (loop_depth ? 3 : 5) * LONGEST_STATEMENT && loop_depth < 2 && kind < 6) {
        if (below(rng_, 2)) dbcc_loop(loop_depth, budget);
        else
            bcc_loop(loop_depth, budget);
    } else if (budget >= 8 * LONGEST_STATEMENT && kind == 6) {
        switch_jump(loop_depth, budget);
    } else if (budget >= 2 * LONGEST_STATEMENT && kind == 7) {
        register_jump();
    } else if (budget >= 2 * LONGEST_STATEMENT && kind == 8) {
        system_instruction();
    } else if (budget >= LONGEST_STATEMENT) {
        straight(1 + int(below(rng_, std::min<uint32_t>(4, uint32_t(budget / LONGEST_STATEMENT)))));
    }
    return int(a_.pc() - start);
}

void Generator::straight(int count) {
    for (int i = 0; i < count; ++i) {
        p_.instruction_starts.push_back(a_.pc());
        if (below(rng_, 30) == 0) code_.emit_system(a_);
        else
            code_.emit(a_);
    }
}

// Flags worth branching on: those of a random instruction, or a test or compare after it.
void Generator::condition_setup() {
    straight(1);
    switch (below(rng_, 4)) {
        case 0: a_.word(uint16_t(0x4A00 | below(rng_, 3) << 6 | below(rng_, 6))); break;  // TST.s Dn
        case 1: a_.word(uint16_t(0xB040 | below(rng_, 6) << 9 | below(rng_, 6))); break;  // CMP.W Dm,Dn
        case 2: a_.word(uint16_t(0xD040 | below(rng_, 6) << 9 | below(rng_, 6))); break;  // ADD.W Dm,Dn: V
        default: break;
    }
}

// Every condition both ways, whatever the random statements give: a compare of a pair from a table
// (chosen by the round) that makes one of eight flag patterns, then each condition branching over an
// instruction that keeps the flags.
void Generator::condition_sweep() {
    static constexpr uint16_t pairs[8][2] = {{0, 0},           {1, 0},           {0, 1},
                                             {0x8000, 1},      {0x7FFF, 0xFFFF}, {0xFFFF, 1},
                                             {0x8000, 0x7FFF}, {0x8000, 0x8001}};
    const Label table = a_.label(), second = a_.label(), over = a_.label();
    index_from_round(8);
    a_.word(0xE548);                     // LSL.W #2,D0
    pc_indexed(0x323B, 0x0120, table);   // MOVE.W (table,PC,D0.W),D1
    pc_indexed(0x343B, 0x0120, second);  // MOVE.W (table+2,PC,D0.W),D2
    a_.word(0xB242);                     // CMP.W D2,D1
    for (int cc = 2; cc < 16; ++cc) {
        const Label skip = a_.label();
        a_.branch(cc, skip, Disp::Byte);
        successor_here();
        a_.word(0x5249);  // ADDQ.W #1,A1
        target_here(skip);
    }
    a_.branch(0, over, Disp::Byte);
    a_.bind(table);
    for (const auto& pair : pairs) {
        a_.word(pair[0]);
        if (&pair == &pairs[0]) a_.bind(second);
        a_.word(pair[1]);
    }
    target_here(over);
}

void Generator::if_else(int loop_depth, int budget) {
    condition_setup();
    const Label otherwise = a_.label(), end = a_.label();
    const int inner = (budget - 3 * LONGEST_STATEMENT) / 2;
    const Disp then_size = size_for(inner);
    const bool has_else = below(rng_, 2);
    const Disp end_size = size_for(inner);
    a_.branch(2 + int(below(rng_, 14)), otherwise, then_size);
    successor_here();
    // A short branch must not jump to the next word (that would be a word displacement): the
    // block it skips holds at least one instruction.
    block(loop_depth, (then_size == Disp::Byte ? std::min(inner, 100) : inner) - (has_else ? 6 : 0));
    if (has_else) a_.branch(0, end, end_size);
    target_here(otherwise);
    if (has_else) block(loop_depth, end_size == Disp::Byte ? std::min(inner, 100) : inner);
    a_.bind(end);
    if (has_else) p_.branch_targets.push_back(a_.pc());
}

// Counters 0 and 1 come often: the loop that runs once and the one that runs twice.
void Generator::dbcc_loop(int loop_depth, int budget) {
    const int counter = loop_depth == 0 ? 7 : 6;
    static constexpr uint8_t counts[] = {0, 1, 0, 1, 2, 3, 5, 9};
    a_.word(uint16_t(0x7000 | counter << 9 | counts[below(rng_, 8)]));  // MOVEQ #n,Dk
    const Label head = a_.label();
    target_here(head);
    block(loop_depth + 1, loop_body(loop_depth, budget));
    a_.dbcc(int(below(rng_, 16)), counter, head);
    successor_here();
}

void Generator::bcc_loop(int loop_depth, int budget) {
    const int counter = loop_depth == 0 ? 7 : 6;
    a_.word(uint16_t(0x7000 | counter << 9 | (1 + below(rng_, 6))));  // MOVEQ #1-6,Dk
    const Label head = a_.label();
    target_here(head);
    const int body = block(loop_depth + 1, loop_body(loop_depth, budget));
    a_.word(uint16_t(0x5340 | counter));                 // SUBQ.W #1,Dk
    static constexpr int conditions[] = {6, 14, 2, 10};  // NE, GT, HI, PL: each stops at zero or just past
    const Disp size = body < 110 && below(rng_, 2) ? Disp::Byte : below(rng_, 2) ? Disp::Word : Disp::Long;
    a_.branch(conditions[below(rng_, 4)], head, size);
    successor_here();
}

void Generator::call(int child) {
    const Label target = routine_labels_[size_t(child)];
    switch (below(rng_, 7)) {
        case 0: a_.branch(1, target, Disp::Word); break;  // BSR.W
        case 1: a_.branch(1, target, Disp::Long); break;  // BSR.L
        case 2: a_.jsr_long(target); break;
        case 3:
            // The callee lies at most a few routines ahead.
            if (a_.pc() + 5 * (ROUTINE_BUDGET + 400) < 0x8000) a_.jsr_word(target);
            else
                a_.jsr_pc(target);
            break;
        case 4: a_.jsr_pc(target); break;
        case 5:
            a_.move_address(target, 8);                                              // MOVEA.L #target,A0
            if (below(rng_, 2)) a_.words({0x2008, 0x0080, 0x7F00, 0x0000, 0x2040});  // bits 24-31 set in A0
            a_.word(0x4E90);                                                         // JSR (A0)
            break;
        default: {  // PEA of the return point, then a jump
            const Label back = a_.label();
            a_.pea_pc(back);
            a_.jmp_long(target);
            a_.bind(back);
            values_.emplace_back(back, "value");
            break;
        }
    }
    successor_here();
}

// Calls one of `children`, chosen by the round, through a table of offsets (JSR through the table)
// or of addresses (loaded into A0 first); the table stands behind the routine's return.
void Generator::table_call(const std::vector<int>& children, bool offsets) {
    PendingTable t{a_.label(), JumpTable{0, int(children.size()), "", 0}, {}};
    for (int child : children) t.targets.push_back(routine_labels_[size_t(child)]);
    index_from_round(int(children.size()));
    if (!offsets) {
        t.table.form = "long-address";
        pc_indexed(0x207B, 0x0520, t.label);  // MOVEA.L (table,PC,D0.W*4),A0
        a_.word(0x4E90);                      // JSR (A0)
    } else {
        t.table.form = "word-offset";
        a_.word(0xD040);                      // ADD.W D0,D0
        pc_indexed(0x303B, 0x0120, t.label);  // MOVE.W (table,PC,D0.W),D0
        pc_indexed(0x4EBB, 0x0120, t.label);  // JSR (table,PC,D0.W)
    }
    successor_here();
    pending_.push_back(std::move(t));
}

// A jump through a table of offsets to one of a few cases, each going on at a common end.
void Generator::switch_jump(int loop_depth, int budget) {
    const int n = below(rng_, 2) ? 2 : 4;
    PendingTable t{a_.label(), JumpTable{0, n, "word-offset", 0}, {}};
    index_from_round(n);
    a_.word(0xD040);                      // ADD.W D0,D0
    pc_indexed(0x303B, 0x0120, t.label);  // MOVE.W (table,PC,D0.W),D0
    a_.words({0x4EFB, 0x0002});           // JMP (2,PC,D0.W): the table follows
    a_.bind(t.label);
    std::vector<Label> cases;
    for (int i = 0; i < n; ++i) {
        cases.push_back(a_.label());
        a_.dc_offset(cases.back(), t.label);
    }
    tables_.emplace_back(t.label, t.table);
    const Label end = a_.label();
    const int each = (budget - 4 * LONGEST_STATEMENT) / n;
    for (int i = 0; i < n; ++i) {
        a_.bind(cases[size_t(i)]);
        block(loop_depth, each - 6);
        if (i + 1 < n) a_.branch(0, end, Disp::Long);
    }
    a_.bind(end);
    p_.branch_targets.push_back(a_.pc());
}

// A jump through a register to a code address loaded as a value; the word skipped is never run.
void Generator::register_jump() {
    const Label target = a_.label();
    const int reg = int(below(rng_, 5));
    a_.lea_pc(target, reg);
    a_.word(uint16_t(0x4ED0 | reg));  // JMP (An)
    a_.word(0x4AFC);
    a_.bind(target);
    values_.emplace_back(target, "value");
}

// One of the instructions the pages always hand to the interpreter. Where one can take an exception,
// the handler's return point behind it is an entry.
void Generator::system_instruction() {
    p_.instruction_starts.push_back(a_.pc());
    auto trap_point = [&] { p_.entries.push_back({a_.pc(), "continuation"}); };
    switch (below(rng_, 10)) {
        case 0:
            a_.words({0xD181, 0x9743, 0x4084, 0xC101, 0x8303, 0x4800});
            break;                                  // ADDX SUBX NEGX ABCD SBCD NBCD
        case 1: a_.words({0xE790, 0xE272}); break;  // ROXL.L #3,D0 / ROXR.W D1,D2
        case 2:  // a division, by zero every other time: the exception comes in the middle of the block
            a_.word(uint16_t(0x7200 | below(rng_, 2) * (1 + below(rng_, 100))));  // MOVEQ #0 or #1-100,D1
            a_.word(below(rng_, 2) ? 0x80C1 : 0x81C1);                            // DIVU.W / DIVS.W D1,D0
            trap_point();
            a_.words({0x4C41, uint16_t(0x2002 | below(rng_, 2) << 11)});  // DIVU.L / DIVS.L D1,D2
            trap_point();
            break;
        case 3:
            a_.word(0x4181);  // CHK.W D1,D0
            trap_point();
            a_.word(0x4E76);  // TRAPV
            trap_point();
            a_.word(uint16_t(0x50FC | below(rng_, 16) << 8));  // TRAPcc
            trap_point();
            break;
        case 4:
            a_.word(uint16_t(0x4E40 | below(rng_, 16)));  // TRAP #n
            trap_point();
            break;
        case 5: {  // a memory-indirect read: ([pointer].L),D0
            const uint32_t pointer = POINTERS + 4 * below(rng_, 32);
            a_.words({0x2030, 0x01F1, uint16_t(pointer >> 16), uint16_t(pointer)});
            break;
        }
        case 6:  // MOVEM with its address register in the list
            a_.words({0x207C, uint16_t(SCRATCH >> 16), uint16_t(SCRATCH + 0x100), 0x48E0,
                      0x8080});  // MOVEM.L D0/A0,-(A0)
            a_.words({0x227C, uint16_t(SCRATCH >> 16), uint16_t(SCRATCH + 0x200), 0x4CD9,
                      0x0202});  // MOVEM.L (A1)+,D1/A1
            break;
        case 7: a_.words({0xE3A8, 0xE4A3, 0xE9BD}); break;  // LSL.L D1,D0 / ASR.L D2,D3 / ROL.L D4,D5
        default: code_.emit_system(a_); break;
    }
    straight(1);  // something after it in the same block
}

}  // namespace

Program structured_program(uint64_t seed) { return Generator(seed).build(); }

}  // namespace progen
