// The program file: the whole page set's figures, checked against the range manifests given with it.
#include <gtest/gtest.h>

#include "manifest.h"

namespace {

using rcgen::RangeManifest;

// Takes the file name so each problem can cite low, high, program or again by name. A failed parse
// is recorded as a test failure, and the partial manifest is returned.
RangeManifest parsed(const std::string& file, const std::string& text) {
    RangeManifest m;
    std::string error;
    EXPECT_TRUE(rcgen::parse_manifest(file, text, m, error)) << error;
    return m;
}

// Two ranges: pages 0x000000, 0x002000 and 0x006000 have functions (0x004000 is null), and the
// first page runs straight into the second.
const char* const low = R"(range 000000 003fff
expect pages 000000 002000
expect entries 7
expect handoffs tail 1 continue 2
page 000000
expect entries 4
expect handoffs tail 1 continue 0
expect fallthrough 002000
page 002000
expect entries 3
expect handoffs tail 0 continue 2
expect fallthrough none
)";
// The second range: its page 004000 is page-table index 2 (0x4000 / 0x2000) and is listed as null.
// Only page 006000 has a section, with 5 entries and 1 continue hand-off.
const char* const high = R"(range 004000 007fff
expect pages 006000
expect null-pages 2
expect entries 5
expect handoffs tail 0 continue 1
page 006000
expect entries 5
expect handoffs tail 0 continue 1
)";
// The program's figures are the ranges' sums: entries 7 + 5 = 12, tail hand-offs 1 + 0 = 1,
// continue 2 + 1 = 3. Table indices are page addresses divided by 0x2000, so pages 000000, 002000
// and 006000 give 0, 1 and 3. The one fall-through exit is low's page 000000 running into 002000.
const char* const program = R"(program
expect table-indices 0 1 3
expect entries 12
expect handoffs tail 1 continue 3
expect translated-instructions 40
expect fallthrough-exits 002000
)";

// Checks low, high and the given program text together and returns the problems in the order
// check_manifests reports them.
std::vector<std::string> checked(const std::string& program_text) {
    return rcgen::check_manifests(
        {parsed("low", low), parsed("high", high), parsed("program", program_text)});
}

TEST(ManifestProgram, ReadsTheProgramFigures) {
    const RangeManifest p = parsed("program", program);
    // The 'program' line marks the program file, which has no pages. Its expect lines fill the
    // same expected structure as a range's, with tail and cont taken from 'expect handoffs'.
    EXPECT_TRUE(p.program);
    EXPECT_TRUE(p.pages.empty());
    EXPECT_EQ(*p.expected.table_indices, (std::vector<uint32_t>{0, 1, 3}));
    EXPECT_EQ(*p.expected.fallthrough_exits, (std::vector<uint32_t>{0x2000}));
    EXPECT_EQ(*p.expected.entries, 12);
    EXPECT_EQ(*p.expected.tail, 1);
    EXPECT_EQ(*p.expected.cont, 3);
    EXPECT_EQ(p.expected.other.at("translated-instructions"), 40);
}

// No range gives translated-instructions, yet the three files still pass together.
TEST(ManifestProgram, RangesThatAddUpPass) { EXPECT_EQ(checked(program), std::vector<std::string>()); }

// Each case edits the program text once and lists every expected problem, in order; all cite
// program:1, its 'program' line. Swapping exit 002000 for 008000 gives two problems, one for each
// direction of the mismatch.
TEST(ManifestProgram, EachDisagreementIsNamed) {
    struct Case {
        std::string from, to;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"expect entries 12",
         "expect entries 13",
         {"program:1: entries: the ranges add up to 12, the program says 13"}},
        {"tail 1 continue 3",
         "tail 2 continue 3",
         {"program:1: tail hand-offs: the ranges add up to 1, the program says 2"}},
        {"tail 1 continue 3",
         "tail 1 continue 4",
         {"program:1: continue hand-offs: the ranges add up to 3, the program says 4"}},
        {"table-indices 0 1 3",
         "table-indices 0 1 3 4",
         {"program:1: table index 4 (page 008000) is set, but no range expects that page"}},
        {"table-indices 0 1 3",
         "table-indices 0 3",
         {"program:1: a range expects page 002000, whose table index 1 is not set"}},
        {"fallthrough-exits 002000",
         "fallthrough-exits 002000 008000",
         {"program:1: no page expects the fall-through exit 008000"}},
        {"fallthrough-exits 002000",
         "fallthrough-exits 008000",
         {"program:1: no page expects the fall-through exit 008000",
          "program:1: a page expects the fall-through exit 002000, which the program lacks"}},
    };
    for (const Case& c : cases) {
        std::string text = program;
        // find returns the first match, and each from string occurs once in the program text.
        text.replace(text.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(checked(text), c.problems) << c.to;
    }
}

// Without low, the range 000000-003fff is uncovered, table indices 0 and 1 name pages no range
// expects, and the sums use high alone: 5 entries, 0 tail and 1 continue.
TEST(ManifestProgram, MissingRangesAndFiguresAreNamed) {
    const std::vector<std::string> problems =
        rcgen::check_manifests({parsed("high", high), parsed("program", program)});
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "program:1: no range manifest covers 000000-003fff",
                            "program:1: table index 0 (page 000000) is set, but no range expects that page",
                            "program:1: table index 1 (page 002000) is set, but no range expects that page",
                            "program:1: entries: the ranges add up to 5, the program says 12",
                            "program:1: tail hand-offs: the ranges add up to 0, the program says 1",
                            "program:1: continue hand-offs: the ranges add up to 1, the program says 3",
                            "program:1: no page expects the fall-through exit 002000",
                        }));
    std::string bare = high;
    // Removes the range-level 'expect entries 5', 17 characters with its newline; find hits the
    // range line because it comes before the page's identical line. The missing range figure is
    // reported and the page's 5 does not stand in for it, so the ranges add up to 7, low's alone.
    bare.replace(bare.find("expect entries 5\n"), 17, "");
    EXPECT_EQ(rcgen::check_manifests({parsed("low", low), parsed("high", bare), parsed("program", program)}),
              (std::vector<std::string>{"high:1: the range gives no figure for entries",
                                        "program:1: entries: the ranges add up to 7, the program says 12"}));
    // A repeated program file is the only problem reported, and the message names the first file,
    // program.
    EXPECT_EQ(rcgen::check_manifests({parsed("low", low), parsed("high", high), parsed("program", program),
                                      parsed("again", program)}),
              (std::vector<std::string>{"again:1: a second program file; the first is program"}));
}

// A figure with a name of its own, given on a range, is checked against the sum of its pages: 2 +
// 4 = 6 against 5. called-routines-out, which no page gives, draws no problem.
TEST(ManifestProgram, RangeFiguresOfOtherNamesAreThePagesSums) {
    const char* const text = R"(range 000000 003fff
expect call-sites-out 5
expect called-routines-out 3
page 000000
expect call-sites-out 2
page 002000
expect call-sites-out 4
)";
    EXPECT_EQ(rcgen::check_manifests({parsed("m", text)}),
              std::vector<std::string>{"m:1: call-sites-out: the pages add up to 6, the range says 5"});
}

// 'computed' parses as a reason for an entry.
TEST(ManifestProgram, ComputedIsAnEntryReason) {
    const RangeManifest m = parsed("m", "range 0 1fff\npage 0\nentry 000122 computed\n");
    ASSERT_EQ(m.pages[0].entries.size(), 1u);
    EXPECT_EQ(m.pages[0].entries[0].reason, rcgen::Reason::Computed);
}

// Program and range directives cannot be mixed in either direction, 'program' must stand alone on
// the first line, and table index 2048 is refused.
TEST(ManifestProgram, ProgramAndRangeDirectivesStayApart) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"program\npage 000000\n", "m:2: the program file holds only 'expect' lines"},
        {"program\npolicy value-roots all\n", "m:2: the program file holds only 'expect' lines"},
        {"program\nrange 0 ffff\n", "m:2: the program file holds only 'expect' lines"},
        {"program x\n", "m:1: 'program' takes nothing"},
        {"range 0 ffff\nprogram\n", "m:2: 'program' begins the program file, not a range manifest"},
        {"range 0 ffff\nexpect table-indices 0\n", "m:2: 'expect table-indices' belongs to the program file"},
        {"range 0 ffff\nexpect fallthrough-exits 2000\n",
         "m:2: 'expect fallthrough-exits' belongs to the program file"},
        {"program\nexpect table-indices 2048\n", "m:2: no page-table index 2048"},
    };
    for (const Case& c : cases) {
        RangeManifest m;
        std::string error;
        EXPECT_FALSE(rcgen::parse_manifest("m", c.text, m, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
