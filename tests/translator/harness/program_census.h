// What a run of a generated program did, seen instruction by instruction from the interpreter (an
// interpreted run takes every instruction there): the branches, loops, calls, jumps and returns it
// ran, the page ends it crossed, each kind of hand-off the generator makes (by the generator's own
// reading of the instruction), and from the bus log where its accesses went. A test requires that
// the programs reach everything the proof of equivalence is to cover: a program generator that
// stopped producing one of them would otherwise leave the proof quietly weaker.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bus_tap.h"
#include "instruction.h"
#include "interpret_count.h"

namespace xlat {

class Census final : public InterpretWatch {
public:
    // Watches every instruction from now on, reading them from `image` (the program ROM from 0).
    explicit Census(const std::vector<uint8_t>& image);
    ~Census();
    Census(const Census&) = delete;
    Census& operator=(const Census&) = delete;

    // Facts of the bus log: unmapped space, odd addresses, accesses over the end of RAM or ROM.
    void add_bus_facts(const std::vector<BusAccess>& log);

    // Every fact seen ("branch cc 7 taken", "hand-off: no translation of this operation" ...).
    std::set<std::string> facts() const;

private:
    void before(uint32_t pc) override;
    void after(uint32_t pc, uint32_t result) override;
    const rcgen::Insn& insn(uint32_t pc);

    rcgen::ProgramImage image_;
    std::map<uint32_t, rcgen::Insn> decoded_;
    std::set<std::string> facts_;
    std::set<std::pair<uint32_t, uint32_t>> loops_;  // backward edges taken: (target, branch)
    uint32_t counter_before_ = 0;                    // a DBcc's counter before it ran
};

// The facts of `wanted` that `facts` lacks, one a line; empty when it has them all.
std::string missing_facts(const std::set<std::string>& facts, const std::vector<std::string>& wanted);

}  // namespace xlat
