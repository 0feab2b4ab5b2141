// The page manifests of a generated program, in the generator's format (pages/FORMAT.md), in three
// variants that must all translate to pages equivalent to the interpreter:
//   base     every entry the ROM does not show (vectors, values, continuations, jump tables);
//   dropped  the other entry policies, half the listed values and continuations left out, and a
//            third of the entries the rules make dropped with `noentry`;
//   added    entries added at instruction starts and at other even addresses, mid-instruction ones
//            included; planned hand-offs, in either form, of instructions the pages could translate,
//            and entries handed over at once.
#pragma once

#include <cstdint>
#include <string>

#include "program.h"

namespace progen {

enum class Variant { Base, Dropped, Added };

std::string manifest(const Program& program, Variant variant, const std::string& title, uint64_t seed);

}  // namespace progen
