/*
 * Turns the collected figures into one JSON text and three SVG charts and writes them to a folder.
 * WritePacingReport builds the charts' points from samples, purchases and level-ups, has
 * PacingJson and Svg make all the texts in memory, and only then opens the files. Svg picks its
 * axes from the data with NiceStep and maps every mark, point and dot through the same two scaling
 * functions. Points must be in time order before they reach it.
 */
#include "PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using json = nlohmann::ordered_json;

// Rounds to the nearest multiple of step: 12.3456 becomes 12.35 with the default.
double Round(double v, double step = 0.01) {
    return std::round(v / step) * step;
}

// One chart: a step line over game minutes, with marks where the map changed.
struct Chart {
    std::string title, unit;
    std::vector<std::pair<double, double>> points;  // (seconds, value)
    std::vector<std::pair<double, std::string>> marks;
    std::vector<double> dots;  // seconds of events shown as dots on the line (purchases)
};

// A round step for an axis that shows about `ticks` marks up to `top`.
double NiceStep(double top, int ticks) {
    // For a top of 230 and 5 ticks, raw is 46 and magnitude 10, so 1 and 2 are too small and the
    // step is 50. The lower bound on top keeps the logarithm defined at zero.
    double raw = std::max(top, 1e-9) / ticks;
    double magnitude = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * magnitude) return m * magnitude;
    // Reached only if rounding in the logarithm leaves raw a hair above ten magnitudes.
    return 10 * magnitude;
}

// Formats apart from the stream, whose fixed single decimal would show 50 as 50.0. From a million
// on, %g changes to exponent form, as in 1e+06.
std::string Label(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Works character by character, so the & of an entity just added is not escaped again. Quotes stay
// as they are, which suits text between tags but not attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Svg(const Chart& chart, double seconds) {
    const double width = 900, height = 360, left = 70, right = 20, top = 40, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // Starting at 1 keeps the axis from having no height when all values are zero.
    double maxV = 1;
    for (auto& p : chart.points) maxV = std::max(maxV, p.second);
    // Coins, levels and purchases are whole numbers: no step below one.
    const double yStep = std::max(1.0, NiceStep(maxV, 5));
    // Rounds up to a whole number of steps: 230 with a step of 50 gives 250. The small subtraction
    // stops a quotient just above a whole number from adding an empty step.
    const double yTop = std::ceil(maxV / yStep - 1e-4) * yStep;
    // At least one minute is shown, so a very short run still has an axis to divide by.
    const double minutes = std::max(seconds / 60, 1.0);
    const double xStep = NiceStep(minutes, 10);
    const double xTop = std::ceil(minutes / xStep - 1e-4) * xStep;
    // Takes seconds although the axis is in minutes, which is why the grid below passes m * 60.
    auto X = [&](double s) { return left + plotW * (s / 60) / xTop; };
    // SVG counts y downwards, so zero lies at the bottom edge, 310, and yTop at 40.
    auto Y = [&](double v) { return top + plotH * (1 - v / yTop); };
    // The value of the step line at a moment: the last point not after it, or the first point's
    // value before any. Of several points at the same time the last one wins.
    auto valueAt = [&](double s) {
        double v = chart.points.empty() ? 0 : chart.points.front().second;
        for (auto& p : chart.points)
            if (p.first <= s) v = p.second;
        return v;
    };

    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    o << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    o << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" << Escape(chart.title)
      << "</text>\n";
    // The allowance keeps the topmost line when repeated adding overshoots yTop slightly.
    for (double v = 0; v <= yTop + 1e-9; v += yStep) {
        o << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Y(v) << "\" y2=\"" << Y(v)
          << "\" stroke=\"#e0e0e0\"/>\n";
        o << "<text x=\"" << left - 8 << "\" y=\"" << Y(v) + 4 << "\" text-anchor=\"end\">" << Label(v)
          << "</text>\n";
    }
    for (double m = 0; m <= xTop + 1e-9; m += xStep) {
        o << "<line x1=\"" << X(m * 60) << "\" x2=\"" << X(m * 60) << "\" y1=\"" << top << "\" y2=\""
          << top + plotH << "\" stroke=\"#f0f0f0\"/>\n";
        o << "<text x=\"" << X(m * 60) << "\" y=\"" << top + plotH + 18 << "\" text-anchor=\"middle\">"
          << Label(m) << "</text>\n";
    }
    o << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 8
      << "\" text-anchor=\"middle\">game minutes</text>\n";
    o << "<text x=\"16\" y=\"" << top + plotH / 2 << "\" transform=\"rotate(-90 16 " << top + plotH / 2
      << ")\" text-anchor=\"middle\">" << Escape(chart.unit) << "</text>\n";
    o << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plotW << "\" height=\"" << plotH
      << "\" fill=\"none\" stroke=\"#9e9e9e\"/>\n";
    for (auto& [s, label] : chart.marks) {
        o << "<line x1=\"" << X(s) << "\" x2=\"" << X(s) << "\" y1=\"" << top << "\" y2=\"" << top + plotH
          << "\" stroke=\"#7e57c2\" stroke-dasharray=\"4 3\"/>\n";
        o << "<text x=\"" << X(s) + 4 << "\" y=\"" << top + 14 << "\" fill=\"#7e57c2\">" << Escape(label)
          << "</text>\n";
    }
    if (!chart.points.empty()) {
        o << "<polyline fill=\"none\" stroke=\"#ef6c00\" stroke-width=\"2\" points=\"";
        double last = chart.points.front().second;
        for (auto& [s, v] : chart.points) {
            // Two corners for each point: along at the old value, then straight up or down to the
            // new one. From (0 s, 0) to (60 s, 1) the line runs flat to 60 s and rises there.
            o << X(s) << "," << Y(last) << " " << X(s) << "," << Y(v) << " ";
            last = v;
        }
        // The last value holds until the end of the run.
        o << X(seconds) << "," << Y(last) << "\"/>\n";
    }
    for (double s : chart.dots)
        o << "<circle cx=\"" << X(s) << "\" cy=\"" << Y(valueAt(s)) << "\" r=\"3.5\" fill=\"#2e7d32\"/>\n";
    o << "</svg>\n";
    return o.str();
}

}  // namespace

std::string PacingJson(const PacingData& d, const PacingRun& run) {
    // The ordered type keeps keys in the order they are set here, so reports of two runs compare
    // line by line.
    json j;
    j["seed"] = run.seed;
    j["maps"] = run.maps;
    j["game_seconds"] = Round(d.seconds);
    j["finished"] = run.finished;
    // Null says that no purchase happened, which a 0 would confuse with one at the very start.
    j["first_purchase"] = d.purchases.empty() ? json(nullptr) : json(Round(d.purchases.front().t));
    j["first_level_up"] = d.levelUps.empty() ? json(nullptr) : json(Round(d.levelUps.front().t));
    json visits = json::array();
    for (auto& v : d.maps) visits.push_back({{"map", v.map}, {"t", Round(v.t)}});
    j["map_visits"] = visits;
    json purchases = json::array();
    for (auto& p : d.purchases)
        purchases.push_back({{"t", Round(p.t)}, {"map", p.map}, {"pad", p.pad}, {"price", p.price}});
    j["purchases"] = purchases;
    json levels = json::array();
    for (auto& l : d.levelUps) levels.push_back({{"t", Round(l.t)}, {"map", l.map}, {"level", l.level}});
    j["level_ups"] = levels;
    json minutes = json::array();
    for (std::size_t i = 0; i < d.minutes.size(); ++i)
        minutes.push_back({{"minute", i},
                           {"balance", d.minutes[i].balance},
                           {"income", d.minutes[i].income},
                           {"spent", d.minutes[i].spent}});
    j["per_minute"] = minutes;
    // The share is idle over open time, to three places: 12 s of 37 s gives 0.324. A machine that
    // was never open gets 0 instead of a division by zero.
    json machines = json::array();
    for (auto& [name, m] : d.machines)
        machines.push_back({{"machine", name},
                            {"open_seconds", Round(m.open)},
                            {"idle_seconds", Round(m.idle)},
                            {"idle_share", m.open > 0 ? Round(m.idle / m.open, 0.001) : 0.0}});
    j["machines"] = machines;
    j["nothing_affordable"] = {{"seconds", Round(d.nothingAffordable)},
                               {"longest_seconds", Round(d.longestNothingAffordable)}};
    // JSON keys must be strings, but the map is walked by number, so map 10 comes after map 2.
    json byMap = json::object();
    for (const auto& [map, longest] : d.longestWaitOnMap) byMap[std::to_string(map)] = Round(longest);
    j["waits"] = {{"seconds", Round(d.waited)},
                  {"longest_seconds", Round(d.longestWait)},
                  {"longest_from", Round(d.longestWaitAt)},
                  {"longest_by_map", byMap}};
    return j.dump(1) + "\n";
}

// Returns nothing on success, otherwise a message naming the folder or file that failed.
std::optional<std::string> WritePacingReport(const std::string& folder, const PacingData& d,
                                             const PacingRun& run) {
    namespace fs = std::filesystem;
    // With an error code the call reports failure without throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return folder + ": cannot be made (" + ec.message() + ")";

    std::vector<std::pair<double, std::string>> marks;
    // A map entered at second 0 is the start of the run, not a change, and gets no mark.
    for (auto& v : d.maps)
        if (v.t > 0) marks.push_back({v.t, "map " + std::to_string(v.map)});
    Chart balance{"Balance", "coins", {}, marks, {}},
        level{"Level of the map in play", "level", {}, marks, {}},
        bought{"Purchases", "purchases so far", {}, marks, {}};
    for (auto& s : d.samples) {
        balance.points.push_back({s.t, s.balance});
        level.points.push_back({s.t, s.level});
    }
    // Starts the count at the origin; each purchase then lifts it by one at its own time.
    bought.points.push_back({0, 0});
    for (std::size_t i = 0; i < d.purchases.size(); ++i) {
        bought.points.push_back({d.purchases[i].t, static_cast<double>(i + 1)});
        level.dots.push_back(d.purchases[i].t);
    }
    // Level-ups fall between the spaced samples, so adding them puts each rise at its true moment.
    for (auto& l : d.levelUps) level.points.push_back({l.t, l.level});
    // They were appended after all the samples, while the line and the dots on it need time order.
    // At equal times the lower level comes first, so the line ends on the higher.
    std::sort(level.points.begin(), level.points.end());

    const std::pair<std::string, std::string> files[] = {{"pacing.json", PacingJson(d, run)},
                                                         {"balance.svg", Svg(balance, d.seconds)},
                                                         {"level.svg", Svg(level, d.seconds)},
                                                         {"purchases.svg", Svg(bought, d.seconds)}};
    for (auto& [name, text] : files) {
        fs::path path = fs::path(folder) / name;
        // Binary mode keeps the line ends the same on every platform.
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closing first flushes the buffer, so a write that fails only then, as on a full disk,
        // still shows in the check. Files written before a failure stay in the folder.
        out.close();
        if (!out) return path.string() + ": cannot be written";
    }
    return std::nullopt;
}
