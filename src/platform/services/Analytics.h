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

class Clock;
class Engine;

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

    // The sink of `engine`: the file one unless a test lent it another (Engine::LendService<Analytics>).
    static Analytics& Of(Engine& engine);
};

// One JSON object per line.
std::string AnalyticsLine(const AnalyticsEvent& event);

class FileAnalytics : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Events are stamped by the clock of `engine` and go to `folder`/analytics.jsonl; with no folder, to the
    // data folder of the engine's stores (in-memory stores have none: the events are then dropped on Send).
    explicit FileAnalytics(Engine& engine, std::string folder = {})
        : _engine(engine), _folder(std::move(folder)) {}
    void Report(const std::string& name, const AnalyticsParams& params = {}) override;
    void Send() override;
    int Pending() const { return static_cast<int>(_buffer.size()); }

  private:
    Engine& _engine;
    std::string _folder;
    std::vector<AnalyticsEvent> _buffer;
};

// Keeps what is reported, stamped by `clock`.
class RecordingAnalytics : public Analytics {
  public:
    explicit RecordingAnalytics(const Clock& clock) : _clock(clock) {}
    void Report(const std::string& name, const AnalyticsParams& params = {}) override;
    void Send() override { ++sends; }
    std::vector<std::string> Names() const;
    std::vector<AnalyticsEvent> events;
    int sends = 0;

  private:
    const Clock& _clock;
};

}  // namespace eng
