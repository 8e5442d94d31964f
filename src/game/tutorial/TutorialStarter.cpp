/*
 * Schedules the tutorial's start as a delayed call linked to this object; with no tutorial
 * assigned, nothing is scheduled.
 */
#include "tutorial/TutorialStarter.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "tutorial/TutorialMain.h"

void TutorialStarter::Initialize() {
    if (!tutorial) return;
    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), kStartDelay, [this] { tutorial->StartTutorial(); }, true)
        .SetLink(gameObject());
}
