// The program translate_bench runs, made at build time in two steps:
//   translate_bench_program source <folder>
//     writes <folder>/bench_code.s (the loop kernels at 0x0f0000 and a program of the real game's
//     size, 44 pages at 0x100000-0x157fff) and <folder>/bench.manifest (its pages and those of the
//     synthetic game, whose entries its vector table names);
//   translate_bench_program image <bench_code.bin> <program.bin>
//     writes the 2 MB program ROM: the synthetic game's program with the assembled code above it.
// The program is seeded: the same build always makes the same code.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "synthetic_game.h"

namespace {

constexpr uint32_t ROM_SIZE = 0x200000;
constexpr uint32_t KERNELS = 0x0F0000;
constexpr uint32_t BIG_BASE = 0x100000;
constexpr int BIG_PAGES = 44;
constexpr int ROUTINES_PER_PAGE = 26;

struct Rng {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06x", v);
    return buf;
}

// Loops the benchmark times on their own: a copy, a clear and an idle wait, each running forever,
// and a loop that the page's entries do not reach.
void kernels(std::ostringstream& s) {
    s << "        .org    " << hex(KERNELS) << "\n"
      << "copy_kernel:\n"
         "        lea     0x400000,%a5\n"
         "0:      lea     0x1000(%a5),%a0\n"
         "        lea     0x3000(%a5),%a1\n"
         "        move.w  #255,%d0\n"
         "1:      move.l  (%a0)+,(%a1)+\n"
         "        dbf     %d0,1b\n"
         "        bra.s   0b\n"
         "        .org    "
      << hex(KERNELS + 0x100)
      << "\n"
         "clear_kernel:\n"
         "        lea     0x400000,%a5\n"
         "0:      lea     0x5000(%a5),%a0\n"
         "        move.w  #255,%d0\n"
         "        moveq   #0,%d1\n"
         "1:      move.l  %d1,(%a0)+\n"
         "        dbf     %d0,1b\n"
         "        bra.s   0b\n"
         "        .org    "
      << hex(KERNELS + 0x200)
      << "\n"
         "idle_kernel:\n"
         "        lea     0x400000,%a5\n"
         "0:      tst.b   0x10(%a5)\n"
         "        beq.s   0b\n"
         "        bra.s   0b\n";
    // Code of a translated page that no entry reaches: every instruction goes through the page
    // function's default to the interpreter.
    s << "        .org    " << hex(KERNELS + 0x300) << "\n"
      << "uncharted_kernel:\n"
         "        lea     0x400000,%a5\n"
         "        moveq   #0,%d0\n"
         "0:      addq.l  #1,%d0\n"
         "        move.l  %d0,0x20(%a5)\n"
         "        bra.s   0b\n";
}

// A numeric local label of a routine, unique within it.
std::string lab(int index, int tag, int k) { return std::to_string(1000 * (index + 1) + 100 * tag + k); }

// One routine of the big program: work on registers and on variables at A5 (main RAM), a short
// loop, conditional branches, and calls of leaf routines of any page.
void routine(std::ostringstream& s, Rng& rng, int page, int index, bool leaf) {
    s << "r_" << page << "_" << index << ":\n";
    const int steps = 5 + rng.below(5);
    for (int k = 0; k < steps; k++) {
        const int off = 2 * rng.below(0x800);
        const int off2 = 2 * rng.below(0x800);
        switch (rng.below(12)) {
            case 0:
                s << "        move.w  " << off << "(%a5),%d0\n"
                  << "        addq.w  #" << 1 + rng.below(8) << ",%d0\n"
                  << "        move.w  %d0," << off2 << "(%a5)\n";
                break;
            case 1:
                s << "        move.l  " << off << "(%a5),%d1\n"
                  << "        add.l   %d1,%d2\n"
                  << "        cmp.l   #" << rng.below(100000) << ",%d2\n"
                  << "        bls.s   " << lab(index, 0, k) << "f\n"
                  << "        sub.l   %d1,%d2\n"
                  << lab(index, 0, k) << ":\n";
                break;
            case 2:
                s << "        lea     " << off << "(%a5),%a0\n"
                  << "        moveq   #" << 3 + rng.below(8) << ",%d3\n"
                  << lab(index, 0, k) << ":\n"
                  << "        move.w  %d0,(%a0)+\n"
                  << "        add.w   %d3,%d0\n"
                  << "        dbf     %d3," << lab(index, 0, k) << "b\n";
                break;
            case 3:
                s << "        move.b  " << off << "(%a5),%d4\n"
                  << "        andi.b  #" << rng.below(256) << ",%d4\n"
                  << "        or.b    %d4,%d5\n"
                  << "        lsl.w   #" << 1 + rng.below(8) << ",%d5\n"
                  << "        move.b  %d5," << off2 << "(%a5)\n";
                break;
            case 4:
                s << "        tst.w   " << off << "(%a5)\n"
                  << "        beq.s   " << lab(index, 0, k) << "f\n"
                  << "        subq.w  #1," << off << "(%a5)\n"
                  << "        bra.s   " << lab(index, 1, k) << "f\n"
                  << lab(index, 0, k) << ":\n"
                  << "        move.w  #" << rng.below(1000) << "," << off << "(%a5)\n"
                  << lab(index, 1, k) << ":\n";
                break;
            case 5:
                s << "        move.w  %d0,%d6\n"
                  << "        andi.w  #6,%d6\n"
                  << "        move.w  " << lab(index, 9, k) << "f(%pc,%d6.w),%d7\n"
                  << "        add.w   %d7," << off << "(%a5)\n"
                  << "        bra.s   " << lab(index, 8, k) << "f\n"
                  << lab(index, 9, k) << ":\n"
                  << "        .word   " << rng.below(60000) << "," << rng.below(60000) << ","
                  << rng.below(60000) << "," << rng.below(60000) << "\n"
                  << lab(index, 8, k) << ":\n";
                break;
            case 6:
                s << "        move.w  " << off << "(%a5),%d0\n"
                  << "        muls.w  #" << rng.below(200) - 100 << ",%d0\n"
                  << "        asr.l   #" << 1 + rng.below(8) << ",%d0\n"
                  << "        move.l  %d0," << off2 << "(%a5)\n";
                break;
            case 7:
                s << "        btst    #" << rng.below(8) << "," << off << "(%a5)\n"
                  << "        sne     " << off2 << "(%a5)\n"
                  << "        ext.w   %d4\n"
                  << "        swap    %d4\n";
                break;
            case 8:
                s << "        movem.l %d0-%d3/%a0,-(%sp)\n"
                  << "        clr.l   " << off << "(%a5)\n"
                  << "        movem.l (%sp)+,%d0-%d3/%a0\n";
                break;
            case 9:
                s << "        cmpi.w  #" << rng.below(30000) << "," << off << "(%a5)\n"
                  << "        bge.s   " << lab(index, 0, k) << "f\n"
                  << "        addi.w  #" << rng.below(500) << "," << off << "(%a5)\n"
                  << lab(index, 0, k) << ":\n";
                break;
            case 10:
                if (!leaf) {
                    const int callee_page = rng.below(BIG_PAGES);
                    const int callee = rng.below(ROUTINES_PER_PAGE / 2);
                    if (callee_page == page) s << "        bsr.w   r_" << page << "_" << callee << "\n";
                    else
                        s << "        jsr     r_" << callee_page << "_" << callee << "\n";
                } else {
                    s << "        neg.w   %d0\n"
                      << "        eor.w   %d0,%d1\n";
                }
                break;
            default:
                s << "        move.l  %d0,%d1\n"
                  << "        add.l   %d2,%d1\n"
                  << "        sub.w   " << off << "(%a5),%d1\n"
                  << "        move.w  %d1," << off2 << "(%a5)\n";
                break;
        }
    }
    s << "        rts\n";
}

// 44 pages of routines; each page's main loop calls its routines forever. Routines in the first
// half of each page are leaves (they call nothing), so the calls always come back.
void big_program(std::ostringstream& s) {
    Rng rng{0x5EC0DE};
    for (int page = 0; page < BIG_PAGES; page++) {
        s << "        .org    " << hex(BIG_BASE + uint32_t(page) * 0x2000) << "\n"
          << "page_main_" << page << ":\n"
          << "        lea     0x400000,%a5\n"
          << "        lea     0x410000,%sp\n"
          << "main_loop_" << page << ":\n";
        for (int r = 0; r < ROUTINES_PER_PAGE; r++) s << "        bsr.w   r_" << page << "_" << r << "\n";
        s << "        bra.w   main_loop_" << page << "\n";
        for (int r = 0; r < ROUTINES_PER_PAGE; r++) routine(s, rng, page, r, r < ROUTINES_PER_PAGE / 2);
    }
}

std::string manifest(const std::vector<uint8_t>& game) {
    std::ostringstream m;
    m << "# translate_bench: the synthetic game, the loop kernels and a program of the real game's size\n"
         "range 000000 1fffff\n"
         "policy tail-successor-entry on\n"
         "policy value-roots all\n";
    // The game: every vector that names its code.
    std::set<uint32_t> game_entries;
    for (uint32_t v = 1; v < 256; v++) {
        const uint32_t a = uint32_t(game[4 * v]) << 24 | uint32_t(game[4 * v + 1]) << 16 |
                           uint32_t(game[4 * v + 2]) << 8 | game[4 * v + 3];
        if (a >= 0x400 && a < game.size() && !(a & 1)) game_entries.insert(a);
    }
    uint32_t page = ~0u;
    for (uint32_t a : game_entries) {
        if ((a & ~0x1FFFu) != page) m << "page " << hex(page = a & ~0x1FFFu).substr(2) << "\n";
        m << "entry " << hex(a).substr(2) << " vector\n";
    }
    m << "page " << hex(KERNELS).substr(2) << "\n";
    for (uint32_t k = 0; k < 3; k++) m << "entry " << hex(KERNELS + 0x100 * k).substr(2) << " table\n";
    return m.str();
}

int write_source(const std::string& folder) {
    std::ostringstream s;
    s << "| Generated by translate_bench_program: the code translate_bench times.\n        .text\n";
    kernels(s);
    big_program(s);
    const std::vector<uint8_t> game = synthetic_game::content().main_program;
    std::string m = manifest(game);
    for (int page = 0; page < BIG_PAGES; page++)
        m += "page " + hex(BIG_BASE + uint32_t(page) * 0x2000).substr(2) + "\nentry " +
             hex(BIG_BASE + uint32_t(page) * 0x2000).substr(2) + " table\n";
    std::ofstream src(folder + "/bench_code.s"), man(folder + "/bench.manifest");
    src << s.str();
    man << m;
    return src && man ? 0 : 1;
}

int write_image(const std::string& code_path, const std::string& out_path) {
    std::ifstream in(code_path, std::ios::binary);
    std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    image.resize(ROM_SIZE);
    // The assembled code starts at the kernels; the game's program lies below.
    std::fill(image.begin(), image.begin() + KERNELS, 0);
    const std::vector<uint8_t> game = synthetic_game::content().main_program;
    std::copy(game.begin(), game.end(), image.begin());
    std::ofstream out(out_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "source" && argc == 3) return write_source(argv[2]);
    if (mode == "image" && argc == 4) return write_image(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: translate_bench_program source <folder> | image <bench_code.bin> <program.bin>\n");
    return 2;
}
