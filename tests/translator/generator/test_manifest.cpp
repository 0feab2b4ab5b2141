// Reading page manifests and the checks they must pass without a ROM.
#include <gtest/gtest.h>

#include "manifest.h"

namespace {

using rcgen::RangeManifest;

// Parses the text under the file name "m", which is why every expected message in this file starts
// with "m:". EXPECT is used rather than ASSERT because gtest's ASSERT macros need a function
// returning void. On failure the parser's message is printed, and the half-filled manifest is
// still returned.
RangeManifest parsed(const std::string& text) {
    RangeManifest m;
    std::string error;
    EXPECT_TRUE(rcgen::parse_manifest("m", text, m, error)) << error;
    return m;
}

// One manifest uses every directive, then each field is read back and check_manifests must find
// nothing. It also shows the accepted spellings: addresses with or without 0x and leading zeros
// (0x000a00, 0x2012, 0x2ffe), and a '#' comment either on its own line or after a directive.
TEST(Manifest, ReadsEveryDirective) {
    const RangeManifest m = parsed(R"(# Boot and system routines
range 000000 00ffff
policy tail-successor-entry on
policy value-roots listed
textprinter 001d58   # prints the text behind its call
noreturn 0x000a00
expect entries 5
expect pages 000000 002000
expect null-pages 6 7

page 002000
entry 002010 table
entry 0x2012 vector
at-once 002010
exclude 002100
noentry 002102
textsite 002200
jumptable 002300 count 4 form word-offset base 002308
jumptable 002400 count 2 form long-address listed
handoff 002010 len 2 tail
handoff 002020 len 8 continue
handoff 002030 len ? ? class not-code
handoff 002040 len 4 tail class sr-write
expect entries 5 first 002010 last 0x2ffe
expect reasons branch 3 return+vector 1 table 1
expect span 002000 003fff entries 5
expect span 002100 0021ff entries 2
expect entry-at 002010 002012
expect at-once 1
expect fallthrough 004000
expect loop-nests 2
page 000000
expect entries 0
expect fallthrough none
expect complete
)");
    // 'range 000000 00ffff' gives lo 0 and hi 0xffff; the numbers are read as hexadecimal without
    // any 0x.
    EXPECT_EQ(m.lo, 0u);
    EXPECT_EQ(m.hi, 0xffffu);
    EXPECT_TRUE(m.policies.tail_successor_entry);
    // 'policy value-roots listed' is stored as value_roots_all being false; 'all' is the other
    // accepted word, and any other word is refused by the parser.
    EXPECT_FALSE(m.policies.value_roots_all);
    ASSERT_EQ(m.textprinters.size(), 1u);
    EXPECT_EQ(m.textprinters[0].addr, 0x1d58u);
    EXPECT_EQ(m.textprinters[0].where.line, 5);
    ASSERT_EQ(m.noreturns.size(), 1u);
    // Range-level expect lines land in m.expected as optionals, so a figure left out can be told
    // apart from one given as 0; pages and null-pages keep the order they were written in.
    EXPECT_EQ(*m.expected.entries, 5);
    EXPECT_EQ(*m.expected.pages, (std::vector<uint32_t>{0, 0x2000}));
    EXPECT_EQ(*m.expected.null_pages, (std::vector<uint32_t>{6, 7}));
    // Page sections stay in file order, not address order: page 002000 is pages[0] because it is
    // written first.
    ASSERT_EQ(m.pages.size(), 2u);
    const rcgen::PageSection& p = m.pages[0];
    EXPECT_EQ(p.base, 0x2000u);
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[1].addr, 0x2012u);
    // The word after the address becomes a Reason value: 'vector' here, 'table' for the first
    // entry.
    EXPECT_EQ(p.entries[1].reason, rcgen::Reason::Vector);
    // at-once lines go to their own list even when the address, 002010, is also an entry.
    EXPECT_EQ(p.at_once.size(), 1u);
    EXPECT_EQ(p.excludes[0].addr, 0x2100u);
    EXPECT_EQ(p.noentries[0].addr, 0x2102u);
    EXPECT_EQ(p.textsites[0].addr, 0x2200u);
    ASSERT_EQ(p.jumptables.size(), 2u);
    // The word-offset table takes its base from the 'base 002308' clause; the long-address table
    // has no base clause, so its base equals its own address, 0x2400.
    EXPECT_EQ(p.jumptables[0].base, 0x2308u);
    EXPECT_EQ(p.jumptables[1].form, rcgen::TableForm::LongAddress);
    EXPECT_EQ(p.jumptables[1].base, 0x2400u);
    // listed is set only by the trailing word 'listed', which only the second table line has.
    EXPECT_FALSE(p.jumptables[0].listed);
    EXPECT_TRUE(p.jumptables[1].listed);
    ASSERT_EQ(p.handoffs.size(), 4u);
    // 'len 8 continue' gives length 8 and the Continue form.
    EXPECT_EQ(p.handoffs[1].length, 8u);
    EXPECT_EQ(p.handoffs[1].form, rcgen::HandoffForm::Continue);
    // 'len ? ? class not-code' stores the unknown length as 0 and leaves the form empty;
    // check_manifests allows an open form only for a not-code hand-off.
    EXPECT_EQ(p.handoffs[2].length, 0u);
    EXPECT_FALSE(p.handoffs[2].form.has_value());
    EXPECT_EQ(p.handoffs[2].cls, rcgen::HandoffClass::NotCode);
    // 'class sr-write' comes after the tail form, which check_manifests requires of a sr-write
    // hand-off.
    EXPECT_EQ(p.handoffs[3].cls, rcgen::HandoffClass::SrWrite);
    // Spans keep their written order: spans[1] is 'expect span 002100 0021ff entries 2', nested
    // inside the first span, 002000-003fff, which has 5 entries.
    ASSERT_EQ(p.expected.spans.size(), 2u);
    EXPECT_EQ(p.expected.spans[1].first, 0x2100u);
    EXPECT_EQ(p.expected.spans[1].last, 0x21ffu);
    EXPECT_EQ(p.expected.spans[1].entries, 2);
    // One 'expect entry-at' line with two addresses yields two records.
    ASSERT_EQ(p.expected.entries_at.size(), 2u);
    EXPECT_EQ(p.expected.entries_at[1].addr, 0x2012u);
    // 'expect entries 5 first 002010 last 0x2ffe' fills three fields at once: the count,
    // first_entry and last_entry.
    EXPECT_EQ(*p.expected.first_entry, 0x2010u);
    EXPECT_EQ(*p.expected.last_entry, 0x2ffeu);
    // Each pair on 'expect reasons' is one record. Its reasons field is a bit mask with one bit
    // per Reason, so 'branch' is 1 << Branch and the '+' in 'return+vector' ORs two bits. The
    // counts 3, 1 and 1 add up to the page's 5 entries.
    ASSERT_EQ(p.expected.reasons.size(), 3u);
    EXPECT_EQ(p.expected.reasons[0].reasons, 1u << unsigned(rcgen::Reason::Branch));
    EXPECT_EQ(p.expected.reasons[0].count, 3);
    EXPECT_EQ(p.expected.reasons[1].reasons,
              1u << unsigned(rcgen::Reason::Return) | 1u << unsigned(rcgen::Reason::Vector));
    // fallthrough is an optional of an optional: the outer one says the line was given, and the
    // inner one holds the address (here 0x4000) or nothing for 'none', as on page 000000 below.
    EXPECT_EQ(**p.expected.fallthrough, 0x4000u);
    // Figure names the parser has no field for, such as loop-nests, are kept by name in the other
    // map.
    EXPECT_EQ(p.expected.other.at("loop-nests"), 2);
    // complete is set only on the page that says 'expect complete'.
    EXPECT_FALSE(p.expected.complete);
    EXPECT_TRUE(m.pages[1].expected.complete);
    EXPECT_TRUE(m.pages[1].expected.fallthrough.has_value());
    EXPECT_FALSE(m.pages[1].expected.fallthrough->has_value());
    // check_manifests takes every manifest together and returns one message per problem. There are
    // none here because the sums agree: the range's 5 entries are page 000000's 0 plus page
    // 002000's 5, the reasons add up to 3 + 1 + 1 = 5, and the span of 2 entries fits inside the
    // span of 5.
    EXPECT_TRUE(rcgen::check_manifests({m}).empty());
}

// Every case must fail to parse with exactly this message, written as file:line: text. A problem
// that has no line, such as empty text lacking 'range', names only the file. Some limits are
// already enforced here: a page must start at a multiple of 0x2000, an address has at most 6 hex
// digits, and a number that does not fit is refused.
TEST(Manifest, RefusesMalformedLinesWithTheirPlace) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"page 000000\n", "m:1: the first directive must be 'range <lo> <hi>'"},
        {"", "m: no 'range' directive"},
        {"range 0 ffff\nrange 0 ffff\n", "m:2: 'range' given twice"},
        {"range ffff 0\n", "m:1: range ends before it starts"},
        {"range 0 ffff\nentry 10 table\n", "m:2: 'entry' belongs to a page: write 'page <addr>' before it"},
        {"range 0 ffff\npage 1000\n", "m:2: a page starts at a multiple of 0x2000"},
        {"range 0 ffff\npage 0\nentry 12 because\n", "m:3: unknown reason 'because'"},
        {"range 0 ffff\npage 0\nentry 1234567 table\n", "m:3: not a 24-bit hexadecimal address: '1234567'"},
        {"range 0 ffff\npage 0\nentry 12g4 table\n", "m:3: not a 24-bit hexadecimal address: '12g4'"},
        {"range 0 ffff\npolicy value-roots some\n", "m:2: value-roots is 'all' or 'listed'"},
        {"range 0 ffff\npolicy speed high\n", "m:2: unknown policy 'speed'"},
        {"range 0 ffff\npage 0\njumptable 100 count 0 form word-offset\n",
         "m:3: a jump table holds 1 to 4096 items"},
        {"range 0 ffff\npage 0\njumptable 100 count 2 form bytes\n",
         "m:3: unknown table form 'bytes' (word-offset, long-address, word-address)"},
        {"range 0 ffff\npage 0\njumptable 100 count 2 form long-address base 0\n",
         "m:3: only word-offset tables have a base"},
        {"range 0 ffff\npage 0\nhandoff 100 len 2 sideways\n",
         "m:3: a hand-off is 'tail', 'continue' or '?'"},
        {"range 0 ffff\npage 0\nhandoff 100 len 2 tail class odd\n", "m:3: unknown hand-off class 'odd'"},
        {"range 0 ffff\npage 0\nexpect reasons table+value+table 2\n", "m:3: reason 'table' joined twice"},
        {"range 0 ffff\npage 0\nexpect reasons table 2 value+table 1\n",
         "m:3: a reason of 'value+table' is given twice"},
        {"range 0 ffff\npage 0\nexpect span 10 0 entries 1\n", "m:3: a span ends before it starts"},
        {"range 0 ffff\npage 0\nhandoff 100 2 tail\n",
         "m:3: write 'handoff <addr> len <n>|? tail|continue|? [class <class>]'"},
        {"range 0 ffff\npage 0\nexpect entries 99999999999\n", "m:3: not a number: '99999999999'"},
        {"range 0 ffff\npage 0\nexpect entries 5 middle 10\n", "m:3: unknown word 'middle' (first or last)"},
        {"range 0 ffff\npage 0\nexpect reasons branch\n",
         "m:3: 'expect reasons' takes pairs of a reason and a number"},
        {"range 0 ffff\npage 0\nexpect Loops 2\n",
         "m:3: figure names are lower-case words joined by '-': 'Loops'"},
        {"range 0 ffff\npage 0\nexpect loops 2\nexpect loops 3\n", "m:4: figure 'loops' given twice"},
        {"range 0 ffff\nexpect complete\n", "m:2: 'expect complete' belongs to a page"},
        {"range 0 ffff\npage 0\nexpect complete 3\n", "m:3: 'expect complete' takes no value"},
        {"range 0 ffff\nfly 10\n", "m:2: unknown directive 'fly'"},
    };
    // Each case parses into a fresh manifest, and the text is printed with any failed expectation
    // so the failing case can be found.
    for (const auto& c : cases) {
        RangeManifest m;
        std::string error;
        EXPECT_FALSE(rcgen::parse_manifest("m", c.text, m, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Manifest, ChecksFindEveryProblemWithItsPlace) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"range 0 ffff\npage 2000\nentry 2011 table\n", "m:3: entry 002011 is odd"},
        {"range 0 ffff\npage 2000\nexclude 4000\n", "m:3: exclude 004000 lies outside page 002000"},
        {"range 0 ffff\npage 12000\n", "m:2: page 012000 lies outside the range 000000-00ffff"},
        {"range 0 ffff\npage 2000\nentry 2010 value\nexclude 2010\n",
         "m:4: 002010 is listed as an entry and excluded"},
        {"range 0 ffff\npage 2000\nat-once 2010\nnoentry 2010\n",
         "m:4: 002010 is listed as an entry and as no entry"},
        {"range 0 ffff\npage 2000\nentry 2010 value\nentry 2010 table\n",
         "m:4: entry 002010 already given at line 3"},
        {"range 0 ffff\npage 2000\npage 2000\n", "m:3: page 002000 already has a section at line 2"},
        {"range 0 ffff\npage 2000\nhandoff 2010 len 3 tail\n",
         "m:3: hand-off 002010: an instruction is 2 to 22 bytes long, in whole words"},
        {"range 0 ffff\ntextprinter 1001\n", "m:2: text printer 001001 is odd"},
        {"range 0 ffff\ntextprinter 10000\n", "m:2: text printer 010000 lies outside the range"},
        {"range 0 ffff\npage 2000\nexpect entries 3\nexpect reasons branch 1 return 1\n",
         "m:2: page 002000: the reasons add up to 2, not to the 3 entries"},
        {"range 0 ffff\npage 2000\nexpect entries 3\nexpect return-points 1\nexpect branch-entries 1\n",
         "m:2: page 002000: the entry kinds add up to 2, not to the 3 entries"},
        {"range 0 ffff\nexpect entries 2\nexpect stored-entries 3\n",
         "m:1: range 000000-00ffff: the entry kinds add up to 3, not to the 2 entries"},
        {"range 0 ffff\npage 2000\nexpect handoffs tail 0 continue 0\nhandoff 2010 len 2 tail\n",
         "m:2: page 002000: 1 tail hand-offs listed, but 0 expected"},
        {"range 0 ffff\npage 2000\nexpect fallthrough 6000\n",
         "m:2: page 002000: a fall-through leads into the next page, not to 006000"},
        {"range 0 ffff\nexpect entries 5\npage 0\nexpect entries 2\npage 2000\nexpect entries 2\n",
         "m:1: entries: the pages add up to 4, the range says 5"},
        {"range 0 ffff\nexpect at-once 1\npage 0\nexpect at-once 1\npage 2000\n",
         "m:1: the range gives at-once entries but these pages do not: 002000"},
        {"range 0 ffff\nexpect pages 0 2000\npage 2000\n", "m:1: expected page 000000 has no section"},
        {"range 0 ffff\nexpect pages 0\npage 0\npage 2000\n",
         "m:4: page 002000 is not among the range's expected pages"},
        {"range 0 ffff\nexpect null-pages 1\npage 2000\n",
         "m:3: page 002000 has a section but is expected to stay null"},
        {"range 0 ffff\npage 0\njumptable 1ff0 count 9000 form word-offset\n",
         "m:3: a jump table holds 1 to 4096 items"},
        {"range 0 ffff\npage 0\nhandoff 10 len ? ?\n",
         "m:3: hand-off 000010: only a not-code hand-off may leave its form open"},
        {"range 0 ffff\npage 0\nhandoff 10 len 4 continue class sr-write\n",
         "m:3: hand-off 000010: a sr-write hand-off is in the tail form"},
        {"range 0 ffff\npage 0\nhandoff 10 len 4 tail class rte\n",
         "m:3: hand-off 000010: a rte instruction is 2 bytes long"},
        {"range 0 ffff\npage 0\nhandoff 10 len 12 continue class divide\n",
         "m:3: hand-off 000010: a divide instruction is 2 to 10 bytes long"},
        {"range 0 ffff\nexpect handoffs tail 0 continue 1\npage 0\nhandoff 10 len 2 tail\n",
         "m:1: 1 tail hand-offs listed, but the range expects 0"},
        {"range 0 ffff\npage 0\nexpect span 1f00 2100 entries 1\n",
         "m:3: span 001f00-002100 lies outside page 000000"},
        {"range 0 ffff\npage 0\nexpect span 100 200 entries 1\nexpect span 180 280 entries 1\n",
         "m:4: span 000180-000280 overlaps the span at line 3 without nesting"},
        {"range 0 ffff\npage 0\nexpect span 100 200 entries 1\nexpect span 100 17f entries 1\nexpect span "
         "180 1ff entries 1\n",
         "m:3: the spans inside 000100-000200 hold 2 entries, more than its 1"},
        {"range 0 ffff\npage 0\nexpect entries 1\nexpect span 100 17f entries 1\nexpect span 180 1ff entries "
         "1\n",
         "m:2: the spans of page 000000 hold 2 entries, more than its 1"},
        {"range 0 ffff\npage 0\nexpect span 0 3ff entries 0\nexpect entry-at 400 200\n",
         "m:4: expected entry 000200 lies in the span of no entries at line 3"},
        {"range 0 ffff\npage 0\nexpect span 0 3ff entries 0\nentry 100 vector\n",
         "m:4: entry 000100 lies in the span of no entries at line 3"},
        {"range 0 ffff\npage 0\nexpect entries 2 first 400 last 800\nat-once 3fe\n",
         "m:4: at-once 0003fe lies before the first entry 000400"},
        {"range 0 ffff\npage 0\nexpect entries 2 first 400 last 800\nexpect entry-at 400 802\n",
         "m:4: expected entry 000802 lies after the last entry 000800"},
        {"range 0 ffff\npage 0\nexclude 500\nexpect entry-at 500\n",
         "m:4: expected entry 000500 is excluded or listed as no entry"},
        {"range 0 ffff\npage 0\nexpect span 400 4ff entries 1\nentry 400 table\nexpect entry-at 410\n",
         "m:3: span 000400-0004ff names 2 entries, more than its 1"},
        {"range 0 ffff\npage 0\nhandoff 400 len 4 continue\nhandoff 402 len 2 tail\n",
         "m:4: hand-off 000402 lies inside the instruction at 000400 (line 3)"},
        {"range 0 ffff\nexpect entries 3\nexpect reasons branch 1 vector+text 1\n",
         "m:1: range 000000-00ffff: the reasons add up to 2, not to the 3 entries"},
        {"range 0 ffff\nexpect reasons branch+value 3\npage 0\nexpect reasons branch+value 1\npage "
         "2000\nexpect reasons branch+value 1\n",
         "m:1: entries for 'branch+value': the pages add up to 2, the range says 3"},
        {"range 0 ffff\npage 2000\nexpect complete\n",
         "m:2: page 002000: the complete entry list needs 'expect entries'"},
        {"range 0 ffff\npage 2000\nexpect entries 3\nexpect complete\nentry 2030 value\nexpect entry-at 2010 "
         "2030\n",
         "m:2: page 002000: the complete entry list names 2 entries, not the 3 expected"},
        {"range 0 ffff\npage 2000\nexpect entries 2 first 2010 last 2030\nexpect complete\nhandoff 2010 len "
         "2 tail\nat-once 2010\nexpect entry-at 2020\n",
         "m:2: page 002000: the complete entry list ends at 002020, not at the last entry 002030"},
        {"range 0 ffff\npage 2000\nexpect entries 2 first 2000 last 2020\nexpect complete\nexpect entry-at "
         "2010 2020\n",
         "m:2: page 002000: the complete entry list starts at 002010, not at the first entry 002000"},
    };
    for (const auto& c : cases) {
        RangeManifest m;
        std::string error;
        // Some problems in this table, such as a jump table outside 1 to 4096 items, are ones the
        // parser refuses; comparing both routes with the same text means a case passes whichever
        // stage catches it.
        if (!rcgen::parse_manifest("m", c.text, m, error)) {
            EXPECT_EQ(error, c.problem) << c.text;
            continue;
        }
        const std::vector<std::string> problems = rcgen::check_manifests({m});
        // ASSERT ends the test at the first case that finds no problem or more than one, and
        // prints the first and last problem so the extra ones are visible.
        ASSERT_EQ(problems.size(), 1u)
            << c.text << (problems.empty() ? "" : problems[0] + " / " + problems.back());
        EXPECT_EQ(problems[0], c.problem) << c.text;
    }
}

// Manifests are also checked against each other. The ranges 0-ffff and 8000-1ffff share 8000-ffff,
// and the one problem is charged to the later manifest, b, at its range line, naming the earlier
// one by its file name.
TEST(Manifest, ChecksThatRangesDoNotOverlap) {
    const RangeManifest a = parsed("range 0 ffff\n");
    RangeManifest b;
    std::string error;
    // Parsed directly rather than with parsed(), which always uses the file name 'm'.
    ASSERT_TRUE(rcgen::parse_manifest("b", "range 8000 1ffff\n", b, error));
    const std::vector<std::string> problems = rcgen::check_manifests({a, b});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "b:1: range 008000-01ffff overlaps m");
}

}  // namespace
