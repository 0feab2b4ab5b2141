// Manifest parsing: one directive per line, '#' comments, hexadecimal addresses, decimal numbers.
// Manifests are read from the source tree but treated as untrusted: every malformed line is an
// error with its file and line, never a crash.
#include "manifest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rcgen {
namespace {

// The 24-bit guest address space; address() masks every result with it.
constexpr uint32_t GUEST_MASK = 0xFFFFFF;
// Upper bound for any decimal figure: 1 << 24 = 16777216.
constexpr int MAX_FIGURE = 1 << 24;

// Indexed by Reason value, so the order must follow the enum; the static_assert checks only the
// count.
const char* const reason_names[] = {"branch", "return",       "tail-successor", "value", "vector",
                                    "table",  "continuation", "text",           "reset", "computed"};
static_assert(sizeof(reason_names) / sizeof(reason_names[0]) == size_t(Reason::Count));

// Indexed by HandoffClass; index 0 is the empty name of None, which parse_line's search skips, so
// no manifest can name it.
const char* const class_names[] = {"",        "sr-write",  "sr-read",  "rte",    "stop",
                                   "trap",    "block-end", "x-reader", "divide", "memory-indirect",
                                   "not-code"};
static_assert(sizeof(class_names) / sizeof(class_names[0]) == size_t(HandoffClass::Count));

// Carries the current file and the line that parse_manifest advances, and keeps the failure as
// 'file:line: message'. Each helper returns fail's false, so callers can stop with one return.
struct Parser {
    const std::string& file;
    int line = 0;
    std::string error;

    bool fail(const std::string& message) {
        error = file + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    // Takes an optional 0x prefix and one to six hexadecimal digits: '0x0A2000' reads as 0xA2000.
    // A bare '0x' keeps its two characters as digits and fails on the 'x'; seven digits are
    // refused rather than cut down.
    bool address(const std::string& word, uint32_t& out) {
        std::string digits = word;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits = digits.substr(2);
        if (digits.empty() || digits.size() > 6)
            return fail("not a 24-bit hexadecimal address: '" + word + "'");
        uint32_t v = 0;
        for (char ch : digits) {
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return fail("not a 24-bit hexadecimal address: '" + word + "'");
            v = v << 4 | uint32_t(d);
        }
        out = v & GUEST_MASK;
        return true;
    }

    // Unsigned decimal only; at most nine digits keep v within 999999999, so it cannot overflow
    // int before the MAX_FIGURE test.
    bool number(const std::string& word, int& out) {
        if (word.empty() || word.size() > 9) return fail("not a number: '" + word + "'");
        int v = 0;
        for (char ch : word) {
            if (ch < '0' || ch > '9') return fail("not a number: '" + word + "'");
            v = v * 10 + (ch - '0');
        }
        if (v > MAX_FIGURE) return fail("number too large: '" + word + "'");
        out = v;
        return true;
    }

    // A linear match over reason_names; the index found becomes the Reason.
    bool reason(const std::string& word, Reason& out) {
        for (size_t i = 0; i < size_t(Reason::Count); i++)
            if (word == reason_names[i]) {
                out = Reason(i);
                return true;
            }
        return fail("unknown reason '" + word + "'");
    }

    // One reason, or several joined with '+'.
    bool reasons(const std::string& word, uint32_t& out) {
        // Each '+'-separated piece must be a known reason, named once: 'branch+return' sets bits 0
        // and 1, giving 3, while 'branch+' fails on its empty last piece.
        out = 0;
        size_t start = 0;
        for (;;) {
            const size_t plus = word.find('+', start);
            Reason r = Reason::Branch;
            if (!reason(word.substr(start, plus == std::string::npos ? std::string::npos : plus - start), r))
                return false;
            if (out & (1u << unsigned(r)))
                return fail("reason '" + std::string(reason_names[size_t(r)]) + "' joined twice");
            out |= 1u << unsigned(r);
            if (plus == std::string::npos) return true;
            start = plus + 1;
        }
    }
};

// Splits on any whitespace, so tabs and repeated spaces separate words as one space does.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// e is the manifest's own figures or the last page's, and in_page says which. The named figures
// are matched first; any other name falls through to the generic one-number figure at the end.
bool parse_expect(Parser& p, const std::vector<std::string>& w, Expected& e, bool in_page) {
    // 'expect complete' is the only expect form that takes no value, and only a page may have it.
    if (w.size() >= 2 && w[1] == "complete") {
        if (!in_page) return p.fail("'expect complete' belongs to a page");
        if (w.size() != 2) return p.fail("'expect complete' takes no value");
        e.complete = true;
        return true;
    }
    if (w.size() < 3) return p.fail("'expect' needs a figure name and a value");
    const std::string& name = w[1];
    if (name == "entries") {
        int n;
        if (!p.number(w[2], n)) return false;
        e.entries = n;
        // Optional 'first <addr>' and 'last <addr>' pairs follow the count; giving one twice keeps
        // the later address.
        for (size_t i = 3; i < w.size(); i += 2) {
            if (i + 1 >= w.size()) return p.fail("'" + w[i] + "' needs an address");
            uint32_t a;
            if (!p.address(w[i + 1], a)) return false;
            if (w[i] == "first") e.first_entry = a;
            else if (w[i] == "last")
                e.last_entry = a;
            else
                return p.fail("unknown word '" + w[i] + "' (first or last)");
        }
        return true;
    }
    if (name == "reasons") {
        // The overlap test runs against every pair already in e, earlier 'expect reasons' lines
        // included: 'branch+return 3 branch 1' fails on its second pair.
        if ((w.size() - 2) % 2 != 0) return p.fail("'expect reasons' takes pairs of a reason and a number");
        for (size_t i = 2; i < w.size(); i += 2) {
            uint32_t mask;
            int n;
            if (!p.reasons(w[i], mask) || !p.number(w[i + 1], n)) return false;
            for (const ReasonFigure& f : e.reasons)
                if (f.reasons & mask) return p.fail("a reason of '" + w[i] + "' is given twice");
            e.reasons.push_back({mask, n});
        }
        return true;
    }
    if (name == "at-once") {
        if (w.size() != 3) return p.fail("'expect at-once' takes one number");
        int n;
        if (!p.number(w[2], n)) return false;
        e.at_once = n;
        return true;
    }
    if (name == "handoffs") {
        // Exactly six words in this order, for example 'expect handoffs tail 2 continue 5'.
        if (w.size() != 6 || w[2] != "tail" || w[4] != "continue")
            return p.fail("write 'expect handoffs tail <n> continue <n>'");
        int t, c;
        if (!p.number(w[3], t) || !p.number(w[5], c)) return false;
        e.tail = t;
        e.cont = c;
        return true;
    }
    if (name == "fallthrough") {
        if (w.size() != 3) return p.fail("'expect fallthrough' takes one address or 'none'");
        if (w[2] == "none") {
            e.fallthrough = std::optional<uint32_t>();
            return true;
        }
        uint32_t a;
        if (!p.address(w[2], a)) return false;
        e.fallthrough = std::optional<uint32_t>(a);
        return true;
    }
    if (name == "span") {
        if (w.size() != 6 || w[4] != "entries")
            return p.fail("write 'expect span <first> <last> entries <n>'");
        // The span keeps its file and line so that later messages can point at it.
        Span span{0, 0, 0, {p.file, p.line}};
        if (!p.address(w[2], span.first) || !p.address(w[3], span.last) || !p.number(w[5], span.entries))
            return false;
        if (span.last < span.first) return p.fail("a span ends before it starts");
        e.spans.push_back(span);
        return true;
    }
    if (name == "entry-at") {
        // With no addresses the line is accepted and adds nothing.
        for (size_t i = 2; i < w.size(); i++) {
            AddressLine a{0, {p.file, p.line}};
            if (!p.address(w[i], a.addr)) return false;
            e.entries_at.push_back(a);
        }
        return true;
    }
    if (name == "pages" || name == "null-pages" || name == "table-indices" || name == "fallthrough-exits") {
        // pages and fallthrough-exits take addresses; null-pages and table-indices take page-table
        // indices below the number of pages in the 24-bit space. The list replaces any earlier one
        // of the same name, so a second line does not add to the first.
        const bool addresses = name == "pages" || name == "fallthrough-exits";
        std::vector<uint32_t> list;
        for (size_t i = 2; i < w.size(); i++) {
            uint32_t v;
            if (addresses) {
                if (!p.address(w[i], v)) return false;
            } else {
                int n;
                if (!p.number(w[i], n)) return false;
                if (n >= int(0x1000000 / PAGE_SIZE)) return p.fail("no page-table index " + w[i]);
                v = uint32_t(n);
            }
            list.push_back(v);
        }
        (name == "pages"           ? e.pages
         : name == "null-pages"    ? e.null_pages
         : name == "table-indices" ? e.table_indices
                                   : e.fallthrough_exits) = list;
        return true;
    }
    // The generic figure: exactly one number under a name of lower-case letters, digits and '-',
    // given once per section. Entry-kind counts such as 'straight-entries' arrive here and are
    // read back by expected_kinds; other_order keeps the order they were written in.
    if (w.size() != 3) return p.fail("'expect " + name + "' takes one number");
    for (char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-'))
            return p.fail("figure names are lower-case words joined by '-': '" + name + "'");
    int n;
    if (!p.number(w[2], n)) return false;
    if (e.other.count(name)) return p.fail("figure '" + name + "' given twice");
    e.other[name] = n;
    e.other_order.push_back(name);
    return true;
}

// have_range turns true at the first directive, which must be 'range <lo> <hi>' or, in the program
// file, 'program'; every later line is checked against what that line chose.
bool parse_line(Parser& p, const std::vector<std::string>& w, RangeManifest& m, bool& have_range) {
    const std::string& d = w[0];
    if (!have_range) {
        if (d == "program") {
            if (w.size() != 1) return p.fail("'program' takes nothing");
            m.program = true;
            have_range = true;
            return true;
        }
        if (d != "range") return p.fail("the first directive must be 'range <lo> <hi>'");
        if (w.size() != 3) return p.fail("'range' takes two addresses");
        if (!p.address(w[1], m.lo) || !p.address(w[2], m.hi)) return false;
        if (m.hi < m.lo) return p.fail("range ends before it starts");
        have_range = true;
        return true;
    }
    // A program file takes nothing but expect lines, so policies, pages and page directives are
    // refused in it here.
    if (m.program && d != "expect") return p.fail("the program file holds only 'expect' lines");
    if (d == "range") return p.fail("'range' given twice");
    if (d == "program") return p.fail("'program' begins the program file, not a range manifest");
    if (!m.program && d == "expect" && w.size() > 1 &&
        (w[1] == "table-indices" || w[1] == "fallthrough-exits"))
        return p.fail("'expect " + w[1] + "' belongs to the program file");
    // Policies apply to the whole manifest and may come anywhere after its first line; a later
    // value replaces an earlier one.
    if (d == "policy") {
        if (w.size() != 3) return p.fail("'policy' takes a name and a value");
        if (w[1] == "tail-successor-entry") {
            if (w[2] != "on" && w[2] != "off") return p.fail("tail-successor-entry is 'on' or 'off'");
            m.policies.tail_successor_entry = w[2] == "on";
        } else if (w[1] == "value-roots") {
            if (w[2] != "all" && w[2] != "listed") return p.fail("value-roots is 'all' or 'listed'");
            m.policies.value_roots_all = w[2] == "all";
        } else {
            return p.fail("unknown policy '" + w[1] + "'");
        }
        return true;
    }
    if (d == "page") {
        if (w.size() != 2) return p.fail("'page' takes one address");
        PageSection s;
        if (!p.address(w[1], s.base)) return false;
        if (s.base % PAGE_SIZE != 0) return p.fail("a page starts at a multiple of 0x2000");
        s.where = {p.file, p.line};
        // Later page directives and page-level expect lines attach to this section until the next
        // 'page'.
        m.pages.push_back(s);
        return true;
    }
    if (d == "textprinter" || d == "noreturn") {
        if (w.size() != 2) return p.fail("'" + d + "' takes one address");
        AddressLine a{0, {p.file, p.line}};
        if (!p.address(w[1], a.addr)) return false;
        (d == "textprinter" ? m.textprinters : m.noreturns).push_back(a);
        return true;
    }
    // Before the first page, an expect line goes to the range's figures; after it, to the latest
    // page's.
    if (d == "expect")
        return parse_expect(p, w, m.pages.empty() ? m.expected : m.pages.back().expected, !m.pages.empty());

    static const char* const page_directives[] = {"entry",    "at-once",   "exclude", "noentry",
                                                  "textsite", "jumptable", "handoff"};
    // Unknown directives are caught before the page check, so a misspelt word is reported as
    // unknown even before any page.
    if (std::find(std::begin(page_directives), std::end(page_directives), d) == std::end(page_directives))
        return p.fail("unknown directive '" + d + "'");
    if (m.pages.empty()) return p.fail("'" + d + "' belongs to a page: write 'page <addr>' before it");
    PageSection& s = m.pages.back();
    const Where here{p.file, p.line};
    if (d == "entry") {
        if (w.size() != 3) return p.fail("'entry' takes an address and a reason");
        EntryLine e{0, Reason::Value, here};
        if (!p.address(w[1], e.addr) || !p.reason(w[2], e.reason)) return false;
        s.entries.push_back(e);
        return true;
    }
    if (d == "at-once" || d == "exclude" || d == "noentry" || d == "textsite") {
        if (w.size() != 2) return p.fail("'" + d + "' takes one address");
        AddressLine a{0, here};
        if (!p.address(w[1], a.addr)) return false;
        (d == "at-once"   ? s.at_once
         : d == "exclude" ? s.excludes
         : d == "noentry" ? s.noentries
                          : s.textsites)
            .push_back(a);
        return true;
    }
    if (d == "jumptable") {
        // A trailing 'listed' is removed first, leaving six or eight words; 'jumptable 4000 count
        // 3 form word-offset base 3ff0 listed' is the longest form. Without 'base', the table's
        // own address serves as its base.
        JumpTable t{0, 0, TableForm::WordOffset, 0, false, here};
        std::vector<std::string> words = w;
        if (words.back() == "listed") {
            t.listed = true;
            words.pop_back();
        }
        if ((words.size() != 6 && words.size() != 8) || words[2] != "count" || words[4] != "form")
            return p.fail("write 'jumptable <addr> count <n> form <form> [base <addr>] [listed]'");
        int n;
        if (!p.address(words[1], t.addr) || !p.number(words[3], n)) return false;
        // Counts outside 1 to 4096 are refused before the form is read.
        if (n < 1 || n > 4096) return p.fail("a jump table holds 1 to 4096 items");
        t.count = uint32_t(n);
        if (words[5] == "word-offset") t.form = TableForm::WordOffset;
        else if (words[5] == "long-address")
            t.form = TableForm::LongAddress;
        else if (words[5] == "word-address")
            t.form = TableForm::WordAddress;
        else
            return p.fail("unknown table form '" + words[5] + "' (word-offset, long-address, word-address)");
        t.base = t.addr;
        if (words.size() == 8) {
            if (words[6] != "base") return p.fail("unknown word '" + words[6] + "' (base)");
            if (t.form != TableForm::WordOffset) return p.fail("only word-offset tables have a base");
            if (!p.address(words[7], t.base)) return false;
        }
        s.jumptables.push_back(t);
        return true;
    }
    if (d == "handoff") {
        const char* usage = "write 'handoff <addr> len <n>|? tail|continue|? [class <class>]'";
        // A '?' for the length or the form leaves that part as it was built, and the class stays
        // None unless 'class <name>' follows.
        if ((w.size() != 5 && w.size() != 7) || w[2] != "len") return p.fail(usage);
        PlannedHandoff h{0, 0, std::nullopt, HandoffClass::None, here};
        if (!p.address(w[1], h.addr)) return false;
        if (w[3] != "?") {
            int n;
            if (!p.number(w[3], n)) return false;
            h.length = unsigned(n);
        }
        if (w[4] == "tail") h.form = HandoffForm::Tail;
        else if (w[4] == "continue")
            h.form = HandoffForm::Continue;
        else if (w[4] != "?")
            return p.fail("a hand-off is 'tail', 'continue' or '?'");
        if (w.size() == 7) {
            if (w[5] != "class") return p.fail(usage);
            // Starts at index 1, so only the named classes can match.
            size_t i = 1;
            while (i < size_t(HandoffClass::Count) && w[6] != class_names[i]) i++;
            if (i == size_t(HandoffClass::Count)) return p.fail("unknown hand-off class '" + w[6] + "'");
            h.cls = HandoffClass(i);
        }
        s.handoffs.push_back(h);
        return true;
    }
    return true;
}

}  // namespace

// Indexed by entry kind; these are the generic figure names that expected_kinds looks up, and bit
// k of an entry's kinds stands for name k.
const char* const entry_kind_names[ENTRY_KINDS] = {
    "from-other-pages", "in-page-call-targets", "stored-entries", "return-points",
    "continuations",    "straight-entries",     "branch-entries"};

// Missing kinds count 0, and nullopt means that no kind was given at all: a lone 'expect
// straight-entries 4' gives counts 0,0,0,0,0,4,0.
std::optional<KindCounts> expected_kinds(const Expected& e) {
    KindCounts counts{};
    bool any = false;
    for (size_t k = 0; k < ENTRY_KINDS; k++) {
        auto it = e.other.find(entry_kind_names[k]);
        if (it == e.other.end()) continue;
        counts[k] = it->second;
        any = true;
    }
    return any ? std::optional<KindCounts>(counts) : std::nullopt;
}

const char* reason_name(Reason r) { return reason_names[size_t(r)]; }
const char* handoff_class_name(HandoffClass c) { return class_names[size_t(c)]; }

// Text after '#' is dropped before splitting, and blank or comment-only lines still advance the
// count so that messages name the right line. The first bad line stops parsing and leaves out as
// it was; a file with neither a range nor a program line is refused.
bool parse_manifest(const std::string& file, const std::string& text, RangeManifest& out,
                    std::string& error) {
    Parser p{file, 0, {}};
    RangeManifest m;
    m.file = file;
    bool have_range = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        p.line++;
        const size_t hash = raw.find('#');
        const std::vector<std::string> words =
            split_words(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (words.empty()) continue;
        if (!parse_line(p, words, m, have_range)) {
            error = p.error;
            return false;
        }
    }
    if (!have_range) {
        error = file + ": no 'range' directive";
        return false;
    }
    out = std::move(m);
    return true;
}

// The file is read in binary so its bytes reach the parser unchanged; any NUL byte refuses it as
// not text.
bool read_manifest(const std::string& path, RangeManifest& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    if (text.str().find('\0') != std::string::npos) {
        error = path + ": not a text file";
        return false;
    }
    return parse_manifest(path, text.str(), out, error);
}

}  // namespace rcgen
