#pragma once
// A panel with one button that closes it and runs the action it was given, once.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ClaimPanel : public BaseWindow {
  public:
    eng::Text* _rewardText = nullptr;
    eng::Text* _descriptionText = nullptr;
    eng::Image* _rewardImage = nullptr;
    eng::Vec3 point;

    static void Describe(eng::TypeBuilder<ClaimPanel>& b);

    void Init() override;
    void SetCallback(std::function<void()> action) { _callback = std::move(action); }
    void Show() { Open({}); }

  private:
    BaseButton* button = nullptr;
    std::function<void()> _callback;
};
