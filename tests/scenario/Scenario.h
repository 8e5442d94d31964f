#pragma once
// Runs the real content headless, in this process, with an input timeline: what `mill --headless` does, with
// the scene open to inspection between steps.
#include <filesystem>
#include <memory>
#include <string>

#include "InputTimeline.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

// The opening of the map-0 walks: 1000 coins by the developer key, the start money collected, then the log
// yard pad at (-3,-3) and the shop pad at (-3,-8) paid; the worker ends on the shop pad.
inline constexpr const char* kMapZeroOpening = R"({"t": 0.5, "key": "S"}
{"t": 1, "stick": [1, 0]}
{"t": 1.45, "stick": null}
{"t": 6, "stick": [-0.857, 0.514]}
{"t": 7.3, "stick": null}
{"t": 11, "stick": [0, -1]}
{"t": 12.11, "stick": null}
)";

// The level-up that the opening's two purchases reach (its window opens at about 14.9 s): the helper-speed
// card is picked (no helper works yet, so play is unchanged) and the window closed once its close button has
// appeared; the worker is free again from about 19 s.
inline constexpr const char* kMapZeroLevelUp = R"({"t": 16, "tap": [115, 595]}
{"t": 18.5, "tap": [270, 825]}
)";

class Scenario {
  public:
    // Opens the stores in a fresh temporary folder (holding copies of the files of `savedData`, when given)
    // and loads `scene` of the shipped content.
    explicit Scenario(int scene = 1, const std::string& timeline = "",
                      const std::filesystem::path& savedData = {});
    ~Scenario();

    // Steps frames of 1/60 s until `seconds` of play have passed since the start.
    void RunUntil(double seconds);
    double Now() const { return _elapsed; }
    eng::Engine& engine() { return *_engine; }
    eng::Scene& scene() { return *_engine->ActiveScene(); }
    eng::GameObject* Find(const std::string& id) { return scene().FindById(id); }
    const std::filesystem::path& DataDir() const { return _dir; }

  private:
    std::filesystem::path _dir;
    eng::Content _content;
    std::unique_ptr<eng::Engine> _engine;
    std::unique_ptr<eng::UiSystem> _ui;
    InputTimeline _timeline;
    double _elapsed = 0;
};
