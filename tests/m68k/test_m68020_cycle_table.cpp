// The 68EC020 model's cycle tables against the reference tables that translated code is charged by
// (tests/data/reference-cycles): the base count of every opcode word the model decodes and the time of
// every exception vector. Line A and line F count as decoded; so does ILLEGAL itself.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "decode.h"
#include "m68k.h"

namespace {

std::vector<uint8_t> reference(const char* name, size_t size) {
    std::ifstream in(std::string(REFERENCE_CYCLES_DIR) + "/" + name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.size(), size) << name;
    bytes.resize(size);
    return bytes;
}

bool decoded(uint16_t opcode) {
    return m68kdec::decode_opcode(M68K_CPU_TYPE_68EC020, opcode).op != m68kdec::Op::Illegal ||
           opcode == 0x4AFC;
}

// CALLM and RTM, which the model does not implement: they raise the illegal-instruction exception.
bool callm_or_rtm(uint16_t opcode) {
    return (opcode >= 0x06C0 && opcode <= 0x06D7) || (opcode >= 0x06E8 && opcode <= 0x06FB);
}

TEST(M68020CycleTable, BaseCountsOfEveryDecodedOpcode) {
    m68k_init();
    const std::vector<uint8_t> expected = reference("m68020-base-cycles.bin", 0x10000);
    const uint8_t* model = m68ki_cycles[M68K_CPU_TYPE_68EC020];
    int mismatches = 0;
    for (unsigned opcode = 0; opcode < 0x10000; ++opcode) {
        if (decoded(uint16_t(opcode))) {
            if (model[opcode] != expected[opcode] && ++mismatches <= 20)
                ADD_FAILURE() << std::hex << "opcode " << opcode << std::dec << ": " << int(model[opcode])
                              << " cycles, the reference counts " << int(expected[opcode]);
        } else {
            // A word the model does not decode counts nothing beyond its exception; the reference
            // counts only CALLM and RTM among them.
            EXPECT_EQ(model[opcode], 0) << std::hex << "opcode " << opcode;
            EXPECT_EQ(expected[opcode] != 0, callm_or_rtm(uint16_t(opcode)))
                << std::hex << "opcode " << opcode;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(M68020CycleTable, ExceptionTimeOfEveryVector) {
    m68k_init();
    const std::vector<uint8_t> expected = reference("m68020-exception-cycles.bin", 256);
    for (unsigned vector = 0; vector < 256; ++vector)
        EXPECT_EQ(m68ki_exception_cycle_table[M68K_CPU_TYPE_68EC020][vector], expected[vector])
            << "vector " << vector;
}

}  // namespace
