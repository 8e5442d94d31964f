#pragma once
// The floating "$n" over the worker while he collects a money pile: it pops up, rises with a spring, keeps
// facing the camera and hides a while after the last coin.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace eng {
class Camera;
class Text;
}  // namespace eng

class MoneyPickShow : public eng::Component {
  public:
    eng::Text* text = nullptr;
    // The camera it faces; the main camera when not set.
    eng::GameObject* t = nullptr;

    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kRiseTime = 1.0f;
    static constexpr float kRiseHeight = 2.55f;
    static constexpr float kHideAfter = 1.5f;

    MoneyPickShow() = default;

    static void Describe(eng::TypeBuilder<MoneyPickShow>& b);

    void Awake() override;
    void LateUpdate(float dt) override;

    void ShowText();
    void ShowCount(int count);
    void DeactivateInSec();

    std::string Label() const;

  private:
    void Prepare();
    void Hide();
    void SetLabel(std::string s);

    eng::Vec2 _startPos;
    bool _prepared = false;
    eng::Tween tw;
    eng::Tween _rise;
};
