// The report on asm/figures.s, whose manifest gives every figure the report knows, each counted by
// hand: all of them agree, and a copy with one figure wrong is named in the report and in rcgen's
// exit status. Its entry kinds are counted in orders that the first fit gets wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "generator.h"
#include "scratch_dir.h"
#include "test_binaries.h"

namespace {

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string manifest_path = RCGEN_FIGURES_DIR "/figures.manifest";
const std::string program_path = RCGEN_FIGURES_DIR "/figures_program.figures";
constexpr int FIGURES = 109;  // the figures the two files give

rcgen::Report report_of(const std::string& manifest, const std::string& program) {
    rcgen::ProgramImage image;
    image.bytes = testsupport::load_test_binary("figures");
    image.bytes.resize(rcgen::ROM_SIZE);
    std::vector<rcgen::RangeManifest> ranges(2);
    std::string error;
    EXPECT_TRUE(rcgen::parse_manifest("figures.manifest", manifest, ranges[0], error)) << error;
    EXPECT_TRUE(rcgen::parse_manifest("figures_program.figures", program, ranges[1], error)) << error;
    rcgen::Generation g;
    EXPECT_TRUE(rcgen::generate(image, ranges, g, error)) << error;
    return g.report;
}

TEST(Report, EveryFigureOfTheHandCountedManifestAgrees) {
    std::vector<rcgen::RangeManifest> files(2);
    std::string error;
    ASSERT_TRUE(rcgen::read_manifest(manifest_path, files[0], error)) << error;
    ASSERT_TRUE(rcgen::read_manifest(program_path, files[1], error)) << error;
    EXPECT_EQ(rcgen::check_manifests(files), std::vector<std::string>());
    const rcgen::Report r = report_of(read_text(manifest_path), read_text(program_path));
    EXPECT_EQ(r.checked, FIGURES);
    EXPECT_EQ(r.differ, 0) << r.text;
    EXPECT_EQ(r.failed, 0) << r.text;
    const std::string last = std::to_string(FIGURES) + " figures checked, 0 differ, 0 invariants fail\n";
    EXPECT_EQ(r.text.substr(r.text.size() - last.size()), last);
    // Entries that fit two kinds, counted under the one the first fit in the page's order misses: a
    // routine called only inside its page as a branch entry, a text handed over at once as handed
    // over whole, and as branch entries an entry from other pages and one only an at-once line makes.
    size_t at = 0;
    for (const char* line : {"page 000000 (", "  in-page-call-targets: 1 by first fit, expected 0\n",
                             "page 002000 (", "  straight-entries: 0 by first fit, expected 2\n",
                             "page 006000 (", "  stored-entries: 1 by first fit, expected 0\n",
                             "  from-other-pages: 1 by first fit, expected 0\n", "  entry kinds: agree\n",
                             "range 000000-007fff totals"}) {
        at = r.text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.text;
    }
}

// One case per kind of figure: the line of the manifest (or of the program file) after `after` that
// holds `from` gets `to` instead, and the report names exactly that difference.
TEST(Report, NamesEachKindOfFigureThatDiffers) {
    struct Case {
        bool program;
        const char *after, *from, *to, *difference;
    };
    const Case cases[] = {
        {false, "page 000000", "entries 11", "entries 12", "page 000000: entries: expected 12, found 11"},
        {false, "page 000000", "first 000400", "first 000402",
         "page 000000: entries first: expected 000402, found 000400"},
        {false, "page 000000", "last 001ffc", "last 001ffe",
         "page 000000: entries last: expected 001ffe, found 001ffc"},
        {false, "page 000000", "branch 5", "branch 6", "page 000000: reasons branch: expected 6, found 5"},
        {false, "page 002000", "at-once 2", "at-once 1", "page 002000: at-once: expected 1, found 2"},
        {false, "page 006000", "tail 2", "tail 3", "page 006000: handoffs tail: expected 3, found 2"},
        {false, "page 000000", "continue 1", "continue 2",
         "page 000000: handoffs continue: expected 2, found 1"},
        {false, "page 000000", "fallthrough 002000", "fallthrough none",
         "page 000000: fallthrough: expected none, found 002000"},
        {false, "page 000000", "001ffb entries 0", "001ffb entries 1",
         "page 000000: span 00042e 001ffb: expected 1, found 0"},
        {false, "page 006000", "entry-at 006000", "entry-at 006004 006000",
         "page 006000: entry-at: expected 6, found 5 (lacks 006004)"},
        {false, "page 006000", "len 6", "len 4",
         "page 006000: handoff: expected 2, found 1 (00600e is 6 bytes long, listed 4)"},
        {false, "page 000000", "handed-over-first 1", "handed-over-first 0",
         "page 000000: handed-over-first: expected 0, found 1"},
        {false, "page 000000", "in-page-targets 5", "in-page-targets 4",
         "page 000000: in-page-targets: expected 4, found 5"},
        {false, "page 000000", "other-page-targets 2", "other-page-targets 3",
         "page 000000: other-page-targets: expected 3, found 2"},
        {false, "page 000000", "targets-called 1", "targets-called 2",
         "page 000000: other-page-targets-called: expected 2, found 1"},
        {false, "page 002000", "targets-jumped 1", "targets-jumped 0",
         "page 002000: other-page-targets-jumped: expected 0, found 1"},
        {false, "page 006000", "call-sites-out 1", "call-sites-out 2",
         "page 006000: call-sites-out: expected 2, found 1"},
        {false, "page 000000", "in-page-call-sites 1", "in-page-call-sites 0",
         "page 000000: in-page-call-sites: expected 0, found 1"},
        {false, "page 000000", "computed-call-sites 1", "computed-call-sites 2",
         "page 000000: computed-call-sites: expected 2, found 1"},
        {false, "page 006000", "return-addresses 2", "return-addresses 1",
         "page 006000: return-addresses: expected 1, found 2"},
        {false, "page 002000", "computed-exits 2", "computed-exits 3",
         "page 002000: computed-exits: expected 3, found 2"},
        {false, "page 006000", "loop-nests 1", "loop-nests 2",
         "page 006000: loop-nests: expected 2, found 1"},
        {false, "page 002000", "instructions 6", "instructions 7",
         "page 002000: translated-instructions: expected 7, found 6"},
        {false, "range", "pages 000000 002000 006000", "pages 000000 006000",
         "range 000000-007fff: pages: expected 000000 006000, found 000000 002000 006000"},
        {false, "range", "null-pages 2", "null-pages 2 3",
         "range 000000-007fff: null-pages: expected 2 3, found 2"},
        {false, "range", "called-routines-out 1", "called-routines-out 2",
         "range 000000-007fff: called-routines-out: expected 2, found 1"},
        {false, "range", "jump-targets-out 1", "jump-targets-out 2",
         "range 000000-007fff: jump-targets-out: expected 2, found 1"},
        {false, "range", "in-page-targets 9", "in-page-targets 8",
         "range 000000-007fff: in-page-targets: expected 8, found 9"},
        {false, "page 000000", "other-page-targets-called 1", "called-out 1",
         "page 000000: called-out: expected 1, found no such figure here"},
        {true, "program", "0 1 3", "0 1 2 3", "program: table-indices: expected 0 1 2 3, found 0 1 3"},
        {true, "program", "entries 23", "entries 22", "program: entries: expected 22, found 23"},
        {true, "program", "tail 5", "tail 4", "program: handoffs tail: expected 4, found 5"},
        {true, "program", "instructions 26", "instructions 25",
         "program: translated-instructions: expected 25, found 26"},
        {true, "program", "exits 002000", "exits 002000 006000",
         "program: fallthrough-exits: expected 002000 006000, found 002000"},
    };
    const std::string manifest = read_text(manifest_path), program = read_text(program_path);
    for (const Case& c : cases) {
        std::string text = c.program ? program : manifest;
        const size_t at = text.find(c.from, text.find(c.after));
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // Only the report reads the copy: a changed figure need not add up as --check wants.
        const rcgen::Report r = c.program ? report_of(manifest, text) : report_of(text, program);
        EXPECT_EQ(r.differ, 1) << c.difference;
        EXPECT_NE(r.text.find("figures that differ:\n  " + std::string(c.difference) + "\n"),
                  std::string::npos)
            << c.difference << "\n"
            << r.text;
    }
}

// Descriptions of the entry kinds that no assignment of kinds to entries satisfies: the report names
// the smallest set of kinds that fewer entries can be than the description counts, with those
// entries. The lines of the manifest after `after` that hold a `from` get its `to`.
TEST(Report, NamesTheKindsThatTooFewEntriesCanBe) {
    struct Case {
        const char* after;
        std::vector<std::pair<const char*, const char*>> edits;
        const char* difference;
    };
    const Case cases[] = {
        // One more entry of a kind than can be of it.
        {"page 000000",
         {{"continuations 1", "continuations 2"}, {"branch-entries 5", "branch-entries 4"}},
         "page 000000: entry kinds: 1 entry can be continuations; the page's description counts 2 (first "
         "few: 00041c)"},
        {"page 000000",
         {{"in-page-call-targets 0", "in-page-call-targets 2"}, {"branch-entries 5", "branch-entries 3"}},
         "page 000000: entry kinds: 1 entry can be in-page-call-targets; the page's description counts 2 "
         "(first few: 000426)"},
        {"page 000000",
         {{"return-points 3", "return-points 4"}, {"branch-entries 5", "branch-entries 4"}},
         "page 000000: entry kinds: 3 entries can be return-points; the page's description counts 4 (first "
         "few: 00040a 000410 000416)"},
        {"page 002000",
         {{"from-other-pages 2", "from-other-pages 3"}, {"return-points 1", "return-points 0"}},
         "page 002000: entry kinds: 2 entries can be from-other-pages; the page's description counts 3 "
         "(first few: 002000 00200c)"},
        {"page 006000",
         {{"branch-entries 4", "branch-entries 5"}, {"return-points 2", "return-points 1"}},
         "page 006000: entry kinds: 4 entries can be branch-entries; the page's description counts 5 (first "
         "few: 006000 006002 006006 006016)"},
        // Each of the two kinds alone has its entries, but not both together.
        {"page 002000",
         {{"stored-entries 0", "stored-entries 1"}, {"return-points 1", "return-points 0"}},
         "page 002000: entry kinds: 2 entries can be stored-entries or straight-entries; the page's "
         "description counts 3 (first few: 002008 002010)"},
        // Both continuations and the pair from-other-pages and in-page-call-targets fall short (only
        // 0x006016 fits all three): the set of fewer kinds is named.
        {"page 006000",
         {{"from-other-pages 0", "from-other-pages 2"},
          {"in-page-call-targets 0", "in-page-call-targets 1"},
          {"continuations 0", "continuations 2"},
          {"return-points 2", "return-points 0"},
          {"branch-entries 4", "branch-entries 1"}},
         "page 006000: entry kinds: 1 entry can be continuations; the page's description counts 2 (first "
         "few: 006016)"},
        // A kind moved to one that none of its entries fits.
        {"page 002000",
         {{"straight-entries 2", "straight-entries 0"}, {"continuations 0", "continuations 2"}},
         "page 002000: entry kinds: no entry can be continuations; the page's description counts 2"},
        // The totals off by one.
        {"page 006000",
         {{"branch-entries 4", "branch-entries 5"}},
         "page 006000: entry kinds: the page's description counts 7 entries by kind, the page has 6"},
        {"range",
         {{"stored-entries 2", "stored-entries 5"}, {"branch-entries 9", "branch-entries 6"}},
         "range 000000-007fff: entry kinds: 4 entries can be stored-entries; the range's description "
         "counts 5 (first few: 000400 00042a 002008 006016)"},
    };
    const std::string manifest = read_text(manifest_path), program = read_text(program_path);
    for (const Case& c : cases) {
        std::string text = manifest;
        for (const auto& [from, to] : c.edits) {
            const size_t at = text.find(from, text.find(c.after));
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, std::string(from).size(), to);
        }
        const rcgen::Report r = report_of(text, program);
        EXPECT_EQ(r.differ, 1) << c.difference << "\n" << r.text;
        EXPECT_NE(r.text.find("figures that differ:\n  " + std::string(c.difference) + "\n"),
                  std::string::npos)
            << c.difference << "\n"
            << r.text;
    }
}

// Runs rcgen with `arguments`; what it prints, on either stream, goes to `out`. Its exit status.
int rcgen(const std::string& arguments, const std::filesystem::path& out) {
    const int status = std::system((RCGEN_PATH " " + arguments + " >" + out.string() + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string on_figures = std::string("--program ") + RCGEN_FIGURES_BIN + " --manifest ";

// rcgen itself: --help, and --report's exit status; the build's --out never fails for a figure.
TEST(Report, RcgenExitsWithOneWhenAFigureDiffers) {
    testsupport::ScratchDir dir;
    const std::filesystem::path out = dir / "out.txt";
    EXPECT_EQ(rcgen("--help", out), 0);
    const std::string usage = read_text(out);
    for (const char* option :
         {"--check", "--program", "--romset", "--manifest", "--out", "--units", "--report"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;

    EXPECT_EQ(rcgen(on_figures + manifest_path + " " + program_path + " --report", out), 0);
    EXPECT_NE(
        read_text(out).find(std::to_string(FIGURES) + " figures checked, 0 differ, 0 invariants fail\n"),
        std::string::npos);

    std::string wrong = read_text(manifest_path);
    wrong.replace(wrong.find("001ffb entries 0"), 16, "001ffb entries 1");
    std::ofstream(dir / "wrong.manifest") << wrong;
    const std::string wrong_files = (dir / "wrong.manifest").string() + " " + program_path;
    EXPECT_EQ(rcgen(on_figures + wrong_files + " --report", out), 1);
    const std::string report = read_text(out);
    EXPECT_NE(report.find("  page 000000: span 00042e 001ffb: expected 1, found 0\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find(std::to_string(FIGURES) + " figures checked, 1 differ, 0 invariants fail\n"),
              std::string::npos);
    EXPECT_EQ(rcgen(on_figures + wrong_files + " --out " + (dir / "pages").string(), out), 0);
    EXPECT_NE(read_text(dir / "pages" / "report.txt").find("1 differ"), std::string::npos);
}

// A page set whose every figure agrees still fails the report when an invariant fails: page 0x006000
// alone has a function, and its call of 0x00200c leaves for a page without one.
TEST(Report, RcgenExitsWithOneWhenOnlyAnInvariantFails) {
    testsupport::ScratchDir dir;
    std::ofstream(dir / "alone.manifest") << "range 000000 007fff\npage 006000\nentry 006000 table\n"
                                             "expect entries 5\n";
    EXPECT_EQ(rcgen(on_figures + (dir / "alone.manifest").string() + " --report", dir / "out.txt"), 1);
    const std::string report = read_text(dir / "out.txt");
    EXPECT_NE(report.find("invariants that fail:\n  page 006000: exit 00200c lands in a page without a "
                          "function\n1 figures checked, 0 differ, 1 invariants fail\n"),
              std::string::npos)
        << report;
}

// --check adds up a page's entry kinds: the copy counts one return point too many.
TEST(Report, RcgenCheckNamesEntryKindsThatDoNotAddUp) {
    testsupport::ScratchDir dir;
    std::string wrong = read_text(manifest_path);
    wrong.replace(wrong.find("return-points 2", wrong.find("page 006000")), 15, "return-points 3");
    std::ofstream(dir / "kinds.manifest") << wrong;
    EXPECT_EQ(rcgen("--check " + (dir / "kinds.manifest").string() + " " + program_path, dir / "out.txt"), 1);
    EXPECT_NE(
        read_text(dir / "out.txt").find("page 006000: the entry kinds add up to 7, not to the 6 entries\n"),
        std::string::npos)
        << read_text(dir / "out.txt");
}

}  // namespace
