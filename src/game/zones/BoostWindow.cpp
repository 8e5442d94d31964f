/*
 * Presents one boost and reports the player's answer back to it. Open takes the boost from the
 * window arguments and prepares the buttons; after that either a rewarded video leads to Pick or
 * the cancel button leads to Cancel. _boost is the sign that the offer is still unanswered: both
 * answers clear it before closing, and the reward does nothing without it.
 */
#include "zones/BoostWindow.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Network.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/ScreenSpace.h"
#include "zones/Boost.h"
#include "zones/BoostTimer.h"

void BoostWindow::Describe(eng::TypeBuilder<BoostWindow>& b) {
    b.Inherit<BaseWindow>()
        .Field("boostImage", &BoostWindow::boostImage)
        .Field("descriptionText", &BoostWindow::descriptionText)
        .Field("headerText", &BoostWindow::headerText)
        .Field("videoButton", &BoostWindow::videoButton)
        .Field("cancelButton", &BoostWindow::cancelButton)
        .Field("timer", &BoostWindow::timer)
        .Field("vBoostWindowConfigs", &BoostWindow::vBoostWindowConfigs)
        .Field("boostType", &BoostWindow::boostType);
}

const char* BoostWindow::Placement(::BoostType type) {
    return type == ::BoostType::Money ? AdsManager::kFreeMoney : AdsManager::kSpeedUp;
}

void BoostWindow::Init() {
    for (const BoostWindowConfig& config : vBoostWindowConfigs) {
        // The first config of this window's kind wins; with no match the image keeps the sprite it
        // already has.
        if (config.BoostType != boostType) continue;
        if (boostImage) boostImage->sprite = config.Sprite;
        break;
    }
    _adsManager = AdsManager::Instance(RunningEngine());
    if (videoButton) videoButton->SetCallback([this] { ShowAds(); });
    if (cancelButton) cancelButton->SetCallback([this] { OnCanceled(); });
    BaseWindow::Init();
}

void BoostWindow::Open(const WindowArgs& list) {
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    // Decided once per opening: a video that becomes ready while the window is up does not enable
    // the button.
    if (videoButton)
        videoButton->SetInteractable(eng::Network::Of(RunningEngine()).IsReachable() && ads &&
                                     ads->IsRewardReady());
    BaseWindow::Open(list);
    _boost = nullptr;
    if (!list.empty())
        if (Boost* const* boost = std::any_cast<Boost*>(&list.front())) _boost = *boost;
    if (!_boost) return;
    // Only the money boost rewrites the texts and hides the timer; a speed boost shows them as
    // they were laid out.
    if (_boost->BoostType == ::BoostType::Money) {
        if (timer) timer->SetActive(false);
        if (headerText) headerText->SetText("FREE MONEY!!");
        if (descriptionText) descriptionText->SetText(std::to_string(_boost->BoostMoney));
    }
    if (cancelButton) {
        eng::GameObject& cancel = cancelButton->gameObject();
        // Stops a growth left from an earlier opening, which would otherwise work against the
        // reset to zero scale.
        _cancelIn.Kill();
        cancel.transform().SetLocalScale(eng::Vec3::Zero());
        // Real time: the offer holds the game's attention, not its clock.
        _cancelIn = eng::tween::Scale(cancel, 1.0f, kCancelGrow).SetDelay(kCancelDelay).SetUpdate(true);
    }
}

void BoostWindow::ShowAds() {
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    if (!ads || !_boost) return;
    // The video may finish after this window is destroyed. The callback therefore checks the life
    // token before it touches the captured this.
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    ads->ShowRewardAd(Placement(boostType), [this, alive] {
        if (!alive.expired()) OnAdsShowed();
    });
}

void BoostWindow::OnAdsShowed() {
    // A late reward of an offer already closed grants nothing.
    if (!_boost || !IsOpened()) return;
    Boost* boost = _boost;
    // Cleared before the boost is picked, so a second reward callback finds no offer and cannot
    // grant it twice. The local copy serves the remaining steps.
    _boost = nullptr;
    boost->Pick();
    if (boost->BoostType == ::BoostType::SpeedUp) {
        // Opened after Pick, which has already started the countdown, so the timer reads the
        // running seconds left and not the full BoostTime.
        if (_screenSpace) _screenSpace->OpenTimer<BoostTimer>(boost);
    }
    Close();
}

void BoostWindow::OnCanceled() {
    // Cancel raises OnBoostCanceled, on which the boost hides its pad.
    if (_boost) _boost->Cancel();
    _boost = nullptr;
    Close();
}
