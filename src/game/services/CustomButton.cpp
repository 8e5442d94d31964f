/*
 * Binds a UI button to one of the level actions. Start finds the button and subscribes Act to its
 * click; Act picks the action by _type and passes it to the scene's ILevelFlow, with a plain scene
 * reload as the fallback for the restart and fail kinds.
 */
#include "services/CustomButton.h"

#include <vector>

#include "common/GameSession.h"
#include "common/ILevelFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "services/EventsAnalytics.h"

void CustomButton::Start() {
    // A button assigned in the scene content wins over the one on the same object. With neither,
    // no click is connected.
    if (!_button) _button = gameObject().GetComponent<eng::Button>();
    if (_button) _clicked = _button->onClick.Add(this, &CustomButton::Act);
}

void CustomButton::Act() {
    // The scene's level flow. A scene without one still restarts and reloads: both come down to loading
    // the active scene again (a restart reports its game event first).
    auto flows = scene() ? scene()->FindAll<ILevelFlow>() : std::vector<ILevelFlow*>{};
    // If the scene holds several flows, the first one found is used.
    ILevelFlow* flow = flows.empty() ? nullptr : flows.front();
    switch (_type) {
        case TypeOfButton::Restart:
            if (flow) {
                flow->RestartLevel();
            } else {
                EventsAnalytics::GameEvent(TypeOfEvent::Restart,
                                           std::to_string(GameSession::Of(*this).passedLevel));
                ReloadActiveScene();
            }
            break;
        case TypeOfButton::Fail:
            if (flow)
                flow->Reload();
            else
                ReloadActiveScene();
            break;
        case TypeOfButton::Next:
            // Winning has no fallback: without a flow the click does nothing.
            if (flow) flow->Win();
            break;
        case TypeOfButton::Start:
            break;
    }
}

void CustomButton::ReloadActiveScene() {
    if (eng::Scene* s = scene()) RunningEngine().LoadScene(s->BuildIndex());
}

void CustomButton::Describe(eng::TypeBuilder<CustomButton>& b) {
    b.Field("_button", &CustomButton::_button).Field("_type", &CustomButton::_type);
}
