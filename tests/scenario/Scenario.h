#pragma once
// Runs the real content headless, in this process, with an input timeline: what `mill --headless` does, with
// the scene open to inspection between steps.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "InputTimeline.h"
#include "TempFolder.h"
#include "TimelineGoalRunner.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

// The opening of map 0 as a new player plays it, in the tutorial's order: the start money collected, the
// log yard pad paid, the first logs picked up (the shop's pad shows then), and the shop pad paid; the worker
// ends on the shop pad with 20 coins and logs on his back. Later lines start from t = 10.
inline constexpr const char* kMapZeroOpening = R"({"t": 0.5, "walk_to": "start_money"}
{"t": 1, "wait_until": "count start_money <= 0", "timeout": 20}
{"t": 2, "walk_to": "pad_log_yard"}
{"t": 3, "wait_until": "bought pad_log_yard", "timeout": 30}
{"t": 3.3, "walk_to": "log_pile"}
{"t": 3.6, "wait_until": "shown pad_shop", "timeout": 30}
{"t": 4, "walk_to": "pad_shop"}
{"t": 5, "wait_until": "bought pad_shop", "timeout": 30}
)";

// The level-up that the opening's two purchases reach: the helper-speed card is picked (no helper works yet,
// so play is unchanged) once the cards have popped in, and the window closed once its close button has
// appeared.
inline constexpr const char* kMapZeroLevelUp =
    R"({"t": 5.5, "wait_until": "open level_up_window", "timeout": 10}
{"t": 6.5, "tap_button": "level_up_helper_speed"}
{"t": 7, "tap_button": "level_up_close"}
{"t": 7.5, "wait_until": "hidden level_up_window", "timeout": 5}
)";

// After the opening and its level-up: logs from the pile onto the shelf, then the worker at the till until
// the first sale's pay lies on its money pile.
inline constexpr const char* kMapZeroFirstSale = R"({"t": 10, "walk_to": "log_pile"}
{"t": 11, "wait_until": "count player >= 4", "timeout": 60}
{"t": 12, "walk_to": "shelf_logs"}
{"t": 13, "wait_until": "count player <= 0", "timeout": 20}
{"t": 14, "walk_to": "register_zone"}
{"t": 15, "wait_until": "count register_money >= 1", "timeout": 90}
)";

class Scenario {
  public:
    // Opens the stores in a fresh temporary folder (holding copies of the files of `savedData`, when given)
    // and loads `scene` of the shipped content.
    explicit Scenario(int scene = 1, const std::string& timeline = "",
                      const std::filesystem::path& savedData = {});
    ~Scenario();

    // The length of a frame, 1/60 s unless set; long plays step longer frames, as a slower phone does (the
    // physics keeps its own fixed step).
    void SetFrameTime(double seconds) { _frameTime = seconds; }
    double FrameTime() const { return _frameTime; }
    // Steps frames of the frame time until `seconds` of play have passed since the start. A goal of the
    // timeline that fails or runs out of time throws, with the timeline's message.
    void RunUntil(double seconds);
    // Runs `step` seconds of play at a time until `done` holds; false once `limit` seconds of play have
    // passed without it.
    bool StepUntil(const std::function<bool()>& done, double limit, double step = 1.0 / 60);
    // Steps frames until every line of the timeline has been applied and its goals met; throws when that
    // takes beyond `limit` seconds of play. Returns the time it took.
    double RunTimeline(double limit);
    double Now() const { return _elapsed; }
    // Every line applied and every goal met.
    bool Finished() const { return _timeline.Finished(); }
    eng::Engine& engine() { return *_engine; }
    eng::Scene& scene() { return *_engine->ActiveScene(); }
    eng::GameObject* Find(const std::string& id) { return scene().FindById(id); }
    const std::filesystem::path& DataDir() const { return _dir; }

  private:
    // Removed last, after the engine that writes into it.
    TempFolder _folder{"mill-scenario"};
    std::filesystem::path _dir;
    eng::Content _content;
    std::unique_ptr<eng::Engine> _engine;
    std::unique_ptr<eng::UiSystem> _ui;
    InputTimeline _timeline;
    std::unique_ptr<TimelineGoalRunner> _goals;
    double _elapsed = 0;
    double _frameTime = 1.0 / 60.0;
    void Fail() const;
};

// World canvases reach the screen through the map's camera, as they do in the window. False when the scene
// has no camera or no interface.
inline bool SeeThroughTheCamera(Scenario& s) {
    eng::Camera* camera = eng::Camera::Main(s.engine());
    eng::UiSystem* ui = eng::UiSystem::Of(&s.engine());
    if (!camera || !ui) return false;
    ui->SetCamera(
        [camera](eng::Vec3 w, eng::Vec3& screen) {
            screen = camera->WorldToScreenPoint(w);
            return true;
        },
        [camera] { return camera->transform().Rotation(); });
    return true;
}
