#pragma once
// The command line of the mill binary. Parse errors name the offending argument.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    enum class Mode { Play, Validate, Sim, Help };
    Mode mode = Mode::Play;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string contentDir;
    std::optional<int> scene;
    std::string inputFile;
    std::string screenshotFile;
    bool offline = false;
    // The developer keys (S and H add money, R restarts, F11 and F12 scale time) answer only with --dev.
    bool dev = false;
    // mill sim: the maps to play in order, the report folder and whether rewarded videos are watched.
    std::vector<int> maps;
    std::string mapsText;
    std::string reportDir;
    bool acceptVideos = false;
    std::string logFile;
};

// Returns an error message, or nothing when the arguments are good.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out);
const char* UsageText();
