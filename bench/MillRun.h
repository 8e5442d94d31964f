#pragma once
// Map 0 of the shipped content played headless in this process, set up as `mill --headless --scene 1` sets
// it up (stores in memory, the interface laid out but never drawn), with an input timeline or none (idle).
// The benchmarks step it frame by frame and may add load of their own to its scene.
#include <memory>
#include <string>

#include "InputTimeline.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"

namespace eng {
class AudioSystem;
class UiSystem;
}  // namespace eng

class MillRun {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `timeline`: a file of the timeline format (bench/timelines), or "" for a map left alone.
    explicit MillRun(const std::string& timeline);
    ~MillRun();
    MillRun(const MillRun&) = delete;
    MillRun& operator=(const MillRun&) = delete;

    void Frame();
    double Now() const { return _elapsed; }
    eng::Engine& engine() { return *_engine; }
    eng::Scene& scene() { return *_engine->ActiveScene(); }

    // The busy timeline shipped with the benchmarks.
    static std::string BusyTimeline();

  private:
    eng::Content _content;
    InputTimeline _timeline;
    std::unique_ptr<eng::Engine> _engine;
    std::unique_ptr<eng::UiSystem> _ui;
    std::unique_ptr<eng::AudioSystem> _audio;
    double _elapsed = 0;
};
