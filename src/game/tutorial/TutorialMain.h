#pragma once
// The scripted guide of a map's first minutes. The step in progress belongs to the session (it survives
// scene reloads, see GameSession) and other parts read it there: containers highlight items arriving at the
// current step's stack.
#include "platform/core/Component.h"

class TutorialMain : public eng::Component {
  public:
    // The preference key of the step in progress.
    static constexpr const char* TutorialName = "TutorialID";
};
