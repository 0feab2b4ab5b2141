// The figures of the page set that a romset build made, against the manifests: rcgen's report
// beside the pages (XLAT_REPORT: the real game's when the build has -DBRAKMOR_ROMSET, or the synthetic
// game's) must show every figure as expected and every invariant holding. The pages are equivalent to
// the interpreter either way; a difference says that the romset's program is not the one the
// manifests describe, or that the generator reads it otherwise. Without a romset build it is skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifndef XLAT_SUITE
#define XLAT_SUITE RealGameFigures
#endif

namespace {

TEST(XLAT_SUITE, EveryFigureAgreesAndEveryInvariantHolds) {
#ifndef XLAT_REPORT
    GTEST_SKIP() << "this build translated no romset: configure with -DBRAKMOR_ROMSET";
#else
    std::ifstream in(XLAT_REPORT);
    ASSERT_TRUE(in) << "no report at " << XLAT_REPORT;
    // The report ends with its differences and failed invariants, one line each, and the summary.
    std::string line, section, summary;
    while (std::getline(in, line)) {
        if (line == "figures that differ:" || line == "invariants that fail:") {
            section = line;
        } else if (!section.empty() && line.rfind("  ", 0) == 0) {
            ADD_FAILURE() << (section == "figures that differ:" ? "figure differs: " : "invariant fails: ")
                          << line.substr(2);
        } else {
            section.clear();
            summary = line;
        }
    }
    std::cout << summary << " (the full report: " << XLAT_REPORT << ")\n";
    EXPECT_TRUE(summary.find(" figures checked, 0 differ, 0 invariants fail") != std::string::npos)
        << summary;
    EXPECT_FALSE(summary.rfind("0 figures checked", 0) == 0) << "the manifests gave no figure";
#endif
}

}  // namespace
