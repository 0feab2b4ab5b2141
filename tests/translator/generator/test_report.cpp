// The report on asm/figures.s, whose manifest gives every figure the report knows, each counted by
// hand: all of them agree, and a copy with one figure wrong is named in the report and in rcgen's
// exit status.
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
constexpr int FIGURES = 132;  // the figures the two files give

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
        {false, "page 002000", "at-once 1", "at-once 0", "page 002000: at-once: expected 0, found 1"},
        {false, "page 006000", "tail 1", "tail 2", "page 006000: handoffs tail: expected 2, found 1"},
        {false, "page 000000", "continue 1", "continue 2",
         "page 000000: handoffs continue: expected 2, found 1"},
        {false, "page 000000", "fallthrough 002000", "fallthrough none",
         "page 000000: fallthrough: expected none, found 002000"},
        {false, "page 000000", "001ffb entries 0", "001ffb entries 1",
         "page 000000: span 00042e 001ffb: expected 1, found 0"},
        {false, "page 006000", "entry-at 006000", "entry-at 006004 006000",
         "page 006000: entry-at: expected 6, found 5 (lacks 006004)"},
        {false, "page 006000", "len 6", "len 4",
         "page 006000: handoff: expected 1, found 0 (00600e is 6 bytes long, listed 4)"},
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
        {false, "page 002000", "computed-exits 3", "computed-exits 2",
         "page 002000: computed-exits: expected 2, found 3"},
        {false, "page 006000", "loop-nests 1", "loop-nests 2",
         "page 006000: loop-nests: expected 2, found 1"},
        {false, "page 002000", "instructions 7", "instructions 6",
         "page 002000: translated-instructions: expected 6, found 7"},
        {false, "page 002000", "from-other-pages 2", "from-other-pages 1",
         "page 002000: from-other-pages: expected 1, found 2"},
        {false, "page 000000", "call-targets 1", "call-targets 0",
         "page 000000: in-page-call-targets: expected 0, found 1"},
        {false, "page 000000", "stored-entries 2", "stored-entries 3",
         "page 000000: stored-entries: expected 3, found 2"},
        {false, "page 006000", "return-points 2", "return-points 3",
         "page 006000: return-points: expected 3, found 2"},
        {false, "page 000000", "continuations 1", "continuations 0",
         "page 000000: continuations: expected 0, found 1"},
        {false, "page 002000", "straight-entries 1", "straight-entries 0",
         "page 002000: straight-entries: expected 0, found 1"},
        {false, "page 006000", "branch-entries 3", "branch-entries 2",
         "page 006000: branch-entries: expected 2, found 3"},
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
        {true, "program", "entries 22", "entries 21", "program: entries: expected 21, found 22"},
        {true, "program", "tail 3", "tail 4", "program: handoffs tail: expected 4, found 3"},
        {true, "program", "instructions 27", "instructions 26",
         "program: translated-instructions: expected 26, found 27"},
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

// rcgen itself: --help, and --report's exit status; the build's --out never fails for a figure.
TEST(Report, RcgenExitsWithOneWhenAFigureDiffers) {
    testsupport::ScratchDir dir;
    auto run = [&dir](const std::string& arguments) {
        const int status =
            std::system((RCGEN_PATH " " + arguments + " >" + (dir / "out.txt").string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--help"), 0);
    const std::string usage = read_text(dir / "out.txt");
    for (const char* option :
         {"--check", "--program", "--romset", "--manifest", "--out", "--units", "--report"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;

    const std::string program = std::string("--program ") + RCGEN_FIGURES_BIN + " --manifest ";
    EXPECT_EQ(run(program + manifest_path + " " + program_path + " --report"), 0);
    EXPECT_NE(read_text(dir / "out.txt")
                  .find(std::to_string(FIGURES) + " figures checked, 0 differ, 0 invariants fail\n"),
              std::string::npos);

    std::string wrong = read_text(manifest_path);
    wrong.replace(wrong.find("001ffb entries 0"), 16, "001ffb entries 1");
    std::ofstream(dir / "wrong.manifest") << wrong;
    const std::string wrong_files = (dir / "wrong.manifest").string() + " " + program_path;
    EXPECT_EQ(run(program + wrong_files + " --report"), 1);
    const std::string report = read_text(dir / "out.txt");
    EXPECT_NE(report.find("  page 000000: span 00042e 001ffb: expected 1, found 0\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find(std::to_string(FIGURES) + " figures checked, 1 differ, 0 invariants fail\n"),
              std::string::npos);
    EXPECT_EQ(run(program + wrong_files + " --out " + (dir / "pages").string()), 0);
    EXPECT_NE(read_text(dir / "pages" / "report.txt").find("1 differ"), std::string::npos);
}

}  // namespace
