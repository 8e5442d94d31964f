#pragma once
// One step of the tutorial as the designer writes it.
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/DrawList.h"
#include "tutorial/CustomEvent.h"

struct TutorialConfig {
    // The prompt; an empty one hides the panel for the step (the arrow may still show).
    std::string text;
    // The step's name in analytics.
    std::string tutorialText;
    // The picture beside the prompt; None hides it.
    eng::SpriteId sprite = eng::SpriteId::None;
    // The step waits for an item to land on its target's production stack before it shows.
    bool manualStart = false;
    // The camera flies to the arrow when the step starts.
    bool cameraMove = false;
    // The arrow over the target and the pointer at the worker show for this step.
    bool needArrow = true;
    CustomEvent customEvent;

    static void Describe(eng::TypeBuilder<TutorialConfig>& b) {
        b.Field("text", &TutorialConfig::text)
            .Field("tutorialText", &TutorialConfig::tutorialText)
            .Field("sprite", &TutorialConfig::sprite)
            .Field("manualStart", &TutorialConfig::manualStart)
            .Field("cameraMove", &TutorialConfig::cameraMove)
            .Field("needArrow", &TutorialConfig::needArrow)
            .Field("customEvent", &TutorialConfig::customEvent);
    }
};
