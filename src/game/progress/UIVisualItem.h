#pragma once
// A flying interface icon lent out by the icon pool: it shows the look of one icon kind.
#include <functional>
#include <vector>

#include "common/BaseView.h"
#include "common/Enums.h"

class UIVisualConfig;
namespace eng {
class GameObject;
class RectTransform;
struct Vec2;
}  // namespace eng

class UIVisualItem : public BaseView {
  public:
    // Gathers every look under the icon, inactive ones included.
    void Init() override;
    // Shows the first look of `itemType` and records it as the look in use.
    void SetupItemView(UITargetType itemType);
    // Hides every look.
    void Reset() override;

    // Places the icon at the screen point (x, y, 0).
    void SetPosition(eng::Vec2 screenPosition);
    // Flies to where `target` is when the move starts, over 1 s, then runs `callback`.
    void Move(eng::GameObject* target, std::function<void()> callback);
    // Turns the icon about the screen's normal, in degrees.
    void SetRotation(float rotation);

    static constexpr float kMoveTime = 1.0f;

    // The look in use, or none.
    UIVisualConfig* ItemConfig() const { return _itemConfig; }
    // The kind of the look in use (none without one).
    UITargetType CurrentType() const;

  protected:
    std::vector<UIVisualConfig*> _viewConfigs;

  private:
    UIVisualConfig* _itemConfig = nullptr;
};
