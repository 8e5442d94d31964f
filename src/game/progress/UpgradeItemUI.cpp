/*
 * Runs one upgrade card. Init picks the record for the card's stat out of _upgradables and wires
 * the button to Buy, which raises the record through PlayUpgrade and then sends out the two
 * events. Buy leaves redrawing to its listeners, while VideoUpgrade raises no event and redraws
 * the card itself. Opening and closing share PopTo and its one tween handle, so a new pop replaces
 * the one in flight.
 */
#include "progress/UpgradeItemUI.h"

#include <memory>

#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseButton.h"

namespace {

// An unknown name, or an enum without a registered table, gives SpriteId::None instead of an
// error.
eng::SpriteId SpriteNamed(const std::string& name) {
    const eng::EnumInfo* sprites = eng::Enums::Get<eng::SpriteId>();
    int value = 0;
    return sprites && sprites->ValueOf(name, value) ? static_cast<eng::SpriteId>(value) : eng::SpriteId::None;
}

}  // namespace

// The colour lists are capped at two because Paint uses index 0 for back and index 1 for
// middleImage.
void UpgradeItemUI::Describe(eng::TypeBuilder<UpgradeItemUI>& b) {
    b.Field("_upgradeItem", &UpgradeItemUI::_upgradeItem)
        .Field("_buyButton", &UpgradeItemUI::_buyButton)
        .Field("_name", &UpgradeItemUI::_name)
        .Field("_levelText", &UpgradeItemUI::_levelText)
        .Field("itemImage", &UpgradeItemUI::itemImage)
        .Field("bonusImage", &UpgradeItemUI::bonusImage)
        .Field("visual", &UpgradeItemUI::visual)
        .Field("particle", &UpgradeItemUI::particle)
        .Field("_upgradables", &UpgradeItemUI::_upgradables)
        .Field("back", &UpgradeItemUI::back)
        .Field("middleImage", &UpgradeItemUI::middleImage)
        .Field("mainColors", &UpgradeItemUI::mainColors)
        .MaxItems(2)
        .Field("premiumColors", &UpgradeItemUI::premiumColors)
        .MaxItems(2);
}

// Only stores the parts. Init must follow, as it picks the record and connects the button.
void UpgradeItemUI::Configure(::UpgradeType type, BaseButton* button, eng::Text* name, eng::Text* level,
                              eng::GameObject* body, eng::Image* bonus, std::vector<Upgradable*> records) {
    bonusImage = bonus;
    _upgradeItem = type;
    _buyButton = button;
    _name = name;
    _levelText = level;
    visual = body;
    _upgradables = std::move(records);
}

void UpgradeItemUI::Init() {
    // The first record of the card's kind wins. Without one this stays null, which Redraw shows as
    // MAX with the button disabled, and both upgrade paths refuse.
    _needupgr = nullptr;
    for (Upgradable* record : _upgradables) {
        if (record && record->UpgradeType == _upgradeItem) {
            _needupgr = record;
            break;
        }
    }
    if (_buyButton) _buyButton->SetCallback([this] { Buy(); });
    if (itemImage && _needupgr) itemImage->sprite = SpriteNamed(_needupgr->sprite);
    BaseUIView::Init();
    // Even with no delay the body shrinks over kPopTime and is deactivated when that tween
    // completes, not on return from here.
    Close(0);
}

void UpgradeItemUI::Redraw() {
    const bool can = _needupgr && _needupgr->CanUpgrade();
    if (_buyButton) _buyButton->SetInteractable(can);
    // The label shows the level the purchase leads to: a stored Level of 0 reads Level 1. Since
    // can is false for a null record, the record is not read in that case.
    if (_levelText) _levelText->SetText(can ? "Level " + std::to_string(_needupgr->Level + 1) : "MAX");
    bool showBonus = false;
    switch (_upgradeItem) {
        // The production kinds leave the name label as it is, unlike the kinds below that set
        // their own.
        case ::UpgradeType::ProductionSpeed:
        case ::UpgradeType::ProductionCapacity:
            showBonus = true;
            break;
        case ::UpgradeType::PlayerCapacity:
        case ::UpgradeType::HelperCapacity:
            if (_name) _name->SetText("CAPACITY");
            break;
        case ::UpgradeType::PlayerSpeed:
        case ::UpgradeType::HelperSpeed:
            if (_name) _name->SetText("SPEED");
            break;
        case ::UpgradeType::Income:
            if (_name) _name->SetText("INCOME");
            showBonus = true;
            break;
        case ::UpgradeType::HelpersCount:
            if (_name) _name->SetText("EMPLOY");
            showBonus = true;
            break;
        default:
            break;
    }
    if (bonusImage) {
        bonusImage->gameObject().SetActive(showBonus);
        if (showBonus && _needupgr) bonusImage->sprite = SpriteNamed(_needupgr->bonusSprite);
    }
}

void UpgradeItemUI::Buy() {
    // Checked again at the click, because Iteractable can enable the button whatever the record
    // allows.
    if (!_needupgr || !_needupgr->CanUpgrade()) return;
    PlayUpgrade();
    // SuccessfulBuy goes out before OnClick, so listeners that redraw on a purchase come ahead of
    // those that react to the click.
    Raise(SuccessfulBuy);
    Raise(OnClick, this);
}

void UpgradeItemUI::VideoUpgrade() {
    if (!_needupgr || !_needupgr->CanUpgrade()) return;
    PlayUpgrade();
    Redraw();
}

// Uses the record unchecked: callers must first make sure that it exists and can be upgraded.
void UpgradeItemUI::PlayUpgrade() {
    _needupgr->Upgrade();
    if (particle) particle->Play();
}

void UpgradeItemUI::Iteractable(bool interactable) {
    if (_buyButton) _buyButton->SetInteractable(interactable);
}

// Accepts lists of any length: with one colour only back is painted, and with none both pictures
// keep their colours.
void UpgradeItemUI::Paint(const std::vector<eng::Color>& colors) {
    if (back && !colors.empty()) back->color = colors[0];
    if (middleImage && colors.size() > 1) middleImage->color = colors[1];
}

void UpgradeItemUI::PopTo(float scale, float delay, eng::Ease ease, eng::TweenCallback done) {
    _pop.Kill();
    // Without a body there is nothing to scale, so the callback runs at once and the delay is
    // ignored. CloseComplete depends on this to deactivate such a card.
    if (!visual) {
        if (done) done();
        return;
    }
    // Interface time: the cards move at their pace however the game's time runs.
    _pop = eng::tween::Scale(*visual, scale, kPopTime)
               .SetEase(ease)
               .SetDelay(delay)
               .SetUpdate(true)
               .OnComplete(std::move(done));
}

void UpgradeItemUI::Open(float delay) {
    gameObject().SetActive(true);
    if (visual) {
        visual->SetActive(true);
        // Sets the starting scale outright, so an opening does not depend on where an interrupted
        // pop left the body.
        visual->transform().SetLocalScale(eng::Vec3::One() * kPopStartScale);
    }
    PopTo(1.0f, delay, eng::Ease::OutBack, nullptr);
    // Undoes the premium colours that an earlier ChangeView may have left.
    Paint(mainColors);
}

void UpgradeItemUI::Close(float delay) {
    PopTo(0.0f, delay, eng::Ease::InBack, [this] {
        if (visual) visual->SetActive(false);
    });
}

void UpgradeItemUI::CloseComplete(float delay, eng::TweenCallback callback) {
    _afterClose = std::move(callback);
    PopTo(0.0f, delay, eng::Ease::InBack, [this] {
        gameObject().SetActive(false);
        // Moved to a local before the call, so a callback that starts CloseComplete again can
        // store its own in _afterClose without replacing the one now running.
        eng::TweenCallback done = std::move(_afterClose);
        if (done) done();
    });
}

void UpgradeItemUI::ChangeView(bool /*defaultValue*/) {
    Paint(premiumColors);
}
