// The mill binary: plays the game (windowed or headless) or checks the content.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "App.h"
#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl;
    if (auto error = ParseCommandLine(args, cl)) {
        std::fprintf(stderr, "mill: %s\n%s", error->c_str(), UsageText());
        return 2;
    }
    if (cl.mode == CommandLine::Mode::Help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunApp(cl);
}
