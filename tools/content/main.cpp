// rotwatch-content: writes the complete content pack into the folder given,
// or prints the balance table of the waves.
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/content/content_modules.h"
#include "tools/content/pack_writer.h"
#include "tools/content/waves/wave_plan.h"

// Exit codes: 0 for a printed table or a complete pack, 1 when the generator reports faults, 2 for
// wrong arguments.
int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--balance") {
        for (const std::string& line : content::describeBalance()) {
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    // An argument starting with '-' is turned down, so a mistyped option such as "--balanse"
    // prints the usage and does not become a folder of that name. An empty argument stops here
    // too.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: rotwatch-content <output folder>\n"
                     "       rotwatch-content --balance   (the wave balance table)\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    content::PackWriter pack(argv[1]);
    const bool ok = content::generatePack(pack);
    // Printed before the result is checked, so each recorded fault gets its own line ahead of the
    // count.
    for (const std::string& failure : pack.getFailures()) {
        std::fprintf(stderr, "rotwatch-content: %s\n", failure.c_str());
    }
    if (!ok) {
        std::fprintf(stderr, "rotwatch-content: %zu fault(s); the pack is incomplete\n",
                     pack.getFailures().size());
        return 1;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // 1 MB is 1048576 bytes here, so 5242880 bytes print as 5.0.
    std::printf("rotwatch-content: %d files, %.1f MB in %lld ms\n", pack.getFileCount(),
                static_cast<double>(pack.getByteCount()) / (1024.0 * 1024.0),
                static_cast<long long>(ms));
    return 0;
}
