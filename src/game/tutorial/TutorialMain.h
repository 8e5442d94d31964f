#pragma once
// The scripted guide of a map's first minutes. The designer lists the steps and marks one target per step in
// the scene (ids 0, 1, 2, ... like the steps); for the current step the panel shows its prompt, the arrow
// stands over its target, the pointer at the worker turns toward the arrow, and the camera may fly there for
// a moment. When the target reports its action the tutorial moves on. The step reached is kept in the
// preferences, so the tutorial resumes where it stopped and, once finished, never shows again.
//
// The step in progress belongs to the session (it survives scene reloads, see GameSession) and other parts
// read it there: containers highlight items arriving at the current step's stack, and pads shown at their
// step stay hidden on the first map until it comes.
#include <string>
#include <vector>

#include "common/ITutorialDriver.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "tutorial/TutorialConfig.h"

class ArrowRotater;
class CameraController;
class TutorialArrow;
class TutorialTarget;

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

class TutorialMain : public eng::Component, public ITutorialDriver {
  public:
    // The preference key of the step in progress (the step count once finished).
    static constexpr const char* TutorialName = "TutorialID";
    // Reported instead of the last step's own name.
    static constexpr const char* FinishedName = "tutorial_finished";
    // The camera's fly-over to the arrow: it leaves after kCameraDelay and is back kCameraReturn after the
    // step starts.
    static constexpr float kCameraDelay = 0.5f;
    static constexpr float kCameraReturn = 2;

    // Where the targets lie (inactive ones included).
    eng::GameObject* root = nullptr;
    // The prompt panel, its label and its picture.
    eng::GameObject* tutorialObject = nullptr;
    eng::Text* tutorialText = nullptr;
    eng::Image* spriteImage = nullptr;
    TutorialArrow* arrow = nullptr;
    CameraController* cameraController = nullptr;
    ArrowRotater* arrowRotater = nullptr;
    std::vector<TutorialConfig> configs;
    // A spawn position and the two places a step's custom event moves it to.
    eng::GameObject* spawnPoint = nullptr;
    eng::GameObject* newSpawnPoint = nullptr;
    eng::GameObject* lastSpawnPoint = nullptr;

    static void Describe(eng::TypeBuilder<TutorialMain>& b);

    // Before the scene's pads are set up: the session's step is the one kept in the preferences. A save
    // from before the tutorial existed (the map's start money laid out, no step kept) has played past
    // everything the tutorial teaches: it counts as finished, and that is kept.
    void ResumeStep() override;
    // Started by the offline reward once its window has closed, or at once when there is nothing to pay.
    void StartTutorial() override;
    bool Started() const { return _started; }

    int StepCount() const { return static_cast<int>(configs.size()); }
    // The step in progress (the session's).
    int Step() const;
    bool Finished() const;
    // Whether the current step waits for its target's first arrival (panel, arrow and pointer hidden).
    bool WaitingForManualStart() const { return _waiting; }
    const std::vector<TutorialTarget*>& Targets() const { return _targets; }

  private:
    // The step the preferences keep (the first for a value below it).
    int KeptStep() const;
    void RunNextStep(int i);
    void ShowStep(int i);
    void NextStep(TutorialTarget* target, int i);
    void ManualStart(TutorialTarget* target, int i);
    // Reports the step the preferences held when the tutorial moves to another one, and stores the new one.
    void RecordStep(int i);
    void ShowPanel(bool shown);
    void ShowArrow(bool shown);
    // Sizes the panel to its prompt and makes room for the picture.
    void FitPanel(bool withPicture);
    void RememberLayout();
    TutorialTarget* TargetOf(int step) const;

    std::vector<TutorialTarget*> _targets;
    std::vector<eng::Connection> _actions, _manualStarts;
    bool _waiting = false;
    bool _started = false;

    // The layout as designed: the panel's widest size, the label's insets, the picture's room.
    eng::RectTransform* _panelRect = nullptr;
    eng::RectTransform* _labelRect = nullptr;
    bool _layoutKnown = false;
    eng::Vec2 _panelSize, _labelInset, _labelOffset;
    float _pictureRoom = 0;
};
