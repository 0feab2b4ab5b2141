// The C++ of a page function. Every translated instruction does what the interpreter's handler for
// its opcode does, in the same order of memory accesses and register updates; its charge is added
// after its last access, and the sum of charges not yet added is written to rc_cycles before
// anything can observe it (a bus access, a hand-off, a slice test, a return).
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include "page.h"
#include "units.h"

namespace rcgen {
namespace {

using m68kdec::Op;
using m68kdec::Operand;

// Masks in the same bit order as Node::live_out and FlagUse (X N Z V C in bits 4-0), so that
// use.written & live_out selects the codes an instruction must compute.
enum : uint8_t { F_X = 0x10, F_N = 0x08, F_Z = 0x04, F_V = 0x02, F_C = 0x01 };

// A 24-bit address as a six-digit unsigned C++ literal, e.g. 0x12345 becomes "0x012345u"; used for
// PCs and RAM and ROM offsets.
std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06Xu", v);
    return buf;
}
std::string hex32(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", v);
    return buf;
}
// Label names hold the address in lower-case hex, e.g. 0x4a2 gives "L0004a2", so each entry or
// join point has one name in the function.
std::string label(uint32_t a) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "L%06x", a);
    return buf;
}
std::string num(int64_t v) { return std::to_string(v); }

// Any size other than 1 or 2 is treated as a long, so callers pass 1, 2 or 4 only.
uint32_t size_mask(unsigned s) { return s == 1 ? 0xFFu : s == 2 ? 0xFFFFu : 0xFFFFFFFFu; }
std::string mask_hex(unsigned s) { return hex32(size_mask(s)); }
std::string dreg(unsigned n) { return "r" + num(n); }
// The address registers follow the data registers in the local file: A0 is r8 and A7, the stack
// pointer, is r15.
std::string areg(unsigned n) { return "r" + num(8 + n); }

// N from a result of size s.
std::string nflag(unsigned s, const std::string& r) {
    // fn holds N in bit 7: a byte result is used as is, a word's bit 15 is shifted down 8 and a
    // long's bit 31 down 24; higher bits of the local are never tested.
    return s == 1 ? r : s == 2 ? "(" + r + ") >> 8" : "(" + r + ") >> 24";
}
std::string sign_extend(unsigned s, const std::string& v) {
    // Casting through int8_t or int16_t before widening copies the sign bit, e.g. 0x80 becomes
    // 0xFFFFFF80.
    if (s == 1) return "uint32_t(int32_t(int8_t(" + v + ")))";
    if (s == 2) return "uint32_t(int32_t(int16_t(" + v + ")))";
    return v;
}
// The low s bytes of a register replaced by v.
std::string set_low(unsigned s, const std::string& reg, const std::string& v) {
    // Longs replace the whole register; for a word into r3 the upper half is kept with mask
    // 0xFFFF0000 and the new value is masked to 0xFFFF.
    if (s == 4) return reg + " = " + v + ";";
    return reg + " = (" + reg + " & " + hex32(~size_mask(s)) + ") | ((" + v + ") & " + mask_hex(s) + ");";
}

std::string condition(unsigned cc) {
    // Indexed by the 68000 condition field in its standard order (T, F, HI, LS, CC, CS, NE, EQ,
    // VC, VS, PL, MI, GE, LT, GT, LE). C is read at bit 8 of fc, N and V at bit 7, and fz is
    // nonzero when Z is clear, so EQ tests !fz.
    static const char* const conditions[16] = {"true",
                                               "false",
                                               "!(fc & 0x100) && fz",
                                               "(fc & 0x100) || !fz",
                                               "!(fc & 0x100)",
                                               "(fc & 0x100)",
                                               "fz",
                                               "!fz",
                                               "!(fv & 0x80)",
                                               "(fv & 0x80)",
                                               "!(fn & 0x80)",
                                               "(fn & 0x80)",
                                               "!((fn ^ fv) & 0x80)",
                                               "((fn ^ fv) & 0x80)",
                                               "!((fn ^ fv) & 0x80) && fz",
                                               "((fn ^ fv) & 0x80) || !fz"};
    // Only the low four bits index the table, so callers may pass a wider field: Scc passes opcode
    // >> 8, e.g. 0x57 selects entry 7.
    return conditions[cc & 15];
}

// The register file, the condition codes and the time in locals, and back: "local = field" pairs,
// one bit each in a set of locals.
std::vector<std::pair<std::string, std::string>> state_locals() {
    // The order fixes the bit numbers used by every locals set: r0-r15 are bits 0-15, fx..fc bits
    // 16-20 and cy bit 21, 22 entries in all.
    std::vector<std::pair<std::string, std::string>> v;
    for (int i = 0; i < 16; i++) v.push_back({"r" + num(i), "c.dar[" + num(i) + "]"});
    v.insert(v.end(), {{"fx", "c.x_flag"},
                       {"fn", "c.n_flag"},
                       {"fz", "c.not_z_flag"},
                       {"fv", "c.v_flag"},
                       {"fc", "c.c_flag"},
                       {"cy", "rc_cycles"}});
    return v;
}
// Bit mask of all 22 entries of state_locals().
constexpr uint32_t ALL_LOCALS = (1u << 22) - 1;
constexpr uint32_t TIME_LOCAL = 1u << 21;  // cy: always stored, every instruction charges

// Loads every local plus se, the slice end that edge() compares cy against; se is only read, so it
// never appears in the store lists.
std::string load_state() {
    std::string s;
    for (auto& [local, field] : state_locals()) s += local + " = " + field + "; ";
    return s + "se = rc_slice_end;";
}
// Stores only the locals in set, always including cy. Because cy is always present the string is
// never empty, so pop_back only drops the trailing space.
std::string store_state(uint32_t set) {
    std::string s;
    const auto locals = state_locals();
    for (size_t i = 0; i < locals.size(); i++)
        if ((set | TIME_LOCAL) & (1u << i)) s += locals[i].second + " = " + locals[i].first + "; ";
    s.pop_back();
    return s;
}
// The locals an instruction's code assigns.
uint32_t assigned_locals(const std::string& code) {
    uint32_t set = 0;
    const auto locals = state_locals();
    for (size_t i = 0; i < locals.size(); i++) {
        const std::string& name = locals[i].first;
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            const bool starts = at == 0 || !(std::isalnum(uint8_t(code[at - 1])) || code[at - 1] == '_');
            size_t after = at + name.size();
            if (!starts ||
                (after < code.size() && (std::isalnum(uint8_t(code[after])) || code[after] == '_')))
                continue;
            while (after < code.size() && code[after] == ' ') after++;
            const std::string op = code.substr(after, 2);
            // A lone '=' counts but "==" does not; the compound forms covered are +=, -=, |= and
            // &=.
            if ((op[0] == '=' && op != "==") || op == "+=" || op == "-=" || op == "|=" || op == "&=")
                set |= 1u << i;
        }
    }
    return set;
}

// An operand address: a constant known when the page is made, or a C++ expression.
struct Addr {
    bool constant = false;
    uint32_t value = 0;
    std::string expr;
    // Proven to stay inside the program ROM for an access of rom_size bytes (PC-relative tables).
    bool in_rom = false;
};

// Writes one page function into out_: each node becomes a braced block in address order, charges
// gather in pending_ until an observer needs cy, and every exit stores only the locals that the
// paths to it may have changed.
class Emitter {
public:
    Emitter(const Page& page, const Program& program) : page_(page), program_(program) {}

    std::string function();

private:
    const Page& page_;
    const Program& program_;
    std::ostringstream out_;
    // Charges of the straight-line instructions since the last "cy +=", added lazily so a run of
    // instructions costs one addition.
    int pending_ = 0;  // charges not yet added to rc_cycles
    // Reset by emit_node for each node; the temporaries t0, t1... live in the node's own braces,
    // so names repeat safely across nodes.
    int temp_ = 0;
    const Node* node_ = nullptr;
    uint8_t store_ = 0;  // condition codes the current instruction stores
    // Locals (bit per state_locals() entry) the instructions may have changed since the function
    // was entered or the interpreter last ran, before the current node; and each node's own.
    uint32_t changed_ = 0;
    // Per node PC, the locals its translated code assigns, found by the dry pass in function();
    // hand-offs record 0.
    std::map<uint32_t, uint32_t> writes_;
    std::map<uint32_t, std::string> epilogues_;  // stored set -> label
    // Set during the dry pass so that drafts register no epilogue labels.
    bool dry_ = false;

    uint32_t writes_of(const Node* n) const {
        auto it = writes_.find(n->insn.pc);
        // During the dry pass the current node has no entry yet, so its exits store all locals.
        return it == writes_.end() ? ALL_LOCALS : it->second;
    }
    std::string epilogue(uint32_t set) {
        if (dry_) return "leave";
        auto it = epilogues_.find(set);
        // Labels are numbered in order of first use, e.g. the first distinct set gets "leave0";
        // equal sets share one epilogue.
        if (it == epilogues_.end())
            it = epilogues_.emplace(set, "leave" + num(int64_t(epilogues_.size()))).first;
        return it->second;
    }
    void emit_node(uint32_t a, const Node& n, uint32_t& expected);
    std::map<uint32_t, uint32_t> changed_before();

    const Insn& insn() const { return node_->insn; }
    std::string temp() { return "t" + num(temp_++); }
    void line(const std::string& s) { out_ << "    " << s << "\n"; }

    // Adding the pending charges to the local cy; rc_cycles itself is only written by publish_time
    // and the epilogues.
    void flush() {
        if (pending_) line("cy += " + num(pending_) + ";");
        pending_ = 0;
    }
    // Before a call that may reach the bus, whose devices read the main CPU's time.
    void publish_time() {
        flush();
        line("rc_cycles = cy;");
    }
    // Control leaves the function with `result` through the epilogue that stores what the paths to
    // here may have changed.
    void leave(const std::string& result) {
        // The node's own writes are added to changed_ because changed_ covers only what happened
        // before the node.
        line("{ next = " + result + "; goto " + epilogue(changed_ | writes_of(node_)) + "; }");
    }

    // ---- flags -------------------------------------------------------------------------------
    void flag(uint8_t f, const char* field, const std::string& value) {
        // The lowest set bit of f picks the local: bit 0 C is fc, up to bit 4 X in fx. Only flags
        // that are written and still live (store_) produce code, so a dead flag costs nothing.
        static const char* const locals[] = {"fc", "fv", "fz", "fn", "fx"};  // by bit: C V Z N X
        unsigned bit = 0;
        while (!(f & (1u << bit))) bit++;
        (void)field;
        if (store_ & f) line(std::string(locals[bit]) + " = " + value + ";");
    }
    // Moves and logic ops clear V and C; Z is stored as "not zero", nonzero when the masked value
    // is nonzero.
    void logic_flags(unsigned s, const std::string& v) {
        flag(F_N, "n_flag", nflag(s, v));
        flag(F_Z, "not_z_flag", "(" + v + ") & " + mask_hex(s));
        flag(F_V, "v_flag", "0");
        flag(F_C, "c_flag", "0");
    }
    // src and dst are zero-extended operands, so for bytes and words the carry sits in r itself:
    // 0xFF + 0x01 = 0x100 has bit 8 set (C and X), while r & 0xFF = 0 marks Z. A long sum loses
    // its carry, so bit 31 of the carry-out expression is shifted to bit 8.
    void add_flags(unsigned s, const std::string& src, const std::string& dst, const std::string& r) {
        flag(F_N, "n_flag", nflag(s, r));
        // V is the sign bit of (src ^ r) & (dst ^ r): set when both operands differ in sign from
        // the result, e.g. bytes 0x40 + 0x40 = 0x80.
        flag(F_V, "v_flag", nflag(s, "(" + src + " ^ " + r + ") & (" + dst + " ^ " + r + ")"));
        const std::string carry =
            s == 4   ? "((" + src + " & " + dst + ") | (~" + r + " & (" + src + " | " + dst + "))) >> 23"
            : s == 1 ? r
                     : r + " >> 8";
        flag(F_X, "x_flag", carry);
        flag(F_C, "c_flag", carry);
        flag(F_Z, "not_z_flag", r + " & " + mask_hex(s));
    }
    // For r = dst - src. A byte borrow wraps r to 0xFFFFFFxx, so 0x00 - 0x01 = 0xFFFFFFFF has bit
    // 8 set and C is set. sets_x is false for the compares, which leave X alone.
    void cmp_flags(unsigned s, const std::string& src, const std::string& dst, const std::string& r,
                   bool sets_x) {
        flag(F_N, "n_flag", nflag(s, r));
        flag(F_V, "v_flag", nflag(s, "(" + src + " ^ " + dst + ") & (" + r + " ^ " + dst + ")"));
        const std::string carry =
            s == 4   ? "((" + src + " & " + r + ") | (~" + dst + " & (" + src + " | " + r + "))) >> 23"
            : s == 1 ? r
                     : r + " >> 8";
        flag(F_C, "c_flag", carry);
        if (sets_x) flag(F_X, "x_flag", carry);
        flag(F_Z, "not_z_flag", r + " & " + mask_hex(s));
    }

    // ---- operands ----------------------------------------------------------------------------
    // The index of a 68020 brief or full extension word (no memory indirection).
    std::string index_term(uint16_t ext) {
        // Bits 15-12 pick r0-r15, so index registers may be data or address registers; bit 11
        // chooses the whole long or the sign-extended low word, and bits 10-9 the scale 1, 2, 4 or
        // 8.
        const unsigned reg = ext >> 12;
        const std::string x = (ext & 0x800) ? "r" + num(reg) : sign_extend(2, "r" + num(reg));
        const unsigned scale = (ext >> 9) & 3;
        return scale ? "(" + x + " << " + num(scale) + ")" : x;
    }

    // Computes an operand's address (with its register update) as the interpreter does.
    // ext_pc: the address of the operand's first extension word.
    Addr address(const Operand& o, unsigned size, uint32_t ext_pc) {
        Addr a;
        const std::string t = temp();
        // Byte accesses through A7 move it by 2, keeping the stack pointer even as on the 68000.
        const unsigned step = (size == 1 && o.reg == 7) ? 2 : size;
        switch (o.form) {
            case m68kdec::EA_AI: a.expr = areg(o.reg); break;
            case m68kdec::EA_PI:
                // The old value is kept in a temporary before the increment, so the access uses
                // the address from before the update.
                line("const uint32_t " + t + " = " + areg(o.reg) + ";");
                line(areg(o.reg) + " = " + t + " + " + num(step) + ";");
                a.expr = t;
                break;
            case m68kdec::EA_PD:
                // Predecrement updates first and then uses the new address.
                line("const uint32_t " + t + " = " + areg(o.reg) + " - " + num(step) + ";");
                line(areg(o.reg) + " = " + t + ";");
                a.expr = t;
                break;
            case m68kdec::EA_DI:
                line("const uint32_t " + t + " = " + areg(o.reg) + " + " + hex32(uint32_t(o.displacement)) +
                     ";");
                a.expr = t;
                break;
            case m68kdec::EA_IX:
            case m68kdec::EA_PCIX: {
                const bool pc = o.form == m68kdec::EA_PCIX;
                std::string sum;
                uint32_t constant = 0;
                if (!o.full_extension) {
                    constant = uint32_t(o.displacement);
                    // For PC-relative forms the PC part is folded into the constant, since the
                    // extension word's address is known when the page is made.
                    if (pc) constant += ext_pc;
                    sum = (pc ? std::string() : areg(o.reg) + " + ") + index_term(o.extension);
                } else {
                    // In the full extension word, bit 7 suppresses the base and bit 6 the index;
                    // if both are gone the sum is just "0u" plus the constant.
                    const bool base_suppressed = o.extension & 0x80, index_suppressed = o.extension & 0x40;
                    constant = uint32_t(o.displacement) + (pc && !base_suppressed ? ext_pc : 0);
                    std::string terms;
                    if (!pc && !base_suppressed) terms = areg(o.reg);
                    if (!index_suppressed) terms += (terms.empty() ? "" : " + ") + index_term(o.extension);
                    sum = terms.empty() ? "0u" : terms;
                }
                line("const uint32_t " + t + " = " + sum + " + " + hex32(constant) + ";");
                a.expr = t;
                // A word index scaled from a PC-relative base: every value it can take keeps the
                // access inside the ROM when the extremes do.
                const uint16_t ext = o.extension;
                // The check applies only when the index is a sign-extended word and neither index
                // nor base is suppressed, so the index ranges over -32768..32767 times the scale.
                const bool word_index = !(ext & 0x800) && !(o.full_extension && (ext & 0x40));
                if (pc && word_index && !(o.full_extension && (ext & 0x80))) {
                    const int64_t scale = int64_t(1) << ((ext >> 9) & 3);
                    // Example: constant 0x20000 with scale 2 gives lo = 0x10000 and hi = 0x2FFFE +
                    // size - 1; the access is marked in_rom only when both ends lie in
                    // 0..ROM_SIZE-1.
                    const int64_t lo = int64_t(constant) - 32768 * scale;
                    const int64_t hi = int64_t(constant) + 32767 * scale + size - 1;
                    a.in_rom = lo >= 0 && hi < int64_t(ROM_SIZE);
                }
                break;
            }
            case m68kdec::EA_AW:
            case m68kdec::EA_AL:
                // Absolute and PC-displacement addresses are fully known, which lets read() and
                // write() pick RAM, ROM or the bus at generation time.
                a.constant = true;
                a.value = o.value;
                break;
            case m68kdec::EA_PCDI:
                a.constant = true;
                a.value = ext_pc + uint32_t(o.displacement);
                break;
            default: break;
        }
        // Forms outside the switch leave a non-constant Addr with an empty expr.
        if (a.constant) a.expr = hex32(a.value);
        return a;
    }

    // Addresses whose bits 23-18 match 0x400000 index main_ram by their low 17 bits, so 0x420010
    // and 0x400010 reach the same byte; the second test keeps the whole access inside the 128 KiB
    // array.
    static bool ram_fits(uint32_t a, unsigned size) {
        return (a & 0xFC0000) == 0x400000 && (a & 0x1FFFF) <= 0x20000 - size;
    }
    static std::string load(unsigned size, const std::string& p) {
        // Bytes are read directly; words and longs go through rc_load16 and rc_load32 on the array
        // element.
        return size == 1   ? "uint32_t(" + p + ")"
               : size == 2 ? "rc_load16(&" + p + ")"
                           : "rc_load32(&" + p + ")";
    }
    static const char* bits(unsigned size) { return size == 1 ? "8" : size == 2 ? "16" : "32"; }

    // Constant addresses choose RAM, then ROM, then the bus; only the bus path publishes the time,
    // since the arrays have no observer.
    std::string read(const Addr& a, unsigned size) {
        if (a.constant) {
            const uint32_t a24 = a.value & 0xFFFFFF;
            if (ram_fits(a.value, size)) return load(size, "main_ram[" + hex(a.value & 0x1FFFF) + "]");
            if (a24 <= ROM_SIZE - size) return load(size, "program_rom[" + hex(a24) + "]");
            publish_time();
            return std::string("main_bus_read") + bits(size) + "(" + hex(a24) + ")";
        }
        // A PC-indexed table proven to stay in the ROM reads the array directly; other computed
        // addresses flush the charges and pass cy to rc_read so it can publish the time.
        if (a.in_rom) return load(size, "program_rom[" + a.expr + "]");
        flush();
        return std::string("rc_read") + bits(size) + "(" + a.expr + ", rc_publish_time{cy})";
    }

    void write(const Addr& a, unsigned size, const std::string& v) {
        // value masks words and bytes for the bus calls; the RAM path passes v itself to uint8_t
        // or rc_store16/32.
        const std::string value = size == 4 ? v : "(" + v + ") & " + mask_hex(size);
        if (a.constant && ram_fits(a.value, size)) {
            const std::string p = "main_ram[" + hex(a.value & 0x1FFFF) + "]";
            if (size == 1) line(p + " = uint8_t(" + v + ");");
            else
                line(std::string("rc_store") + bits(size) + "(&" + p + ", " + v + ");");
            return;
        }
        if (a.constant) {
            publish_time();
            line(std::string("main_bus_write") + bits(size) + "(" + hex(a.value & 0xFFFFFF) + ", " + value +
                 ");");
        } else {
            flush();
            line(std::string("rc_write") + bits(size) + "(" + a.expr + ", " + value +
                 ", rc_publish_time{cy});");
        }
    }

    // Reads a source operand of any form, zero-extended, into a new temporary.
    std::string source(const Operand& o, unsigned size, uint32_t ext_pc) {
        // Register and immediate sources are masked to the operand size here; memory sources are
        // masked by the width of the read.
        const std::string t = temp();
        switch (o.form) {
            case m68kdec::EA_DN:
                line("const uint32_t " + t + " = " + dreg(o.reg) + " & " + mask_hex(size) + ";");
                break;
            case m68kdec::EA_AN:
                line("const uint32_t " + t + " = " + areg(o.reg) + " & " + mask_hex(size) + ";");
                break;
            case m68kdec::EA_IMM:
                line("const uint32_t " + t + " = " + hex32(o.value & size_mask(size)) + ";");
                break;
            default: {
                const Addr a = address(o, size, ext_pc);
                line("const uint32_t " + t + " = " + read(a, size) + ";");
            }
        }
        return t;
    }

    // Writes a destination operand (data register: its low bytes).
    void destination(const Operand& o, unsigned size, uint32_t ext_pc, const std::string& v) {
        // Only a data register destination keeps its upper bytes; other forms go through address()
        // and write(), with any register update done once.
        if (o.form == m68kdec::EA_DN) {
            line(set_low(size, dreg(o.reg), v));
            return;
        }
        write(address(o, size, ext_pc), size, v);
    }

    // Read-modify-write: fn gets the operand's name and emits the result's computation, returning
    // the name of the value to write back.
    template <class Fn> void modify(const Operand& o, unsigned size, uint32_t ext_pc, Fn fn) {
        // The data register path reads, computes and writes back the low bytes of one register.
        if (o.form == m68kdec::EA_DN) {
            const std::string d = temp();
            line("const uint32_t " + d + " = " + dreg(o.reg) + " & " + mask_hex(size) + ";");
            line(set_low(size, dreg(o.reg), fn(d)));
            return;
        }
        // The address is computed once and used for both the read and the write, so a post- or
        // predecrement form moves its register only once.
        const Addr a = address(o, size, ext_pc);
        const std::string d = temp();
        line("const uint32_t " + d + " = " + read(a, size) + ";");
        write(a, size, fn(d));
    }

    // The extension words of source and destination start at these offsets from the instruction's
    // PC; PC-relative modes add their displacement to them.
    uint32_t src_pc() const { return insn().pc + insn().src_ext; }
    uint32_t dst_pc() const { return insn().pc + insn().dst_ext; }

    // ---- instructions ------------------------------------------------------------------------
    void translate();
    void arith(bool add, unsigned size, const std::string& s, unsigned reg);
    void logic(char op, unsigned size, const std::string& s, const Operand& dst);
    void shift(unsigned kind, bool left, unsigned size, unsigned k, const Operand& dst);
    void movem();
    void flow();

    // Control leaves for `to`: a slice-tested jump inside the function, or a return.
    void edge(uint32_t to, int charge) {
        // pending_ is added on this path and not cleared here, because both exits of a branch run
        // it separately; flow()'s caller clears it afterwards.
        const int total = pending_ + charge;
        if (total) line("cy += " + num(total) + ";");
        // Only in-page entries have labels; any other target leaves the function.
        const bool local = (to & PAGE_MASK) == page_.base && program_.is_entry(to);
        if (local) {
            // A jump inside the function first tests the slice end, so every cycle of the function
            // meets a test; if the slice is over it returns the target marked RC_SAFE_POINT.
            line("if (cy >= se) { next = " + hex(to) + " | RC_SAFE_POINT; goto " +
                 epilogue(changed_ | writes_of(node_)) + "; }");
            line("goto " + label(to) + ";");
        } else {
            leave(hex(to) + " | RC_SAFE_POINT");
        }
    }
    void push_return() {
        // The new stack pointer is written to r15 before the write, and the return address written
        // is the next instruction's PC.
        const std::string t = temp();
        line("const uint32_t " + t + " = r15 - 4;");
        line("r15 = " + t + ";");
        Addr a;
        a.expr = t;
        write(a, 4, hex32(insn().next()));
    }
    void leave_computed(const std::string& target) {
        // The straight charge is used for computed transfers; the target is masked with RC_PC_MASK
        // and marked as a safe point.
        const int total = pending_ + node_->charges.straight;
        if (total) line("cy += " + num(total) + ";");
        leave("(" + target + " & RC_PC_MASK) | RC_SAFE_POINT");
    }
};

void Emitter::arith(bool add, unsigned size, const std::string& s, unsigned reg) {
    // d is the destination data register's low bytes, so ADD and SUB to a register compute in 32
    // bits and keep the carry for add_flags or cmp_flags.
    const std::string d = temp(), r = temp();
    line("const uint32_t " + d + " = " + dreg(reg) + " & " + mask_hex(size) + ";");
    line("const uint32_t " + r + " = " + d + (add ? " + " : " - ") + s + ";");
    if (add) add_flags(size, s, d, r);
    else
        cmp_flags(size, s, d, r, true);
    line(set_low(size, dreg(reg), r));
}

void Emitter::logic(char op, unsigned size, const std::string& s, const Operand& dst) {
    // The destination is modified in place; the source s was already read, so the memory operand
    // is read after it.
    modify(dst, size, src_pc(), [&](const std::string& d) {
        const std::string v = temp();
        line("const uint32_t " + v + " = (" + d + " " + op + " " + s + ") & " + mask_hex(size) + ";");
        logic_flags(size, v);
        return v;
    });
}

// AS, LS, RO (kind 0, 1, 3) by a count k of 1-8, as the interpreter's shift of a zero-extended operand.
void Emitter::shift(unsigned kind, bool left, unsigned size, unsigned k, const Operand& dst) {
    // width is in bits: 8, 16 or 32.
    const unsigned width = size * 8;
    const uint32_t mask = size_mask(size);
    auto compute = [&](const std::string& s) {
        const std::string r = temp();
        std::string carry;
        if (kind == 3) {  // RO
            // A rotate by a multiple of the width leaves the operand unchanged, e.g. a byte
            // rotated by 8 gives n = 0.
            const unsigned n = k & (width - 1);
            if (n == 0) line("const uint32_t " + r + " = " + s + ";");
            else if (left)
                line("const uint32_t " + r + " = ((" + s + " << " + num(n) + ") | (" + s + " >> " +
                     num(width - n) + ")) & " + hex32(mask) + ";");
            else
                line("const uint32_t " + r + " = ((" + s + " >> " + num(n) + ") | (" + s + " << " +
                     num(width - n) + ")) & " + hex32(mask) + ";");
        } else if (left) {
            // The shifted operand is zero-extended, so the left shift is masked back to the size.
            line("const uint32_t " + r + " = (" + s + " << " + num(k) + ") & " + hex32(mask) + ";");
        } else if (kind == 1) {
            // LSR of a zero-extended operand needs no mask: zeros come in from the top.
            line("const uint32_t " + r + " = " + s + " >> " + num(k) + ";");
        } else {
            // ASR sign-extends from the operand size first, so the arithmetic shift copies the
            // size's own sign bit, then masks back.
            line("const uint32_t " + r + " = uint32_t(int32_t(" + sign_extend(size, s) + ") >> " + num(k) +
                 ") & " + hex32(mask) + ";");
        }
        if (left) {
            // C is the last bit shifted out, moved to bit 8. Left: bit width-k goes to bit 8, e.g.
            // a word with k = 1 gives s >> 7 (bit 15 to 8). Right: bit k-1 goes to bit 8 by s <<
            // (9 - k), e.g. k = 1 gives s << 8.
            const int t = int(k) - int(width - 8);
            carry = t <= 0 ? s + " >> " + num(-t) : s + " << " + num(t);
        } else {
            carry = s + " << " + num(9 - k);
        }
        flag(F_C, "c_flag", carry);
        // Rotates leave X unchanged; the shifts set X with C.
        if (kind != 3) flag(F_X, "x_flag", carry);
        if (kind == 0 && left) {
            // top covers the k bits shifted out and the new sign bit. ASL overflows when they are
            // not all equal, e.g. a byte with k = 1 gives top 0xC0, and 0x40 sets V while 0xC0
            // does not.
            const uint32_t top = k + 1 < width ? mask & ~(mask >> (k + 1)) : mask;
            const std::string t = "(" + s + " & " + hex32(top) + ")";
            flag(F_V, "v_flag",
                 k >= width ? "(" + t + " != 0 ? 0x80u : 0u)"
                            : "(" + t + " != 0 && " + t + " != " + hex32(top) + " ? 0x80u : 0u)");
        } else {
            flag(F_V, "v_flag", "0");
        }
        // LSR clears N since a zero enters the top; the other forms take N from the result's sign
        // bit.
        flag(F_N, "n_flag", (kind == 1 && !left) ? "0" : nflag(size, r));
        // r is already within the size's mask in every form, so it needs no masking for Z.
        flag(F_Z, "not_z_flag", r);
        return r;
    };
    modify(dst, size, src_pc(), compute);
}

void Emitter::movem() {
    // The register list comes from the extension word; reg is the address register from opcode
    // bits 2-0.
    const m68kdec::Instruction& in = insn().in;
    const unsigned size = in.info.size;
    const uint16_t list = in.extension;
    const unsigned reg = in.opcode & 7;
    if (in.info.op == Op::MovemToMem) {
        // For the predecrement form bit i of the list stands for register 15 - i, so the stores go
        // down from the highest register; the address register is written once, after all stores.
        if (in.info.ea == m68kdec::EA_PD) {
            const std::string a = temp();
            line("uint32_t " + a + " = " + areg(reg) + ";");
            for (unsigned i = 0; i < 16; i++) {
                if (!(list & (1u << i))) continue;
                line(a + " -= " + num(size) + ";");
                Addr at;
                at.expr = a;
                write(at, size, "r" + num(15 - i));
            }
            line(areg(reg) + " = " + a + ";");
        } else {
            // Other forms store upward from the effective address, with bit i for register i.
            const Addr base = address(in.src, size, src_pc());
            const std::string a = temp();
            line("uint32_t " + a + " = " + base.expr + ";");
            for (unsigned i = 0; i < 16; i++) {
                if (!(list & (1u << i))) continue;
                Addr at;
                at.expr = a;
                write(at, size, "r" + num(i));
                line(a + " += " + num(size) + ";");
            }
        }
        return;
    }
    // Loads go upward, and each word is sign-extended into the whole register.
    const bool pi = in.info.ea == m68kdec::EA_PI;
    const std::string a = temp();
    if (pi) {
        line("uint32_t " + a + " = " + areg(reg) + ";");
    } else {
        const Addr base = address(in.src, size, src_pc());
        line("uint32_t " + a + " = " + base.expr + ";");
    }
    for (unsigned i = 0; i < 16; i++) {
        if (!(list & (1u << i))) continue;
        Addr at;
        at.expr = a;
        line("r" + num(i) + " = " + sign_extend(size, read(at, size)) + ";");
        line(a + " += " + num(size) + ";");
    }
    // The address register is written after the loads, so with postincrement its final value is
    // the advanced address.
    if (pi) line(areg(reg) + " = " + a + ";");
}

void Emitter::translate() {
    const m68kdec::Instruction& in = insn().in;
    const Op op = in.info.op;
    const unsigned size = in.info.size;
    // Bits 11-9 and 2-0 of the opcode hold the two register fields most forms use.
    const unsigned rx = (in.opcode >> 9) & 7, ry = in.opcode & 7;
    Operand dreg_y;
    dreg_y.form = m68kdec::EA_DN;
    dreg_y.reg = uint8_t(ry);
    switch (op) {
        case Op::Nop: break;
        case Op::Move: {
            // N and Z come from the value read, before it is written to the destination.
            const std::string v = source(in.src, size, src_pc());
            logic_flags(size, v);
            destination(in.dst, size, dst_pc(), v);
            break;
        }
        case Op::Movea:
            // MOVEA sets no flags and sign-extends word sources into the whole address register.
            line(areg(rx) + " = " + sign_extend(size, source(in.src, size, src_pc())) + ";");
            break;
        case Op::Moveq: {
            // The low opcode byte, sign-extended: 0xFF gives 0xFFFFFFFF, and the whole data
            // register is replaced.
            const uint32_t v = uint32_t(int32_t(int8_t(in.opcode)));
            line(dreg(rx) + " = " + hex32(v) + ";");
            logic_flags(4, hex32(v));
            break;
        }
        case Op::Clr:
            // CLR's flags are constants: N, V and C cleared, and Z set by storing 0 in the
            // not-zero local.
            destination(in.src, size, src_pc(), "0u");
            flag(F_N, "n_flag", "0");
            flag(F_Z, "not_z_flag", "0");
            flag(F_V, "v_flag", "0");
            flag(F_C, "c_flag", "0");
            break;
        case Op::Tst: logic_flags(size, source(in.src, size, src_pc())); break;
        case Op::Lea: {
            // LEA (An),An changes nothing: no self-assignment in the generated code.
            const std::string a = address(in.src, 4, src_pc()).expr;
            // For (An) the address expression is the register name itself, so the test drops "rN =
            // rN;".
            if (a != areg(rx)) line(areg(rx) + " = " + a + ";");
            break;
        }
        case Op::Pea: {
            const Addr a = address(in.src, 4, src_pc());
            const std::string v = temp();
            // The address is taken before the stack pointer moves, so an A7-relative PEA uses the
            // old stack pointer.
            line("const uint32_t " + v + " = " + a.expr + ";");
            const std::string sp = temp();
            line("const uint32_t " + sp + " = r15 - 4;");
            line("r15 = " + sp + ";");
            Addr at;
            at.expr = sp;
            write(at, 4, v);
            break;
        }
        case Op::Exg: {
            const unsigned mode = (in.opcode >> 3) & 0x3F;
            // Opcode bits 8-3 select the form: 0x28 exchanges two data registers, 0x29 two address
            // registers, any other value a data register with an address register.
            const unsigned x = (mode == 0x29 ? 8 : 0) + rx, y = (mode == 0x28 ? 0 : 8) + ry;
            if (x != y)  // EXG of a register with itself changes nothing
                line("{ const uint32_t t = r" + num(x) + "; r" + num(x) + " = r" + num(y) + "; r" + num(y) +
                     " = t; }");
            break;
        }
        case Op::Swap:
            // Swaps the halves of the whole register; N and Z come from the 32-bit result.
            line(dreg(ry) + " = (" + dreg(ry) + " << 16) | (" + dreg(ry) + " >> 16);");
            logic_flags(4, dreg(ry));
            break;
        case Op::Ext:
            // Size 2 extends the byte into the low word; otherwise the word is extended to a long.
            if (size == 2) {
                const std::string v = temp();
                line("const uint32_t " + v + " = " + sign_extend(1, dreg(ry)) + " & 0xFFFFu;");
                line(set_low(2, dreg(ry), v));
                logic_flags(2, v);
            } else {
                line(dreg(ry) + " = " + sign_extend(2, dreg(ry)) + ";");
                logic_flags(4, dreg(ry));
            }
            break;
        case Op::Extb:
            // EXTB extends the low byte straight into all 32 bits.
            line(dreg(ry) + " = " + sign_extend(1, dreg(ry)) + ";");
            logic_flags(4, dreg(ry));
            break;
        case Op::AddToReg:
        case Op::SubToReg: arith(op == Op::AddToReg, size, source(in.src, size, src_pc()), rx); break;
        case Op::AddToMem:
        case Op::SubToMem: {
            const std::string s = temp();
            // The data register is the source here and the effective address both source and
            // destination.
            line("const uint32_t " + s + " = " + dreg(rx) + " & " + mask_hex(size) + ";");
            modify(in.src, size, src_pc(), [&](const std::string& d) {
                const std::string r = temp();
                line("const uint32_t " + r + " = " + d + (op == Op::AddToMem ? " + " : " - ") + s + ";");
                if (op == Op::AddToMem) add_flags(size, s, d, r);
                else
                    cmp_flags(size, s, d, r, true);
                return r;
            });
            break;
        }
        case Op::Addi:
        case Op::Subi:
        case Op::Addq:
        case Op::Subq: {
            const bool add = op == Op::Addi || op == Op::Addq;
            const uint32_t imm =
                (op == Op::Addi || op == Op::Subi) ? in.immediate : ((in.opcode >> 9) - 1) % 8 + 1;
            // An address register target is changed in whole and sets no flags.
            if (in.src.form == m68kdec::EA_AN) {
                line(areg(ry) + (add ? " += " : " -= ") + hex32(imm) + ";");
                break;
            }
            const std::string s = hex32(imm & size_mask(size));
            modify(in.src, size, src_pc(), [&](const std::string& d) {
                const std::string r = temp();
                line("const uint32_t " + r + " = " + d + (add ? " + " : " - ") + s + ";");
                if (add) add_flags(size, s, d, r);
                else
                    cmp_flags(size, s, d, r, true);
                return r;
            });
            break;
        }
        case Op::Adda:
        case Op::Suba: {
            // ADDA and SUBA act on the whole address register and set no flags.
            const std::string s = sign_extend(size, source(in.src, size, src_pc()));
            line(areg(rx) + (op == Op::Adda ? " += " : " -= ") + s + ";");
            break;
        }
        case Op::Cmp: {
            const std::string s = source(in.src, size, src_pc());
            const std::string d = temp(), r = temp();
            // CMP compares with the data register's low bytes and writes nothing back.
            line("const uint32_t " + d + " = " + dreg(rx) + " & " + mask_hex(size) + ";");
            line("const uint32_t " + r + " = " + d + " - " + s + ";");
            cmp_flags(size, s, d, r, false);
            break;
        }
        case Op::Cmpa: {
            const std::string s = temp(), r = temp();
            // CMPA always compares 32 bits, with a word source sign-extended first.
            line("const uint32_t " + s + " = " + sign_extend(size, source(in.src, size, src_pc())) + ";");
            line("const uint32_t " + r + " = " + areg(rx) + " - " + s + ";");
            cmp_flags(4, s, areg(rx), r, false);
            break;
        }
        case Op::Cmpi: {
            const std::string s = hex32(in.immediate & size_mask(size));
            const std::string d = source(in.src, size, src_pc()), r = temp();
            line("const uint32_t " + r + " = " + d + " - " + s + ";");
            cmp_flags(size, s, d, r, false);
            break;
        }
        case Op::Cmpm: {
            Operand sy, sx;
            sy.form = sx.form = m68kdec::EA_PI;
            sy.reg = uint8_t(ry);
            sx.reg = uint8_t(rx);
            // (Ay)+ is read before (Ax)+, with Ay the source; neither has extension words, so
            // ext_pc is 0.
            const std::string s = source(sy, size, 0), d = source(sx, size, 0), r = temp();
            line("const uint32_t " + r + " = " + d + " - " + s + ";");
            cmp_flags(size, s, d, r, false);
            break;
        }
        case Op::Neg:
            modify(in.src, size, src_pc(), [&](const std::string& d) {
                const std::string r = temp();
                // NEG goes through cmp_flags as 0 - d, so C and X are set for any nonzero operand.
                line("const uint32_t " + r + " = 0u - " + d + ";");
                cmp_flags(size, d, "0u", r, true);
                return r;
            });
            break;
        case Op::AndToReg:
        case Op::OrToReg: {
            const std::string s = source(in.src, size, src_pc()), v = temp();
            line("const uint32_t " + v + " = (" + dreg(rx) + (op == Op::AndToReg ? " & " : " | ") + s +
                 ") & " + mask_hex(size) + ";");
            logic_flags(size, v);
            line(set_low(size, dreg(rx), v));
            break;
        }
        case Op::AndToMem:
        case Op::OrToMem:
        case Op::Eor: {
            const std::string s = temp();
            // The register is passed unmasked; logic() masks the result to the size.
            line("const uint32_t " + s + " = " + dreg(rx) + ";");
            logic(op == Op::AndToMem ? '&' : op == Op::OrToMem ? '|' : '^', size, s, in.src);
            break;
        }
        case Op::Andi:
        case Op::Ori:
        case Op::Eori:
            logic(op == Op::Andi  ? '&'
                  : op == Op::Ori ? '|'
                                  : '^',
                  size, hex32(in.immediate & size_mask(size)), in.src);
            break;
        case Op::Not:
            modify(in.src, size, src_pc(), [&](const std::string& d) {
                const std::string v = temp();
                line("const uint32_t " + v + " = ~" + d + " & " + mask_hex(size) + ";");
                logic_flags(size, v);
                return v;
            });
            break;
        case Op::AsReg:
        case Op::LsReg:
        case Op::RoReg:
            // Opcode bits 4-3 give the kind and bit 8 the direction; the count comes from bits
            // 11-9 with 0 meaning 8. This translation covers counts in the opcode, and dreg_y is
            // the shifted register.
            shift((in.opcode >> 3) & 3, (in.opcode >> 8) & 1, size, ((in.opcode >> 9) - 1) % 8 + 1, dreg_y);
            break;
        case Op::AsMem:
        case Op::LsMem:
        // Memory shifts act on a word and move it by exactly one bit.
        case Op::RoMem: shift((in.opcode >> 9) & 3, (in.opcode >> 8) & 1, 2, 1, in.src); break;
        case Op::Btst:
        case Op::Bchg:
        case Op::Bclr:
        case Op::Bset:
        case Op::BtstImm:
        case Op::BchgImm:
        case Op::BclrImm:
        case Op::BsetImm: {
            const bool immediate =
                op == Op::BtstImm || op == Op::BchgImm || op == Op::BclrImm || op == Op::BsetImm;
            // Opcode bits 7-6 choose the operation.
            const unsigned kind = (in.opcode >> 6) & 3;  // test, change, clear, set
            const std::string n = temp();
            line("const uint32_t " + n + " = " + (immediate ? hex32(in.extension) : dreg(rx)) + ";");
            const bool reg = in.src.form == m68kdec::EA_DN;
            const std::string m = temp();
            // Register targets number bits modulo 32, memory bytes modulo 8: bit number 10 on
            // memory tests bit 2.
            line("const uint32_t " + m + " = 1u << (" + n + (reg ? " & 31" : " & 7") + ");");
            auto apply = [&](const std::string& v) {
                // Z is taken from the bit before it is changed.
                flag(F_Z, "not_z_flag", v + " & " + m);
                const std::string r = temp();
                line("const uint32_t " + r + " = " +
                     (kind == 1   ? v + " ^ " + m
                      : kind == 2 ? v + " & ~" + m
                                  : v + " | " + m) +
                     ";");
                return r;
            };
            if (reg) {
                // BTST only computes Z and changes nothing.
                if (kind == 0) flag(F_Z, "not_z_flag", dreg(ry) + " & " + m);
                else
                    line(dreg(ry) + " = " + apply(dreg(ry)) + ";");
            } else if (kind == 0) {
                flag(F_Z, "not_z_flag", source(in.src, 1, src_pc()) + " & " + m);
            } else {
                modify(in.src, 1, src_pc(), apply);
            }
            break;
        }
        case Op::Mulu:
        case Op::Muls: {
            const std::string s = source(in.src, 2, src_pc()), p = temp();
            // 16 x 16 products fill the whole register; MULS multiplies the signed low words, MULU
            // the unsigned ones.
            if (op == Op::Muls)
                line("const uint32_t " + p + " = uint32_t(int32_t(int16_t(" + s + ")) * int32_t(int16_t(" +
                     dreg(rx) + ")));");
            else
                line("const uint32_t " + p + " = " + s + " * (" + dreg(rx) + " & 0xFFFFu);");
            line(dreg(rx) + " = " + p + ";");
            // N comes from bit 31 of the product, shifted to bit 7.
            flag(F_N, "n_flag", p + " >> 24");
            flag(F_Z, "not_z_flag", p);
            flag(F_V, "v_flag", "0");
            flag(F_C, "c_flag", "0");
            break;
        }
        case Op::Scc:
            // Scc writes 0xFF or 0x00 to a byte and sets no flags.
            destination(in.src, 1, src_pc(), "(" + condition(in.opcode >> 8) + ") ? 0xFFu : 0u");
            break;
        case Op::LinkW: {
            const std::string saved = temp(), sp = temp();
            // The old An is saved before the push, so LINK A7 pushes the stack pointer from before
            // the decrement.
            line("const uint32_t " + saved + " = " + areg(ry) + ";");
            line("const uint32_t " + sp + " = r15 - 4;");
            line("r15 = " + sp + ";");
            Addr at;
            at.expr = sp;
            write(at, 4, saved);
            line(areg(ry) + " = r15;");
            // After the frame pointer takes the new stack top, the immediate is added to r15.
            line("r15 += " + hex32(in.immediate) + ";");
            break;
        }
        case Op::Unlk: {
            const std::string a = temp(), v = temp();
            // The saved value is read at the frame pointer before anything moves; r15 then goes
            // past it and An is written last, so with A7 the popped value is the one kept.
            line("const uint32_t " + a + " = " + areg(ry) + ";");
            Addr at;
            at.expr = a;
            line("const uint32_t " + v + " = " + read(at, 4) + ";");
            line("r15 = " + a + " + 4;");
            line(areg(ry) + " = " + v + ";");
            break;
        }
        case Op::MovemToMem:
        case Op::MovemToReg: movem(); break;
        default: break;
    }
}

// Transfers: the push or pop, the charge, then the edges.
void Emitter::flow() {
    const Insn& i = insn();
    const Charges& ch = node_->charges;
    // Opcode bits 11-8 hold the condition of Bcc and DBcc.
    const unsigned cc = (i.in.opcode >> 8) & 15;
    switch (i.flow) {
        case Flow::Branch:
            // The taken path gets the straight charge and the fall-through the not-taken charge;
            // both paths include the pending charges.
            line("if (" + condition(cc) + ") {");
            edge(i.target, ch.straight);
            line("}");
            edge(i.next(), ch.not_taken);
            break;
        case Flow::Dbcc: {
            const unsigned reg = i.in.opcode & 7;
            // Condition false (cc 1) is never met, so no exit test is made; condition true (cc 0)
            // always exits, so the counter is never touched.
            if (cc != 1) {
                line("if (" + condition(cc) + ") {");
                edge(i.next(), ch.not_taken);
                line("}");
            }
            if (cc != 0) {
                const std::string n = temp();
                // Only the low word counts down. The loop goes on unless it wrapped to 0xFFFF:
                // from 1 it becomes 0 and branches, from 0 it becomes 0xFFFF and leaves with the
                // expired charge.
                line("const uint32_t " + n + " = (" + dreg(reg) + " - 1) & 0xFFFFu;");
                line(dreg(reg) + " = (" + dreg(reg) + " & 0xFFFF0000u) | " + n + ";");
                line("if (" + n + " != 0xFFFFu) {");
                edge(i.target, ch.straight);
                line("}");
                edge(i.next(), ch.expired);
            }
            break;
        }
        case Flow::Jump: edge(i.target, ch.straight); break;
        case Flow::Call:
            // The return address is pushed before the charge and the edge, so an in-page callee
            // sees it on the stack.
            push_return();
            edge(i.target, ch.straight);
            break;
        case Flow::JumpComputed: leave_computed(address(i.in.src, 4, src_pc()).expr); break;
        case Flow::CallComputed: {
            const std::string t = temp();
            // The target is computed before the push, so a stack-relative JSR uses the stack
            // pointer from before the return address goes on it.
            line("const uint32_t " + t + " = " + address(i.in.src, 4, src_pc()).expr + ";");
            push_return();
            leave_computed(t);
            break;
        }
        case Flow::Return: {
            const std::string t = temp();
            // The charges are flushed before the read so rc_read can publish the time; then the
            // address is popped.
            flush();
            line("const uint32_t " + t + " = rc_read32(r15, rc_publish_time{cy});");
            line("r15 += 4;");
            leave_computed(t);
            break;
        }
        case Flow::Straight: break;
    }
}

void Emitter::emit_node(uint32_t a, const Node& n, uint32_t& expected) {
    // node_ is what insn(), leave() and edge() read for the node being emitted.
    node_ = &n;
    temp_ = 0;
    const Insn& i = n.insn;
    // The comment names the address, the operation or "(no instruction)", and for hand-offs their
    // form and reason.
    char comment[96];
    std::snprintf(
        comment, sizeof comment, "// %06x %s%s%s", a,
        i.valid ? m68kdec::op_name(i.in.info.op) : "(no instruction)",
        i.handling == Handling::Translate ? ""
        : i.handling == Handling::Tail    ? ": handed over"
                                          : ": handed over, continue",
        *i.why && i.handling != Handling::Translate ? (std::string(" (") + i.why + ")").c_str() : "");
    line(comment);
    // ~0u means control does not go on to a next node after this one.
    expected = ~0u;
    // A tail hand-off, or a continue hand-off whose next PC leaves the page, stores the changed
    // locals and returns whatever rc_interpret returns.
    if (i.handling == Handling::Tail ||
        (i.handling == Handling::Continue && (i.next() & PAGE_MASK) != page_.base)) {
        flush();
        line(store_state(changed_));
        line("return rc_interpret(" + hex(a) + ", 0);");
        return;
    }
    if (i.handling == Handling::Continue) {
        flush();
        line(store_state(changed_));
        // The interpreter runs the instruction from the stored state; any result other than the
        // next PC leaves the function at once, and otherwise all locals are reloaded because the
        // interpreter may have changed any of them.
        line("{ const uint32_t n = rc_interpret(" + hex(a) + ", 0); if (n != " + hex(i.next()) +
             ") return n; }");
        line(load_state());
        expected = i.next();
        return;
    }
    const m68kdec::FlagUse use = m68kdec::flag_use(i.in.info, i.in.opcode);
    // Only condition codes that are written and still read later are computed.
    store_ = uint8_t(use.written & n.live_out);
    // The braces scope the node's temporaries.
    out_ << "    {\n";
    translate();
    if (i.flow == Flow::Straight) {
        pending_ += n.charges.straight;
        // A straight instruction whose next PC leaves the page exits with that PC and no
        // RC_SAFE_POINT mark.
        if ((i.next() & PAGE_MASK) != page_.base) {
            flush();
            leave(hex(i.next()));
        } else {
            expected = i.next();
        }
    } else {
        flow();
        // Every exit flow() emits already added the pending charges, so they are dropped here.
        pending_ = 0;
    }
    out_ << "    }\n";
}

// What the paths into each node may have changed: from an entry nothing, after a hand-off in the
// continue form nothing (the interpreter has the state and the locals are loaded again), else the
// union over the node's predecessors of what they changed and their own writes.
std::map<uint32_t, uint32_t> Emitter::changed_before() {
    std::map<uint32_t, std::vector<uint32_t>> successors;
    for (auto& [a, n] : page_.nodes) {
        const Insn& i = n.insn;
        std::vector<uint32_t>& out = successors[a];
        // A continue hand-off falls through like a straight instruction when its next PC is a
        // node.
        const bool straight = i.handling == Handling::Continue ||
                              (i.handling == Handling::Translate && i.flow == Flow::Straight);
        if (straight && page_.nodes.count(i.next())) out.push_back(i.next());
        if (i.handling != Handling::Translate) continue;
        auto local = [&](uint32_t t) {
            // Branch and call targets count only when they are in-page entries, since only those
            // get a goto.
            if ((t & PAGE_MASK) == page_.base && program_.is_entry(t)) out.push_back(t);
        };
        if (i.flow == Flow::Branch || i.flow == Flow::Dbcc) {
            local(i.target);
            local(i.next());
        } else if (i.flow == Flow::Jump || i.flow == Flow::Call) {
            local(i.target);
        }
    }
    std::map<uint32_t, uint32_t> in;
    for (auto& [a, n] : page_.nodes) in[a] = 0;
    std::vector<uint32_t> work;
    for (auto& [a, n] : page_.nodes) work.push_back(a);
    while (!work.empty()) {
        const uint32_t a = work.back();
        work.pop_back();
        const Node& n = page_.nodes.at(a);
        // A continue node passes on 0 because the locals are reloaded after it. Sets only grow and
        // hold at most 22 bits, so each node re-enters the work list a bounded number of times and
        // the loop ends.
        const uint32_t out = n.insn.handling == Handling::Continue ? 0 : in[a] | writes_of(&n);
        for (uint32_t t : successors[a])
            if ((in[t] | out) != in[t]) {
                in[t] |= out;
                work.push_back(t);
            }
    }
    return in;
}

std::string Emitter::function() {
    const std::string name = page_function_name(page_.base);
    // First what each instruction's code assigns, from a draft of it.
    dry_ = true;
    for (auto& [a, n] : page_.nodes) {
        std::ostringstream draft;
        // The node is emitted into a draft stream; changed_ and pending_ are put back so the draft
        // has no effect on the real output.
        std::swap(draft, out_);
        const int pending = pending_;
        uint32_t ignored;
        changed_ = ALL_LOCALS;
        emit_node(a, n, ignored);
        pending_ = pending;
        std::swap(draft, out_);
        // Only translated nodes count, since a hand-off leaves or reloads the state through the
        // interpreter.
        writes_[a] = n.insn.handling == Handling::Translate ? assigned_locals(draft.str()) : 0;
    }
    dry_ = false;
    const std::map<uint32_t, uint32_t> changed = changed_before();

    // A PC that is no entry goes to the interpreter at once, before the function proper sets up
    // anything: one bit per even address of the page.
    uint8_t bits[PAGE_SIZE / 16] = {};
    // Each byte covers 16 bytes of the page, i.e. 8 even addresses. Entry base + 0x24 sets bit 2
    // of byte 2: 0x24 >> 4 = 2 and (0x24 >> 1) & 7 = 2.
    for (uint32_t e : page_.entries) bits[(e & (PAGE_SIZE - 1)) >> 4] |= uint8_t(1u << ((e >> 1) & 7));
    out_ << "static uint32_t " << name << "_run(uint32_t pc);\n\n";
    out_ << "uint32_t " << name << "(uint32_t pc) {\n";
    out_ << "    static constexpr uint8_t entries[" << PAGE_SIZE / 16 << "] = {";
    for (size_t k = 0; k < sizeof bits; k++) out_ << (k % 32 ? "" : "\n        ") << int(bits[k]) << ",";
    out_ << "};\n";
    // Odd PCs and PCs that are not entries go to rc_interpret with 1 before any locals are loaded.
    out_ << "    if ((pc & 1) || !(entries[(pc & 0x1FFF) >> 4] >> ((pc >> 1) & 7) & 1)) return "
            "rc_interpret(pc, 1);\n";
    out_ << "    return " << name << "_run(pc);\n";
    out_ << "}\n\n";
    out_ << "[[gnu::noinline]] static uint32_t " << name << "_run(uint32_t pc) {\n";
    // The registers, the condition codes and the time live in locals while the function runs, and
    // go back to m68ki_cpu and rc_cycles before the interpreter runs and when the function returns.
    out_ << "    m68ki_cpu_core& c = m68ki_cpu;\n";
    // One local per state_locals() entry plus next, which the epilogues return.
    out_ << "    uint32_t r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15, fx, fn, fz, "
            "fv, fc, next;\n";
    out_ << "    int64_t cy, se;\n";
    out_ << "    " << load_state() << "\n";
    out_ << "    switch (pc) {\n";
    // Each entry jumps to its node's label; the bit table already rejected every other PC.
    for (uint32_t e : page_.entries) out_ << "        case " << hex(e) << ": goto " << label(e) << ";\n";
    out_ << "        default: return rc_interpret(pc, 1);  // not reached: the bits hold only entries\n";
    out_ << "    }\n";

    // The nodes in address order; control that goes on elsewhere than the next node emitted jumps.
    uint32_t expected = ~0u;  // where the previous node's straight flow goes on, if anywhere
    // Labels: every entry, plus each fall-through target that is not the next node in address
    // order.
    std::set<uint32_t> labels(page_.entries.begin(), page_.entries.end());
    for (auto& [a, n] : page_.nodes) {
        const Insn& i = n.insn;
        const bool straight = i.handling == Handling::Continue ||
                              (i.handling == Handling::Translate && i.flow == Flow::Straight);
        if (straight && (i.next() & PAGE_MASK) == page_.base) {
            auto next = page_.nodes.find(i.next());
            // A target that is not the following node needs a label for the goto emitted before
            // the node after this one.
            if (next == page_.nodes.end() || std::next(page_.nodes.find(a)) != next) labels.insert(i.next());
        }
    }
    for (auto& [a, n] : page_.nodes) {
        // When the previous node went on somewhere other than this node, a goto is emitted with
        // its charges flushed first.
        if (expected != ~0u && expected != a) {
            flush();
            line("goto " + label(expected) + ";");
            expected = ~0u;
        }
        if (labels.count(a)) {
            // A label is a join point where other paths arrive with their time already added, so
            // pending charges are flushed before it.
            flush();
            out_ << label(a) << ":\n";
        }
        // changed_ is the set from changed_before(), so this node's exits store what any path to
        // them may have changed.
        changed_ = changed.at(a);
        emit_node(a, n, expected);
    }
    // The last node may fall through to an earlier address, which then needs a jump.
    if (expected != ~0u) {
        flush();
        line("goto " + label(expected) + ";");
    }
    // Each epilogue stores its set of locals (always cy) and returns next, which the leaving path
    // set.
    for (auto& [set, label_name] : epilogues_) {
        out_ << label_name << ":\n";
        line(store_state(set));
        line("return next;");
    }
    out_ << "}\n";
    return out_.str();
}

}  // namespace

// Runs the whole generation, a dry pass and then the real pass, on a new Emitter for the page.
std::string emit_page(const Page& page, const Program& program) { return Emitter(page, program).function(); }

}  // namespace rcgen
