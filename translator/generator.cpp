/*
 * Analyses the image and manifests once, builds a page for each base the analysis gives, emits
 * each page's function with its counts of translated and handed-off instructions, and builds the
 * report from the same program and pages.
 */
#include "generator.h"

#include "analysis.h"
#include "page.h"
#include "report.h"

namespace rcgen {

bool generate(const ProgramImage& image, const std::vector<RangeManifest>& ranges, Generation& out,
              std::string& error) {
    const Program program = analyse(image, ranges);
    std::vector<Page> pages;
    for (uint32_t base : program.pages) {
        // Checked before any page source reaches out, so a page past the ROM ends generation with
        // nothing added to out.
        if (base + PAGE_SIZE > ROM_SIZE) {
            error = "page " + page_function_name(base) + " lies outside the program ROM";
            return false;
        }
        pages.push_back(build_page(program, base));
    }
    for (const Page& page : pages) {
        PageSource p;
        p.base = page.base;
        p.function = emit_page(page, program);
        p.translated = page.translated;
        p.interpreted = page.tail + page.cont;
        out.pages.push_back(std::move(p));
    }
    out.report = report(program, pages, ranges);
    return true;
}

}  // namespace rcgen
