// The report of a page set: per page the figures found beside the ones the manifests expect, per
// range and for the whole program the totals, and every invariant of a produced page set that fails.
#pragma once

#include <string>
#include <vector>

#include "analysis.h"
#include "manifest.h"
#include "page.h"

namespace rcgen {

struct Report {
    std::string text;
    int checked = 0, differ = 0, failed = 0;  // figures with an expected value, of them differing; invariants
};

Report report(const Program& program, const std::vector<Page>& pages,
              const std::vector<RangeManifest>& ranges);

}  // namespace rcgen
