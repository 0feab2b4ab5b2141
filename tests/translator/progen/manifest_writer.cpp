/*
 * Renders one variant of a program's manifest as text. Each line is filed under the 8 KB page its
 * address lies in, and the pages are printed in order after a header with the range and the two
 * policies. The dropped and added variants make their random choices with an Rng seeded from the
 * given seed, so a seed always yields the same text, while base draws nothing. The draws happen in
 * a fixed order: entries, then branch targets or instruction starts, then the extra even
 * addresses. Changing that order changes every later choice.
 */
#include "manifest_writer.h"

#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace progen {

namespace {

constexpr uint32_t PAGE = 0x2000;

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", value);
    return text;
}

}  // namespace

std::string manifest(const Program& program, Variant variant, const std::string& title, uint64_t seed) {
    Rng rng(seed);
    // Rounds code_end up to a whole page, e.g. 0x4100 becomes 0x6000.
    const uint32_t pages_end = (program.code_end + PAGE - 1) & ~(PAGE - 1);
    std::map<uint32_t, std::vector<std::string>> lines;  // by page
    // Every page below pages_end gets a heading even when it has no lines.
    for (uint32_t page = 0; page < pages_end; page += PAGE) lines[page];
    auto add = [&](uint32_t address, const std::string& line) {
        // Addresses at or past pages_end are dropped without notice.
        if (address < pages_end) lines[address & ~(PAGE - 1)].push_back(line);
    };
    std::set<uint32_t> listed;
    for (const ManifestEntry& e : program.entries) {
        const std::string reason = e.reason;
        // Vector entries are always kept; the others are left out with probability one half.
        if (variant == Variant::Dropped && reason != "vector" && below(rng, 2)) continue;
        add(e.address, "entry " + hex(e.address) + " " + e.reason);
        listed.insert(e.address);
    }
    for (const JumpTable& t : program.tables) {
        std::string line =
            "jumptable " + hex(t.address) + " count " + std::to_string(t.count) + " form " + t.form;
        if (std::string(t.form) == "word-offset") line += " base " + hex(t.base);
        add(t.address, line);
    }
    if (variant == Variant::Dropped)
        for (uint32_t address : program.branch_targets)
            if (!listed.count(address) && below(rng, 3) == 0) add(address, "noentry " + hex(address));
    if (variant == Variant::Added) {
        for (uint32_t address : program.instruction_starts) {
            if (listed.count(address)) continue;
            const uint32_t choice = below(rng, 32);
            // Of 32 outcomes, 0-3 give a value entry, 4-5 a hand-off, 6 an at-once entry, and the
            // rest nothing.
            if (choice < 4) add(address, "entry " + hex(address) + " value");
            else if (choice < 6)
                add(address, "handoff " + hex(address) + " len ? " + (below(rng, 2) ? "tail" : "continue"));
            else if (choice == 6)
                add(address, "at-once " + hex(address));
            else
                continue;
            listed.insert(address);
        }
        for (int i = 0; i < 24; ++i) {
            // An even address from 0x400 up to below code_end, which may fall inside an
            // instruction.
            const uint32_t address = 0x400 + 2 * below(rng, (program.code_end - 0x400) / 2);
            // insert's second is false for addresses already listed, so fewer than 24 lines may be
            // added.
            if (listed.insert(address).second) add(address, "entry " + hex(address) + " value");
        }
    }

    std::string out = "# " + title + " (generated for the translator's tests)\n";
    // The range covers at least 0x000000-0x00FFFF, even for a short program.
    out += "range 000000 " + hex(pages_end <= 0x10000 ? 0x00FFFF : pages_end - 1) + "\n";
    if (variant == Variant::Dropped) {
        out += "policy tail-successor-entry off\npolicy value-roots listed\n";
    } else {
        out += "policy tail-successor-entry on\npolicy value-roots all\n";
    }
    for (const auto& [page, page_lines] : lines) {
        out += "\npage " + hex(page) + "\n";
        for (const std::string& line : page_lines) out += line + "\n";
    }
    return out;
}

}  // namespace progen
