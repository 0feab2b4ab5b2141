// Writes a generated test program for the translator's tests:
//   xlat_progen straight|structured <seed> <folder>
// gives <folder>/program.bin (the ROM image from guest 0) and base.manifest, dropped.manifest and
// added.manifest (manifest_writer.h). The same seed always gives the same files.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "manifest_writer.h"
#include "program.h"

namespace {

// False when the file cannot be opened or the write fails, since the stream's state is checked
// after writing.
bool write(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

}  // namespace

// Exits with 2 on wrong usage and 1 on a generation or write error.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s straight|structured <seed> <folder>\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal; text that does not parse gives
    // seed 0.
    const uint64_t seed = std::strtoull(argv[2], nullptr, 0);
    const std::filesystem::path folder = argv[3];
    try {
        progen::Program program;
        // Generation can throw (a GenerationError when a displacement does not fit), which the
        // catch below reports.
        if (kind == "straight") program = progen::straight_program(seed);
        else if (kind == "structured")
            program = progen::structured_program(seed);
        else
            throw std::invalid_argument("unknown kind " + kind);
        // Creates the folder along with any missing parents before the first write.
        std::filesystem::create_directories(folder);
        bool ok = write(folder / "program.bin", program.image.data(), program.image.size());
        const std::string title = kind + " program, seed " + std::to_string(seed);
        const std::pair<const char*, progen::Variant> variants[] = {{"base", progen::Variant::Base},
                                                                    {"dropped", progen::Variant::Dropped},
                                                                    {"added", progen::Variant::Added}};
        // All three manifests come from the same program and seed; only the variant changes what
        // is listed.
        for (const auto& [name, variant] : variants) {
            const std::string text = progen::manifest(program, variant, title, seed);
            // &= keeps going after a failed write, so every file is still tried and the error is
            // reported once.
            ok &= write(folder / (std::string(name) + ".manifest"), text.data(), text.size());
        }
        if (!ok) {
            std::fprintf(stderr, "xlat_progen: cannot write into %s\n", folder.string().c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        // Names the kind and seed so a failing generation can be rerun.
        std::fprintf(stderr, "xlat_progen: %s program, seed %llu: %s\n", kind.c_str(),
                     static_cast<unsigned long long>(seed), e.what());
        return 1;
    }
    return 0;
}
