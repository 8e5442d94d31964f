#pragma once
// `mill sim` run through the command line in a folder of the test's: the data folder "<name>-data", the
// report folder "<name>" and the output "<name>.log" under it; the exit code, the output and pacing.json are
// read back.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

struct SimRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json pacing;
    std::filesystem::path report;

    // `arguments` follow `mill sim` ("--maps 0,1 --seed 7 --seconds 600").
    static SimRun In(const std::filesystem::path& dir, const std::string& name,
                     const std::string& arguments) {
        SimRun run;
        run.report = dir / name;
        const std::filesystem::path log = dir / (name + ".log");
        const std::string cmd = std::string(MILL_BINARY_DIR) + "/src/app/mill sim " + arguments +
                                " --data-dir " + DataOf(dir, name).string() + " --report " +
                                run.report.string() + " --content " + MILL_SOURCE_DIR + "/content > " +
                                log.string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        run.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        std::ifstream out(log);
        run.output = std::string(std::istreambuf_iterator<char>(out), {});
        std::ifstream in(run.report / "pacing.json");
        if (in) run.pacing = nlohmann::json::parse(in, nullptr, false);
        return run;
    }

    // The data folder the run of that name plays in (a test may write a save there first).
    static std::filesystem::path DataOf(const std::filesystem::path& dir, const std::string& name) {
        return dir / (name + "-data");
    }
};
