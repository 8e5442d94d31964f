#include "services/CustomButton.h"

#include <vector>

#include "bootstrap/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

void CustomButton::Start() {
    if (!_button) _button = gameObject().GetComponent<eng::Button>();
    if (_button) _button->onClick.Add(this, &CustomButton::Act);
}

void CustomButton::Act() {
    // The scene's level flow; its operations touch only the engine and the stores, so a stand-in does the
    // same where a scene has none.
    LevelManager standIn;
    auto managers = scene() ? scene()->FindAll<LevelManager>() : std::vector<LevelManager*>{};
    LevelManager& flow = managers.empty() ? standIn : *managers.front();
    switch (_type) {
        case TypeOfButton::Restart:
            flow.RestartLevel();
            break;
        case TypeOfButton::Fail:
            flow.Reload();
            break;
        case TypeOfButton::Next:
            flow.Win();
            break;
        case TypeOfButton::Start:
            break;
    }
}

void CustomButton::Describe(eng::TypeBuilder<CustomButton>& b) {
    b.Field("_button", &CustomButton::_button).Field("_type", &CustomButton::_type);
}
