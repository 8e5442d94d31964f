#pragma once
// The reward for the time away: shows the amount, pays it on claim, or twice the amount after a rewarded
// video. The video button is enabled only while the network is reachable and an ad is ready, checked every
// frame, so it can light up while the window is open.
#include <string>
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class Text;
}
class AdsManager;
class BaseButton;
class CurrencySystem;
class ProgressParticleController;

class OfflineRewardWindow : public BaseWindow, public ICurrencyComponent {
  public:
    eng::Text* rewardText = nullptr;
    BaseButton* claimButton = nullptr;
    BaseButton* freeButton = nullptr;
    ProgressParticleController* particles = nullptr;

    static constexpr float kOpenStagger = 0.23f;
    static constexpr float kCloseStagger = 0.1f;

    static void Describe(eng::TypeBuilder<OfflineRewardWindow>& b);

    void Init() override;
    // One boxed int: the amount to pay.
    void Open(const WindowArgs& list) override;
    void Close() override;
    void SetCurrencySystem(CurrencySystem* currencySystem) override;
    void Update(float dt) override;

    int Amount() const { return _amount; }
    // "250$" for 250; the video button's label "500 $" is TwiceText(250).
    static std::string AmountText(int amount) { return std::to_string(amount) + "$"; }
    static std::string TwiceText(int amount) { return std::to_string(2 * amount) + " $"; }

  private:
    void AddCurrency();
    void DoubleReward();
    void OnRewardShowed();
    bool VideoAvailable() const;

    AdsManager* _adsManager = nullptr;
    CurrencySystem* _currencySystem = nullptr;
    int _amount = 0;
    // A video was asked for and has not ended: when it ends without its reward, or is never shown, the
    // claim button comes back, so the window can always be left with the plain amount.
    bool _waitingForVideo = false;
    void VideoEnded();
    std::vector<eng::Connection> _videoEnd;
};
