#pragma once
// Starts the scene's tutorial 0.1 s of real time after the scene's set-up, the rule for a start with no
// offline reward to pay. It stands in for the offline reward's own start of the tutorial (which also waits
// for its window to close) until that is part of the scene.
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class TutorialMain;

class TutorialStarter : public eng::Component, public IComponentInitializer {
  public:
    static constexpr float kStartDelay = 0.1f;

    TutorialMain* tutorial = nullptr;

    static void Describe(eng::TypeBuilder<TutorialStarter>& b) {
        b.Field("tutorial", &TutorialStarter::tutorial);
    }

    void Initialize() override;
};
