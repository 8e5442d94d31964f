#pragma once
// A level button: by its kind it restarts the level, reloads the scene, or does nothing.
#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Button;
}

class CustomButton : public eng::Component {
  public:
    eng::Button* _button = nullptr;
    TypeOfButton _type = TypeOfButton::Restart;

    static void Describe(eng::TypeBuilder<CustomButton>& b);
    CustomButton() = default;

    void Start() override;
    // What a click does.
    void Act();

  private:
    void ReloadActiveScene();
    eng::Connection _clicked;
};
