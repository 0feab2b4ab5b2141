// From a program image and its manifests to page sources and the report.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"
#include "program_image.h"
#include "report.h"
#include "units.h"

namespace rcgen {

struct Generation {
    std::vector<PageSource> pages;
    Report report;
};

bool generate(const ProgramImage& image, const std::vector<RangeManifest>& ranges, Generation& out,
              std::string& error);

}  // namespace rcgen
