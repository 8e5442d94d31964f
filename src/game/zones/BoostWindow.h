#pragma once
// The offer of one boost kind: its picture and text, a video button that grants the boost after a rewarded
// video, and a cancel button that appears after three seconds and dismisses it.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/DrawList.h"
#include "ui/BaseWindow.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class AdsManager;
class BaseButton;
class Boost;

struct BoostWindowConfig {
    eng::SpriteId Sprite = eng::SpriteId::None;
    ::BoostType BoostType = ::BoostType::SpeedUp;

    static void Describe(eng::TypeBuilder<BoostWindowConfig>& b) {
        b.Field("Sprite", &BoostWindowConfig::Sprite).Field("BoostType", &BoostWindowConfig::BoostType);
    }
};

class BoostWindow : public BaseWindow, public IScreenSpaceClaimer {
  public:
    eng::Image* boostImage = nullptr;
    eng::Text* descriptionText = nullptr;
    eng::Text* headerText = nullptr;
    BaseButton* videoButton = nullptr;
    BaseButton* cancelButton = nullptr;
    // Hidden for the money boost.
    eng::GameObject* timer = nullptr;
    std::vector<BoostWindowConfig> vBoostWindowConfigs;
    ::BoostType boostType = ::BoostType::SpeedUp;

    // Real seconds before the cancel button grows in, and its growth.
    static constexpr float kCancelDelay = 3.0f;
    static constexpr float kCancelGrow = 0.3f;

    static void Describe(eng::TypeBuilder<BoostWindow>& b);

    void Init() override;
    // One boxed Boost*: the boost offered.
    void Open(const WindowArgs& list) override;
    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override { _screenSpace = screenSpace; }

    Boost* Offered() const { return _boost; }
    static const char* Placement(::BoostType type);

  private:
    void ShowAds();
    void OnAdsShowed();
    void OnCanceled();

    Boost* _boost = nullptr;
    AdsManager* _adsManager = nullptr;
    ScreenSpace* _screenSpace = nullptr;
    eng::Tween _cancelIn;
};
