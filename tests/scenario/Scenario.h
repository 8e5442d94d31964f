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

class Scenario {
  public:
    // Opens the stores in a fresh temporary folder and loads `scene` of the shipped content.
    explicit Scenario(int scene = 1, const std::string& timeline = "");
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
