// The figures of a produced page set by the names the manifests give them (pages/FORMAT.md): what
// each page function holds, where it leaves, and how control reaches its entries.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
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

// The figures counted per page (a range's are their sums over its pages), the entry kinds apart.
Figures page_figures(const Page& page);

// The figures only a range gives (distinct callees and jump targets over its pages).
Figures range_figures(const std::vector<const Page*>& pages);

// Each entry with the kinds it fits, a bit per kind of entry_kind_names.
using EntryKinds = std::vector<std::pair<uint32_t, uint8_t>>;
EntryKinds entry_kinds(const Program& program, const TransferFacts& facts, const Page& page);

// Each entry once, under the first kind of `order` (kind indices) that it fits.
KindCounts first_fit(const EntryKinds& entries, const std::vector<size_t>& order);

// Why the entries cannot each take one of their kinds so that every kind gets its expected count:
// the smallest set of kinds that fewer entries can be than the counts of those kinds add up to, with
// the entries that can be one of them. Kinds 0 when the counts do not add up to the entries at all.
struct KindShortfall {
    uint8_t kinds = 0;
    int expected = 0;
    std::set<uint32_t> entries;
};
std::optional<KindShortfall> kind_shortfall(const EntryKinds& entries, const KindCounts& expected);

}  // namespace rcgen
