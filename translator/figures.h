// The figures of a produced page set by the names the manifests give them (pages/FORMAT.md): what
// each page function holds, where it leaves, and how control reaches its entries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis.h"
#include "page.h"

namespace rcgen {

using Figures = std::vector<std::pair<std::string, int>>;

// How the code the analysis found reaches each address by a constant transfer or by running into
// it, which the entry kinds need; made once for the program.
using TransferFacts = std::map<uint32_t, uint8_t>;
TransferFacts transfer_facts(const Program& program);

// The figures counted per page (a range's are their sums over its pages), then the page's entry
// kinds: each entry once, under the first kind of `kind_order` that fits it, the kinds that
// `kind_order` leaves out following in the order FORMAT.md lists them.
Figures page_figures(const Program& program, const TransferFacts& facts, const Page& page,
                     const std::vector<std::string>& kind_order);

// The figures only a range gives (distinct callees and jump targets over its pages).
Figures range_figures(const std::vector<const Page*>& pages);

}  // namespace rcgen
