#pragma once
// The scripted guide of a map's first minutes. The step in progress belongs to the session (it survives
// scene reloads, see GameSession) and other parts read it there: containers highlight items arriving at the
// current step's stack.
#include "common/ITutorialDriver.h"
#include "platform/core/Component.h"

class TutorialMain : public eng::Component, public ITutorialDriver {
  public:
    // The preference key of the step in progress.
    static constexpr const char* TutorialName = "TutorialID";

    // Started by the offline reward once its window has closed, or at once when there is nothing to pay.
    void StartTutorial() override { _started = true; }
    bool Started() const { return _started; }

  private:
    bool _started = false;
};
