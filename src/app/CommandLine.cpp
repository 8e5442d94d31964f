/*
 * Turns the argument list into a filled CommandLine, or into a message about the first fault met.
 * A leading "validate" or "sim" picks the mode and its defaults, then one loop walks the flags: it
 * checks that the mode takes the flag, then reads and range-checks its value. Rules that join
 * several options wait until the loop is over, when their order on the line no longer matters.
 * Fields are written as the walk goes on, so after an error the result is only partly filled.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// Succeeds only when the whole string is one number: "12x" fails, though an integer read has by
// then stored 12 in out. Integers take no leading blank or plus sign, and values beyond T's range
// fail. A minus sign fails for the unsigned seed, while "-1" for a scene reads well and is refused
// by the caller's range check.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* e = nullptr;
        // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a
        // good number.
        errno = 0;
        double v = std::strtod(s.c_str(), &e);
        // nan, inf and values beyond a double ("1e400") are not numbers a run can use.
        if (e != end || errno == ERANGE || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [p, ec] = std::from_chars(s.data(), end, out);
        return ec == std::errc() && p == end;
    }
}
}  // namespace

// This text is kept by hand; the flag lists in ParseCommandLine decide what is accepted.
const char* UsageText() {
    return "usage:\n"
           "  mill [--headless] [--frames N | --seconds S] [--fixed-dt S] [--seed N] [--data-dir DIR]\n"
           "       [--content DIR] [--scene INDEX] [--input FILE] [--screenshot FILE] [--offline] [--log "
           "FILE]\n"
           "       [--dev]\n"
           "  mill validate [--content DIR]\n"
           "  mill sim [--maps 0,1] [--seed N] [--data-dir DIR] [--report DIR] [--window] [--videos "
           "accept|decline]\n"
           "       [--seconds S | --frames N] [--fixed-dt S] [--content DIR] [--offline] [--log FILE]\n"
           "       [--screenshot FILE --frames N]\n";
}

// A run longer than this (about four months of play) is a typing error; a step shorter than the first bound
// would make a second of play take millions of frames.
constexpr double kMaxSeconds = 1e7;
constexpr double kMinFixedDt = 1e-4, kMaxFixedDt = 1;
// An hour of play unless told otherwise: past every pacing target of both maps.
constexpr double kSimSeconds = 3600;
// The messages for --maps, --seconds and --fixed-dt spell their bounds out as text, so a changed
// bound needs a changed message.
constexpr int kMaxMapId = 99;

// "0,1": map ids from 0, each once.
bool ParseMaps(const std::string& text, std::vector<int>& out) {
    out.clear();
    std::size_t begin = 0;
    // The <= gives a trailing comma one more, empty piece, which ParseNumber refuses. "0,1" reads
    // from 0, then from 2, and stops as begin becomes 4; "0," reads an empty piece at 2 and fails,
    // as does an empty text at 0.
    while (begin <= text.size()) {
        std::size_t end = text.find(',', begin);
        if (end == std::string::npos) end = text.size();
        int id = 0;
        if (!ParseNumber(text.substr(begin, end - begin), id) || id < 0 || id > kMaxMapId) return false;
        if (std::find(out.begin(), out.end(), id) != out.end()) return false;
        out.push_back(id);
        begin = end + 1;
    }
    return !out.empty();
}

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    std::size_t i = 0;
    if (!args.empty() && args[0] == "validate") {
        out.mode = CommandLine::Mode::Validate;
        i = 1;
    } else if (!args.empty() && args[0] == "sim") {
        out.mode = CommandLine::Mode::Sim;
        // Sim starts without a window, and --window undoes that. The map list must never be empty,
        // because the run reads its first entry unchecked; mapsText has to name the same maps for
        // the report.
        out.headless = true;
        out.maps = {0};
        out.mapsText = "0";
        i = 1;
    }
    // Takes the next argument, whatever it looks like, and moves i onto it so that the loop's own
    // step passes over it: "--log --dev" names a log file "--dev". The reference a was bound
    // before the move and still names the flag.
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) return std::nullopt;
        (void)flag;
        return args[++i];
    };
    // A flag given twice keeps its last value.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Tested before the mode's own flag lists, so help works after "validate" and "sim" too.
        // It ends the parse at once: later arguments go unread and the closing checks do not run.
        if (a == "--help" || a == "-h") {
            out.mode = CommandLine::Mode::Help;
            return std::nullopt;
        }
        bool validateOk = a == "--content" || a == "--log";
        if (out.mode == CommandLine::Mode::Validate && !validateOk)
            return "validate does not take '" + a + "' (it takes --content DIR and --log FILE)";
        const bool simOnly = a == "--maps" || a == "--report" || a == "--window" || a == "--videos";
        const bool simOk = simOnly || a == "--seed" || a == "--data-dir" || a == "--seconds" ||
                           a == "--fixed-dt" || a == "--content" || a == "--offline" || a == "--log" ||
                           a == "--screenshot" || a == "--frames";
        if (out.mode == CommandLine::Mode::Sim && !simOk)
            return "sim does not take '" + a +
                   "' (it takes --maps, --seed, --data-dir, --report, --window, --videos, --seconds, "
                   "--fixed-dt, "
                   "--content, --offline, --log, --screenshot with --frames)";
        // With this test passed, the sim flags below need no mode check of their own.
        if (out.mode != CommandLine::Mode::Sim && simOnly) return a + " belongs to 'mill sim'";
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--window") {
            out.headless = false;
        } else if (a == "--maps" || a == "--videos" || a == "--report") {
            auto v = value(a);
            if (!v) return a + " needs a value";
            if (a == "--maps") {
                if (!ParseMaps(*v, out.maps))
                    return "--maps: expected map ids from 0 to 99 separated by commas, each once, such as "
                           "0,1; got '" +
                           *v + "'";
                out.mapsText = *v;
            } else if (a == "--videos") {
                if (*v != "accept" && *v != "decline")
                    return "--videos: expected accept or decline, got '" + *v + "'";
                out.acceptVideos = *v == "accept";
            } else {
                // ReportSim takes an empty folder as no report wanted, so an empty name has to be
                // refused here.
                if (v->empty()) return "--report: expected a folder name, got ''";
                out.reportDir = *v;
            }
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--dev") {
            out.dev = true;
        } else if (a == "--frames" || a == "--seconds" || a == "--fixed-dt" || a == "--seed" ||
                   a == "--scene" || a == "--data-dir" || a == "--content" || a == "--input" ||
                   a == "--screenshot" || a == "--log") {
            auto v = value(a);
            if (!v) return a + " needs a value";
            // The numeric flags come first because ParseNumber refuses an empty value itself, with
            // a message that fits the flag; the shared empty test further down is then left with
            // folder and file names only.
            if (a == "--frames") {
                long n = 0;
                if (!ParseNumber(*v, n) || n < 1)
                    return "--frames: expected a whole number of frames above 0, got '" + *v + "'";
                out.frames = n;
            } else if (a == "--seconds") {
                double s = 0;
                if (!ParseNumber(*v, s) || s <= 0 || s > kMaxSeconds)
                    return "--seconds: expected seconds above 0, at most 10000000, got '" + *v + "'";
                out.seconds = s;
            } else if (a == "--fixed-dt") {
                double s = 0;
                if (!ParseNumber(*v, s) || s < kMinFixedDt || s > kMaxFixedDt)
                    return "--fixed-dt: expected seconds from 0.0001 to 1, got '" + *v + "'";
                out.fixedDt = s;
            } else if (a == "--seed") {
                unsigned s = 0;
                if (!ParseNumber(*v, s)) return "--seed: expected a whole number, got '" + *v + "'";
                out.seed = s;
            } else if (a == "--scene") {
                int s = 0;
                if (!ParseNumber(*v, s) || s < 0)
                    return "--scene: expected a scene build index, got '" + *v + "'";
                out.scene = s;
            } else if (v->empty()) {
                // An empty folder or file name would silently mean the default (the player's own saves).
                return a + ": expected a " + (a == "--data-dir" || a == "--content" ? "folder" : "file") +
                       " name, got ''";
            } else if (a == "--data-dir") {
                out.dataDir = *v;
            } else if (a == "--content") {
                out.contentDir = *v;
            } else if (a == "--input") {
                out.inputFile = *v;
            } else if (a == "--screenshot") {
                out.screenshotFile = *v;
            } else if (a == "--log") {
                out.logFile = *v;
            }
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (out.frames && out.seconds) return "--frames and --seconds cannot be used together";
    // Only a sim without a limit of its own gets the hour; one given --frames must not also stop
    // on time.
    if (out.mode == CommandLine::Mode::Sim && !out.seconds && !out.frames) out.seconds = kSimSeconds;
    // Comes before the general test because the cure differs: sim is headless by default and does
    // not take --headless, so advice to drop that flag would be no help.
    if (out.mode == CommandLine::Mode::Sim && !out.screenshotFile.empty() && out.headless)
        return "--screenshot needs a window: add --window";
    if (!out.screenshotFile.empty() && out.headless) return "--screenshot needs a window; drop --headless";
    // The picture is taken after the frames given, and the run ends there: without them nobody knows when.
    if (!out.screenshotFile.empty() && !out.frames)
        return "--screenshot needs --frames N (the picture is taken after N frames, then the game exits)";
    return std::nullopt;
}
