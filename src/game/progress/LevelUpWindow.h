#pragma once
// The level-up window: the new level and a row of upgrade cards, one free pick, then every other card for
// a rewarded video ("Take all for Free"). The worker waits while it is open; its closing hands the level bar
// back to the level controller, which resumes play.
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class AdsManager;
class BaseButton;
class LevelProgressBar;
class SoundSystem;
class UpgradeItemUI;

class LevelUpWindow : public BaseWindow, public ISoundPlayer, public IScreenSpaceClaimer {
  public:
    eng::Text* levelText = nullptr;
    eng::Text* nameText = nullptr;
    BaseButton* videoButton = nullptr;
    eng::Image* back = nullptr;
    eng::GameObject* star = nullptr;
    eng::GameObject* middle = nullptr;
    eng::GameObject* plus = nullptr;

    static constexpr float kBackAlpha = 0.65f;
    static constexpr float kCardStagger = 0.1f;
    static constexpr float kCloseStagger = 0.06f;
    // The take-all sequence, in game seconds.
    static constexpr float kBeforeTakeAll = 0.5f;
    static constexpr float kBetweenCards = 0.2f;
    static constexpr float kAfterTakeAll = 0.5f;
    // The sibling place the plus sign returns to when the window closes.
    static constexpr int kPlusHome = 4;

    static void Describe(eng::TypeBuilder<LevelUpWindow>& b);

    void Init() override;
    // One boxed int: the new level.
    void Open(const WindowArgs& list) override;
    void Close() override;
    void InitSound(SoundSystem* soundSystem) override;
    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override;

    int Level() const { return _level; }
    const std::vector<UpgradeItemUI*>& Cards() const { return _upgradeItems; }
    UpgradeItemUI* LastPicked() const { return _lastUpgradeItem; }
    bool TakingAll() const { return _takingAll; }

  private:
    void Redraw();
    void OnClickButton(UpgradeItemUI* card);
    void ShowAds();
    void OnShowedAds();
    eng::Routine UpgradeRoutine();
    void OnWindowClosed(BaseWindow* window);
    bool VideoAvailable() const;

    std::vector<UpgradeItemUI*> _upgradeItems;
    UpgradeItemUI* _lastUpgradeItem = nullptr;
    int _level = 0;
    AdsManager* _adsManager = nullptr;
    SoundSystem* _soundSystem = nullptr;
    LevelProgressBar* _progressBarView = nullptr;
    bool _isclosed = true;
    bool _takingAll = false;
    std::vector<eng::Connection> _cardHooks;
    eng::Connection _closed;
};
