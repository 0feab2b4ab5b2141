// The generator's entry rules, flag liveness and the forms it emits, on entry_cases.s.
#include <gtest/gtest.h>

#include "analysis.h"
#include "page.h"
#include "report.h"
#include "test_binaries.h"

namespace {

using rcgen::Reason;

rcgen::ProgramImage entry_cases() {
    rcgen::ProgramImage image;
    image.bytes = testsupport::load_test_binary("entry_cases");
    image.bytes.resize(rcgen::ROM_SIZE);
    return image;
}

std::vector<rcgen::RangeManifest> manifests(const std::string& policies) {
    rcgen::RangeManifest m;
    std::string error;
    const std::string text = "range 000000 00ffff\n" + policies +
                             "textprinter 000428\n"
                             "noreturn 00042a\n"
                             "page 000000\n"
                             "entry 000400 reset\n"
                             "entry 001ffc table\n"
                             "jumptable 00042c count 2 form word-offset\n"
                             "page 008000\n"
                             "entry 008500 table\n";
    EXPECT_TRUE(rcgen::parse_manifest("m", text, m, error)) << error;
    return {m};
}

std::map<uint32_t, Reason> first_reasons(const rcgen::Program& p) {
    std::map<uint32_t, Reason> out;
    for (auto& [a, reasons] : p.entries) out[a] = rcgen::first_reason(reasons);
    return out;
}

TEST(Analysis, FindsTheEntriesByTheRules) {
    const rcgen::ProgramImage image = entry_cases();
    const rcgen::Program p = rcgen::analyse(image, manifests("policy tail-successor-entry on\n"));
    const std::map<uint32_t, Reason> expected = {
        {0x0400, Reason::Reset},  {0x040c, Reason::Return},        {0x040e, Reason::Branch},
        {0x0410, Reason::Branch}, {0x0412, Reason::TailSuccessor}, {0x0416, Reason::Text},
        {0x0422, Reason::Return}, {0x0424, Reason::Value},         {0x0426, Reason::Branch},
        {0x0428, Reason::Branch}, {0x042a, Reason::Branch},        {0x0430, Reason::Table},
        {0x0432, Reason::Table},  {0x1ffc, Reason::Table},         {0x8500, Reason::Branch},
        {0x850a, Reason::Branch}};
    EXPECT_EQ(first_reasons(p), expected);
    EXPECT_TRUE(p.not_code.count(0x0416));  // text behind the printer's call
    EXPECT_TRUE(p.not_code.count(0x0422));  // behind a call that never returns
    EXPECT_TRUE(p.code.count(0x041c));      // the printer's continuation is code, but no entry
    EXPECT_FALSE(p.code_values.count(0x0434));
}

TEST(Analysis, PoliciesAndManifestLinesChangeTheSet) {
    const rcgen::ProgramImage image = entry_cases();
    std::vector<rcgen::RangeManifest> m =
        manifests("policy tail-successor-entry off\npolicy value-roots listed\n");
    m[0].pages[0].noentries.push_back({0x040e, {}});
    const rcgen::Program p = rcgen::analyse(image, m);
    // No entry after a tail hand-off, but a trap calls and comes back: a return point.
    EXPECT_EQ(rcgen::first_reason(p.entries.at(0x0412)), Reason::Return);
    EXPECT_FALSE(p.is_entry(0x0424));   // values are entries only where listed
    EXPECT_FALSE(p.is_entry(0x040e));   // noentry
    EXPECT_TRUE(p.code.count(0x0424));  // but the code is still followed

    std::vector<rcgen::RangeManifest> excluded = manifests("");
    excluded[0].pages[0].excludes.push_back({0x0424, {}});
    EXPECT_FALSE(rcgen::analyse(image, excluded).is_entry(0x0424));
}

TEST(Analysis, PlannedHandOffsAndAtOnceEntriesAreHandedOver) {
    const rcgen::ProgramImage image = entry_cases();
    std::vector<rcgen::RangeManifest> m = manifests("");
    m[0].pages[0].handoffs.push_back({0x0402, 4, rcgen::HandoffForm::Tail, rcgen::HandoffClass::None, {}});
    m[0].pages[0].at_once.push_back({0x0424, {}});
    const rcgen::Program p = rcgen::analyse(image, m);
    EXPECT_EQ(p.insn_at(0x0402).handling, rcgen::Handling::Tail);
    EXPECT_EQ(p.insn_at(0x0424).handling, rcgen::Handling::Tail);  // RTS ends a block: the tail form
    EXPECT_EQ(p.insn_at(0x0400).handling, rcgen::Handling::Translate);
}

TEST(Analysis, AtOnceLinesAreEntriesAndACompleteListIsTheWholeSet) {
    const rcgen::ProgramImage image = entry_cases();
    std::vector<rcgen::RangeManifest> m = manifests("");
    m[0].pages[0].at_once.push_back({0x041c, {}});  // code the analysis reaches, but no entry
    m[0].pages[1].expected.complete = true;
    m[0].pages[1].expected.entries_at.push_back({0x8510, {}});
    const rcgen::Program p = rcgen::analyse(image, m);
    EXPECT_EQ(rcgen::first_reason(p.entries.at(0x041c)), Reason::Computed);
    EXPECT_EQ(p.insn_at(0x041c).handling, rcgen::Handling::Continue);  // MOVEQ goes on after the hand-off
    // Page 0x008000 lists 0x8500 (its entry line) and 0x8510: the branch successor 0x850a is dropped.
    EXPECT_TRUE(p.is_entry(0x8500));
    EXPECT_TRUE(p.is_entry(0x8510));
    EXPECT_FALSE(p.is_entry(0x850a));
}

// Zero and small numbers stored as longs are no code addresses, although the bytes of a vector table
// full of zeros would decode; a stored address of real code is one.
TEST(Analysis, StoredConstantsInTheVectorTableAreNoCode) {
    const rcgen::ProgramImage image = entry_cases();
    std::vector<rcgen::RangeManifest> m = manifests("policy value-roots all\n");
    m[0].pages[1].entries.push_back({0x8600, Reason::Table, {}});
    const rcgen::Program p = rcgen::analyse(image, m);
    EXPECT_FALSE(p.is_entry(0x0000));
    EXPECT_FALSE(p.is_entry(0x0100));
    EXPECT_FALSE(p.code_values.count(0x0000));
    EXPECT_EQ(rcgen::first_reason(p.entries.at(0x0426)), Reason::Branch);  // sub: called, and stored
    EXPECT_TRUE(p.entries.at(0x0426) & (1u << unsigned(Reason::Value)));
}

TEST(PageBuild, StoresOnlyTheConditionCodesReadLater) {
    const rcgen::ProgramImage image = entry_cases();
    const rcgen::Program p = rcgen::analyse(image, manifests(""));
    const rcgen::Page page = rcgen::build_page(p, 0);
    EXPECT_EQ(page.nodes.at(0x0400).live_out, 0x1F);  // LEA: the next instruction sets nothing
    EXPECT_EQ(page.flow.fallthrough, std::set<uint32_t>{0x2004});
    // The call at 0x041e follows the text, which no entry reaches: the function does not hold it.
    EXPECT_EQ(page.flow.pushed_returns, (std::set<uint32_t>{0x040c, 0x0416}));
    EXPECT_EQ(page.flow.loop_nests, 1);  // the wait at 0x042a
    const rcgen::Page flags = rcgen::build_page(p, 0x8000);
    EXPECT_EQ(flags.nodes.at(0x8500).live_out, 0x10);  // ADD: X only
    EXPECT_EQ(flags.nodes.at(0x8502).live_out, 0x18);  // CMP: X, and N for the SMI
    EXPECT_EQ(flags.nodes.at(0x8506).live_out, 0x1F);  // MOVE before the branch: all five
    EXPECT_EQ(flags.flow.loop_nests, 1);               // the branch back to 0x8500
}

TEST(PageEmit, ResolvesFixedAddressesAndTestsSlicesOnInPageEdges) {
    const rcgen::ProgramImage image = entry_cases();
    const rcgen::Program p = rcgen::analyse(image, manifests(""));
    const std::string code =
        rcgen::emit_page(rcgen::build_page(p, 0), p) + rcgen::emit_page(rcgen::build_page(p, 0x8000), p);
    auto has = [&](const std::string& s) { return code.find(s) != std::string::npos; };
    EXPECT_TRUE(has("rc_load16(&main_ram[0x000010u])"));
    EXPECT_TRUE(has("main_bus_write16(0xC00000u,"));
    EXPECT_TRUE(has("rc_load16(&program_rom["));
    EXPECT_TRUE(has("rc_read32(r8, rc_publish_time{cy})"));
    EXPECT_TRUE(has("if (cy >= se) { next = 0x008500u | RC_SAFE_POINT; goto leave"));
    EXPECT_TRUE(has("next = 0x002004u; goto leave"));  // the page-end fall-through, without a safe point
    EXPECT_TRUE(has("return rc_interpret(0x000410u, 0);"));
    EXPECT_TRUE(has("default: return rc_interpret(pc, 1);"));
    // The ADD stores X only; the CMP after it stores N, Z, V and C but not X.
    const size_t add = code.find("// 008500"), cmp = code.find("// 008502"), smi = code.find("// 008504");
    const std::string add_code = code.substr(add, cmp - add), cmp_code = code.substr(cmp, smi - cmp);
    EXPECT_NE(add_code.find("fx = "), std::string::npos);
    EXPECT_EQ(add_code.find("fn = "), std::string::npos);
    EXPECT_NE(cmp_code.find("fn = "), std::string::npos);
    EXPECT_EQ(cmp_code.find("fx = "), std::string::npos);
}

}  // namespace

namespace {

// The report puts what it found beside what the manifests expect and names every invariant that
// fails: here an entry the analysis finds is declared no entry, and a page runs into a page that
// has no function.
TEST(Report, ShowsDifferingFiguresAndFailingInvariants) {
    const rcgen::ProgramImage image = entry_cases();
    std::vector<rcgen::RangeManifest> m = manifests("");
    m[0].pages[0].noentries.push_back({0x040c, {}});
    m[0].pages[0].expected.entries = 99;
    rcgen::RangeManifest program;
    std::string error;
    ASSERT_TRUE(rcgen::parse_manifest(
        "p", "program\nexpect table-indices 0 5\nexpect fallthrough-exits 002004\n", program, error))
        << error;
    m.push_back(program);
    const rcgen::Program p = rcgen::analyse(image, m);
    const std::vector<rcgen::Page> pages = {rcgen::build_page(p, 0), rcgen::build_page(p, 0x8000)};
    const rcgen::Report report = rcgen::report(p, pages, m);
    auto has = [&](const std::string& s) { return report.text.find(s) != std::string::npos; };
    EXPECT_TRUE(has("  entries: 13, expected 99  <- differs\n"));
    EXPECT_TRUE(has("  invariant: return address 00040c pushed by a translated call is no entry\n"));
    EXPECT_TRUE(has("  invariant: fall-through 002004 lands in a page without a function\n"));
    EXPECT_TRUE(has("  table-indices: 0 4, expected 0 5  <- differs\n"));
    EXPECT_TRUE(has("  fallthrough-exits: 002004, expected 002004\n"));
    EXPECT_TRUE(
        has("figures that differ:\n"
            "  page 000000: entries: expected 99, found 13\n"
            "  program: table-indices: expected 0 5, found 0 4\n"
            "invariants that fail:\n"
            "  page 000000: return address 00040c pushed by a translated call is no entry\n"
            "  page 000000: fall-through 002004 lands in a page without a function\n"
            "3 figures checked, 2 differ, 2 invariants fail\n"))
        << report.text;
    EXPECT_EQ(report.differ, 2);
    EXPECT_EQ(report.failed, 2);
}

}  // namespace
