#pragma once
// One upgrade card: the stat it raises, its picture, name and next level, and a button that raises the stat
// one level for free. Cards pop in and out by scaling their body, and take the premium colours once the
// free pick is used and the rest are offered for a video.
#include <functional>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/BaseUIView.h"

namespace eng {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace eng
class BaseButton;
class Upgradable;

class UpgradeItemUI : public BaseUIView, public eng::EventOwner<UpgradeItemUI> {
  public:
    static constexpr float kPopTime = 0.3f;
    static constexpr float kPopStartScale = 0.3f;

    eng::Event<UpgradeItemUI> SuccessfulBuy;
    eng::Event<UpgradeItemUI, UpgradeItemUI*> OnClick;

    static void Describe(eng::TypeBuilder<UpgradeItemUI>& b);

    // Finds its record, wires its button and picture, and hides itself.
    void Init() override;
    // The button, the "Level N" or "MAX" label, the name and the bonus picture from the record.
    void Redraw();
    void Iteractable(bool interactable);
    void Open(float delay);
    void Close(float delay);
    // Pops out, then deactivates the whole card and runs `callback`.
    void CloseComplete(float delay, eng::TweenCallback callback);
    void ChangeView(bool defaultValue);
    // The free upgrade of the video offer: no events.
    void VideoUpgrade();

    ::UpgradeType UpgradeItem() const { return _upgradeItem; }
    Upgradable* Record() const { return _needupgr; }
    BaseButton* BuyButton() const { return _buyButton; }
    eng::GameObject* Visual() const { return visual; }
    const eng::Text* LevelText() const { return _levelText; }
    const eng::Text* NameText() const { return _name; }
    const eng::Image* BonusImage() const { return bonusImage; }

    // Set-up of a card built in code (tests).
    void Configure(::UpgradeType type, BaseButton* button, eng::Text* name, eng::Text* level,
                   eng::GameObject* body, eng::Image* bonus, std::vector<Upgradable*> records);

  private:
    void Buy();
    void PlayUpgrade();
    void Paint(const std::vector<eng::Color>& colors);
    void PopTo(float scale, float delay, eng::Ease ease, eng::TweenCallback done);

    ::UpgradeType _upgradeItem = ::UpgradeType::PlayerCapacity;
    BaseButton* _buyButton = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _levelText = nullptr;
    eng::Image* itemImage = nullptr;
    eng::Image* bonusImage = nullptr;
    eng::GameObject* visual = nullptr;
    eng::ParticleSystem* particle = nullptr;
    std::vector<Upgradable*> _upgradables;
    Upgradable* _needupgr = nullptr;
    eng::Image* back = nullptr;
    eng::Image* middleImage = nullptr;
    std::vector<eng::Color> mainColors;
    std::vector<eng::Color> premiumColors;
    eng::Tween _pop;
    // What CloseComplete runs once the card is shut, kept here so the pop's own callback stays small.
    eng::TweenCallback _afterClose;
};
