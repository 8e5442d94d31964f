#pragma once
// The analytics sink: named events with an ordered dictionary of parameters, buffered until Send().
// The real sink appends one JSON line per event to analytics.jsonl in the data folder:
//   {"time": "2026-12-23 05:34:11", "name": "video_ads_watch", "params": {"result": "watched", ...}}
// Tests install a recording double.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using AnalyticsValue = std::variant<std::string, bool, int, double>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string time;  // local time stamp of the clock service
    std::string name;
    AnalyticsParams params;
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void Report(const std::string& name, const AnalyticsParams& params = {}) = 0;
    // Delivers the buffered events.
    virtual void Send() = 0;

    static Analytics& Current();
    // Installs `analytics` (nullptr puts the real one back). The caller keeps it alive while installed.
    static void SetCurrent(Analytics* analytics);
};

// One JSON object per line.
std::string AnalyticsLine(const AnalyticsEvent& event);

class FileAnalytics : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Events go to `folder`/analytics.jsonl; with no folder, to the open stores' data folder (in-memory
    // stores have none: the events are then dropped on Send).
    explicit FileAnalytics(std::string folder = {}) : _folder(std::move(folder)) {}
    void Report(const std::string& name, const AnalyticsParams& params = {}) override;
    void Send() override;
    int Pending() const { return static_cast<int>(_buffer.size()); }

  private:
    std::string _folder;
    std::vector<AnalyticsEvent> _buffer;
};

class RecordingAnalytics : public Analytics {
  public:
    void Report(const std::string& name, const AnalyticsParams& params = {}) override;
    void Send() override { ++sends; }
    std::vector<std::string> Names() const;
    std::vector<AnalyticsEvent> events;
    int sends = 0;
};

}  // namespace eng
