/*
 * Compares two main-CPU register files and two memory buffers, and reports differences as text.
 * cpu_differences checks the sixteen data and address registers, then a fixed list of flag and
 * control fields, then the seven stack-pointer slots. Every differing field is added to one
 * comma-separated line. memory_difference reports only the first differing byte.
 */
#include "cpu_compare.h"

#include <cstdio>
#include <cstring>

namespace xlat {

namespace {

struct Field {
    const char* name;
    uint32_t m68ki_cpu_core::*member;
};

// Pointers to members let one loop compare and name each field. A field left out of this list is
// never compared.
constexpr Field fields[] = {
    {"X", &m68ki_cpu_core::x_flag},          {"N", &m68ki_cpu_core::n_flag},
    {"notZ", &m68ki_cpu_core::not_z_flag},   {"V", &m68ki_cpu_core::v_flag},
    {"C", &m68ki_cpu_core::c_flag},          {"vbr", &m68ki_cpu_core::vbr},
    {"sfc", &m68ki_cpu_core::sfc},           {"dfc", &m68ki_cpu_core::dfc},
    {"cacr", &m68ki_cpu_core::cacr},         {"caar", &m68ki_cpu_core::caar},
    {"t1", &m68ki_cpu_core::t1_flag},        {"t0", &m68ki_cpu_core::t0_flag},
    {"s", &m68ki_cpu_core::s_flag},          {"m", &m68ki_cpu_core::m_flag},
    {"int_mask", &m68ki_cpu_core::int_mask}, {"int_level", &m68ki_cpu_core::int_level},
    {"stopped", &m68ki_cpu_core::stopped},   {"nmi_pending", &m68ki_cpu_core::nmi_pending},
};

// Appends text like "D3 00000010 not 00000000", with the actual value first. A comma separator is
// added only once out already holds an entry.
void note(std::string& out, const char* name, uint32_t expected, uint32_t actual) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%s %08x not %08x", out.empty() ? "" : ", ", name, actual, expected);
    out += text;
}

}  // namespace

std::string cpu_differences(const m68ki_cpu_core& expected, const m68ki_cpu_core& actual) {
    static const char* const registers[16] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7",
                                              "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    static const char* const stack_pointers[7] = {"sp0", "sp1", "sp2", "sp3", "sp4", "sp5", "sp6"};
    std::string out;
    for (int i = 0; i < 16; ++i)
        if (expected.dar[i] != actual.dar[i]) note(out, registers[i], expected.dar[i], actual.dar[i]);
    for (const Field& f : fields)
        if (expected.*f.member != actual.*f.member) note(out, f.name, expected.*f.member, actual.*f.member);
    for (int i = 0; i < 7; ++i)
        if (expected.sp[i] != actual.sp[i]) note(out, stack_pointers[i], expected.sp[i], actual.sp[i]);
    return out;
}

std::string memory_difference(const char* name, const uint8_t* expected, const uint8_t* actual, size_t size) {
    // memcmp handles the common equal case in one pass; the byte loop runs only to locate the
    // first mismatch. A size of zero compares equal.
    if (std::memcmp(expected, actual, size) == 0) return {};
    for (size_t i = 0; i < size; ++i) {
        if (expected[i] == actual[i]) continue;
        char text[96];
        std::snprintf(text, sizeof text, "%s byte %05zx is %02x, not %02x", name, i, actual[i], expected[i]);
        return text;
    }
    return {};
}

}  // namespace xlat
