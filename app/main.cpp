/*
 * Turns the arguments into options, then prints an error, prints the help or runs the game, and
 * returns the exit code.
 */
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/app_runner.h"

int main(int argc, char** argv)
{
    // Taken first so that the startup times include the parsing.
    const auto started = std::chrono::steady_clock::now();
    // argc can be 0; the range is then empty and no program name is skipped.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0),
                                             argv + (argc > 0 ? argc : 0));
    const rotwatch::ParsedOptions parsed = rotwatch::parseAppOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "rotwatch: %s\n\n%s", parsed.error.c_str(),
                     rotwatch::usageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(rotwatch::usageText().c_str(), stdout);
        return 0;
    }
    return rotwatch::runApp(*parsed.options, started);
}
