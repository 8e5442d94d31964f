#include "zones/BaseMoneyDrawZone.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundSystem.h"
#include "world/PointView.h"

BaseMoneyDrawZone::BaseMoneyDrawZone(const BaseMoneyDrawZone& o)
    : BaseView(o),
      ISoundPlayer(o),
      currentPrice(o.currentPrice),
      moneyPoint(o.moneyPoint),
      fx(o.fx),
      fxPoint(o.fxPoint),
      frame(o.frame),
      priceText(o.priceText),
      fill(o.fill),
      FillAmount(o.FillAmount) {}

void BaseMoneyDrawZone::Describe(eng::TypeBuilder<BaseMoneyDrawZone>& b) {
    b.Field("currentPrice", &BaseMoneyDrawZone::currentPrice)
        .Field("moneyPoint", &BaseMoneyDrawZone::moneyPoint)
        .Field("fx", &BaseMoneyDrawZone::fx)
        .Field("fxPoint", &BaseMoneyDrawZone::fxPoint)
        .Field("frame", &BaseMoneyDrawZone::frame)
        .Field("priceText", &BaseMoneyDrawZone::priceText)
        .Field("fill", &BaseMoneyDrawZone::fill);
}

void BaseMoneyDrawZone::Init() {
    ShowPrice();
    ShowFill(FillAmount);
    // A pad may be set up again (an area inside another area): it must not react twice to one step.
    OnEnter.Remove(this, &BaseMoneyDrawZone::ScaleOut);
    OnExit.Remove(this, &BaseMoneyDrawZone::ScaleIn);
    OnEnter.Add(this, &BaseMoneyDrawZone::ScaleOut);
    OnExit.Add(this, &BaseMoneyDrawZone::ScaleIn);
}

void BaseMoneyDrawZone::ScaleOut() {
    ScaleFrame(kFrameScale);
}

void BaseMoneyDrawZone::ScaleIn() {
    ScaleFrame(1);
}

void BaseMoneyDrawZone::ScaleFrame(float to) {
    _tween.Kill();
    if (!frame) return;
    _tween = eng::tween::Scale(*frame, to, kFrameTime).SetEase(eng::Ease::OutSine);
}

void BaseMoneyDrawZone::UpdatePrice(int count) {
    const bool wasDue = currentPrice > 0;
    currentPrice -= count;
    ShowPrice();
    PriceChanged();
    if (wasDue && currentPrice <= 0) Open();
}

void BaseMoneyDrawZone::Open() {
    if (fx) {
        // Off the pad first: the pad may hide right after, the burst must still be seen.
        fx->gameObject().SetParent(nullptr);
        if (fxPoint) fx->transform().SetPosition(fxPoint->transform().Position());
        fx->Play();
    }
    ShowPrice();
    ShowFill(0);
    OnTutorialClick.Raise(this);
    OnUpgrade.Raise();
    OnAddPoints.Raise(kPurchasePoints);
}

void BaseMoneyDrawZone::PlaySound(GameSoundType type) {
    if (_soundSystem) _soundSystem->PlaySound(type, &gameObject());
}

void BaseMoneyDrawZone::ShowPrice() {
    if (priceText) priceText->SetText(std::to_string(currentPrice));
}

void BaseMoneyDrawZone::ShowFill(float amount) {
    if (fill) fill->fillAmount = amount;
}

float BaseMoneyDrawZone::PaidShare(int price, int remaining) {
    if (price <= 0) return 0;
    return static_cast<float>(price - remaining) / static_cast<float>(price);
}

void BaseMoneyDrawZone::SetShown(eng::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
