// rcgen: makes the page functions of the translated program from a program ROM and the page
// manifests, checks manifests without a ROM, and reports how a page set compares with the figures
// the manifests expect.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "manifest.h"
#include "program_image.h"
#include "units.h"

namespace {

// Printed to stdout on --help and to stderr after each argument error.
constexpr const char* USAGE =
    "usage: rcgen --check <manifest>...\n"
    "       rcgen (--program <image> | --romset <zip or folder>) --manifest <file>...\n"
    "             [--out <dir> [--units <list>]] [--report]\n"
    "       rcgen --help\n"
    "  --check    check the manifests without a ROM: one line per problem, exit status 1 when there is any\n"
    "  --program  a raw program image in guest byte order, loaded at guest address 0\n"
    "  --romset   the 'brakmor' romset, read with the player's loader\n"
    "  --manifest the page manifests; the pages made are those they give sections for\n"
    "  --out      where the generated sources go (one unit per 64 KB, pages_table.cpp, and report.txt)\n"
    "  --units    the units the build compiles, as their base addresses (000000,0a0000,...): exactly these\n"
    "             are written, those without pages empty, and a page outside them is refused\n"
    "  --report   print, per page, range and program, the figures found beside the expected ones and the\n"
    "             invariants that fail, then the line '<n> figures checked, <m> differ, <k> invariants\n"
    "             fail'; exit status 1 when a figure differs or an invariant fails\n"
    "  --help     print this and exit\n";

// units stays disengaged when --units is absent; an empty --units text gives an engaged, empty
// list.
struct Options {
    bool check = false, report = false, help = false;
    std::string program, romset, out;
    std::vector<std::string> manifests;
    std::optional<std::vector<uint32_t>> units;
};

// Each word must be hexadecimal, wholly consumed, within 24 bits and a multiple of 0x10000:
// '0a0000' gives 0xA0000, while '0a8000' fails, as does the empty first word of ',000000'. A
// trailing comma adds no word, since getline then extracts nothing.
bool parse_units(const std::string& text, std::vector<uint32_t>& units) {
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ',')) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(word.c_str(), &end, 16);
        if (word.empty() || *end || v > 0xFFFFFF || (v & 0xFFFF)) return false;
        units.push_back(uint32_t(v));
    }
    return true;
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // Takes the next argument whatever it is, even one starting with '--'.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Gathers the following arguments up to the next one starting with '--'; --check and
        // --manifest both fill o.manifests, so their files add up.
        auto list = [&]() {
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.manifests.push_back(argv[++i]);
        };
        if (a == "--check") {
            o.check = true;
            list();
        } else if (a == "--manifest") {
            const size_t before = o.manifests.size();
            list();
            if (o.manifests.size() == before) {
                error = "--manifest needs a file";
                return false;
            }
        } else if (a == "--program") {
            if (!value(o.program)) return false;
        } else if (a == "--romset") {
            if (!value(o.romset)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--units") {
            std::string text;
            if (!value(text)) return false;
            o.units.emplace();
            if (!parse_units(text, *o.units)) {
                error = "--units takes base addresses of 64 KB units, separated by commas";
                return false;
            }
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--help" || a == "-h") {
            // Returns before the checks below with later arguments unread, so '--help' prints the
            // usage even when the options before it would not fit together.
            o.help = true;
            return true;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Only the first inconsistency is reported: --check excludes the image, output and report
    // options, and otherwise exactly one image source and some output are needed.
    if (o.manifests.empty()) error = "no manifest given";
    else if (o.check && (!o.program.empty() || !o.romset.empty() || !o.out.empty() || o.report))
        error = "--check takes manifests only";
    else if (!o.check && o.program.empty() == o.romset.empty())
        error = "give one of --program and --romset";
    else if (!o.check && o.out.empty() && !o.report)
        error = "give --out, --report or both";
    return error.empty();
}

// Stops at the first manifest that fails to read, printing its error, after which main exits with
// status 1.
bool read_all(const std::vector<std::string>& paths, std::vector<rcgen::RangeManifest>& ranges) {
    for (const std::string& path : paths) {
        rcgen::RangeManifest m;
        std::string error;
        if (!rcgen::read_manifest(path, m, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        ranges.push_back(std::move(m));
    }
    return true;
}

// Prints every problem, not only the first, before the caller decides.
bool checked(const std::vector<rcgen::RangeManifest>& ranges) {
    const std::vector<std::string> problems = rcgen::check_manifests(ranges);
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty();
}

}  // namespace

// Status 2 means bad arguments; status 1 means a failed read, check, load, generation or write,
// or, with --report, a figure that differs or an invariant that fails.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse_options(argc, argv, o, error)) {
        std::fprintf(stderr, "rcgen: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    if (o.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    std::vector<rcgen::RangeManifest> ranges;
    // Manifests are read and checked before any image is loaded, which is how --check works
    // without a ROM.
    if (!read_all(o.manifests, ranges) || !checked(ranges)) return 1;
    if (o.check) return 0;

    rcgen::ProgramImage image;
    // parse_options has already ensured that exactly one of the two is given.
    const bool loaded = o.program.empty() ? rcgen::load_program_romset(o.romset, image, error)
                                          : rcgen::load_program_file(o.program, image, error);
    if (!loaded) {
        std::fprintf(stderr, "rcgen: %s\n", error.c_str());
        return 1;
    }
    rcgen::Generation g;
    if (!rcgen::generate(image, ranges, g, error)) {
        std::fprintf(stderr, "rcgen: %s\n", error.c_str());
        return 1;
    }
    // The report is printed before the units are written, so a write failure still leaves it on
    // stdout; write_units also receives the report text and the image's CRC.
    if (o.report) std::cout << g.report.text;
    if (!o.out.empty() && !rcgen::write_units(g.pages, o.units, g.report.text, image.crc32, o.out, error)) {
        std::fprintf(stderr, "rcgen: %s\n", error.c_str());
        return 1;
    }
    // The pages are equivalent to the interpreter whatever the figures say: only the report fails.
    return o.report && (g.report.differ || g.report.failed) ? 1 : 0;
}
