#pragma once
// Writes a run's pacing into a folder: pacing.json (every figure) and balance.svg, level.svg,
// purchases.svg (each over game minutes, map travels marked), plain SVG a browser shows.
#include <optional>
#include <string>

#include "PacingLog.h"

struct PacingRun {
    unsigned seed = 0;
    std::string maps;  // as asked, "0,1"
    bool finished = false;
};

// The error naming the file that could not be written, or nothing.
std::optional<std::string> WritePacingReport(const std::string& folder, const PacingData& data,
                                             const PacingRun& run);
// The JSON text alone (tests read it).
std::string PacingJson(const PacingData& data, const PacingRun& run);
