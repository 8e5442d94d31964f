#include "Analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"

namespace eng {

Analytics& Analytics::Of(Engine& engine) {
    return engine.Service<Analytics, FileAnalytics>();
}

std::string AnalyticsLine(const AnalyticsEvent& event) {
    // ordered_json keeps the parameters in the order they were reported.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) {
        const std::string& name = key;  // a named reference: clang 14 cannot capture a structured binding
        std::visit([&params, &name](const auto& v) { params[name] = v; }, value);
    }
    nlohmann::ordered_json line = {{"time", event.time}, {"name", event.name}, {"params", params}};
    return line.dump();
}

void FileAnalytics::Report(const std::string& name, const AnalyticsParams& params) {
    _buffer.push_back({Clock::Of(_engine).NowText(), name, params});
}

void FileAnalytics::Send() {
    if (_buffer.empty()) return;
    std::string folder = _folder;
    if (folder.empty())
        if (const GameStores* stores = GameStores::Find(_engine)) folder = stores->Folder();
    if (folder.empty()) {
        _buffer.clear();
        return;
    }
    std::ofstream out(folder + "/" + kFileName, std::ios::app);
    if (!out) {
        // Kept for the next send: delivery is retried, not lost, while the folder is unwritable.
        Log::Warning("analytics: cannot write " + folder + "/" + kFileName);
        return;
    }
    for (const auto& e : _buffer) out << AnalyticsLine(e) << '\n';
    _buffer.clear();
}

void RecordingAnalytics::Report(const std::string& name, const AnalyticsParams& params) {
    events.push_back({_clock.NowText(), name, params});
}

std::vector<std::string> RecordingAnalytics::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

}  // namespace eng
