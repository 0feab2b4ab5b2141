#include "generator.h"

namespace rcgen {

bool generate(const ProgramImage& image, const std::vector<RangeManifest>& ranges, Generation& out,
              std::string& error) {
    (void)image;
    (void)error;
    for (const RangeManifest& m : ranges)
        for (const PageSection& s : m.pages) {
            PageSource p;
            p.base = s.base;
            p.function =
                "uint32_t " + page_function_name(s.base) + "(uint32_t pc) { return rc_interpret(pc, 1); }\n";
            out.pages.push_back(p);
        }
    return true;
}

}  // namespace rcgen
