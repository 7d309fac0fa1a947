/*
 * Hands the process to the simulator when the first argument is "sim"; otherwise parses the
 * arguments as options and runs the game.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "sim") return app::sim::SimMain({args.begin() + 1, args.end()});
    app::ParseResult parsed = app::ParseCommandLine(args);
    // Tested before help, so a faulty command line returns 2 even when help was requested.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ringshot: %s\n%s", parsed.error.c_str(), app::UsageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    return app::Run(parsed.options);
}
