/*
 * Holds one unpaid amount per opening and pays it either plain or doubled. Open stores it, and
 * both routes end in AddCurrency, which pays, zeroes _amount and closes. On the video route the
 * reward callback and the ad's end events are handled separately, and a zero _amount tells the
 * late ones that the payment is done. SetCurrencySystem has to be called before a claim, because
 * that system receives the money.
 */
#include "progress/OfflineRewardWindow.h"

#include <memory>

#include "common/Enums.h"
#include "economy/CurrencySystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Ads.h"
#include "platform/services/Network.h"
#include "platform/ui/Text.h"
#include "progress/ProgressParticleController.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/BaseUIAnimation.h"

void OfflineRewardWindow::Describe(eng::TypeBuilder<OfflineRewardWindow>& b) {
    b.Inherit<BaseWindow>()
        .Field("rewardText", &OfflineRewardWindow::rewardText)
        .Field("claimButton", &OfflineRewardWindow::claimButton)
        .Field("freeButton", &OfflineRewardWindow::freeButton)
        .Field("particles", &OfflineRewardWindow::particles);
}

void OfflineRewardWindow::Init() {
    BaseWindow::Init();
    if (particles) particles->Init();
    _adsManager = AdsManager::Instance(RunningEngine());
    if (claimButton) {
        claimButton->SetCallback([this] { AddCurrency(); });
        // Drawn last, on top of its siblings.
        if (eng::GameObject* parent = claimButton->gameObject().Parent())
            claimButton->gameObject().SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    }
    if (freeButton) freeButton->SetCallback([this] { DoubleReward(); });
}

void OfflineRewardWindow::SetCurrencySystem(CurrencySystem* currencySystem) {
    _currencySystem = currencySystem;
}

bool OfflineRewardWindow::VideoAvailable() const {
    if (!eng::Network::Of(RunningEngine()).IsReachable()) return false;
    // The manager may have been missing when Init cached it, so a null pointer is looked up again
    // here.
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    return ads && ads->IsRewardReady();
}

void OfflineRewardWindow::Open(const WindowArgs& list) {
    // The opening is done here in full instead of through BaseWindow::Open, so state, activation
    // and animations must all be handled in this method.
    SetState(WindowState::Opened);
    gameObject().SetActive(true);
    // Reset first, so arguments without an int open the window at 0 and not at the previous
    // amount.
    _amount = 0;
    if (!list.empty())
        if (const int* amount = std::any_cast<int>(&list.front())) _amount = *amount;
    // An end event left from a video of an earlier opening then finds nothing to do.
    _waitingForVideo = false;
    if (rewardText) rewardText->SetText(AmountText(_amount));
    if (claimButton) claimButton->SetInteractable(true);
    if (freeButton) {
        freeButton->SetInteractable(VideoAvailable());
        freeButton->SetText(TwiceText(_amount));
    }
    for (std::size_t i = 0; i < _windowAnimations.size(); ++i) {
        BaseUIAnimation* animation = _windowAnimations[i];
        // The animations start one after another: three of them wait 0, 0.23 and 0.46 seconds.
        animation->SetDelay(kOpenStagger * static_cast<float>(i));
        animation->PlayOpenAnimation(WindowRect(), nullptr);
    }
}

void OfflineRewardWindow::Update(float /*dt*/) {
    // The amount is 0 after a payment, which keeps this from lighting the button again once
    // AddCurrency has disabled it.
    if (!IsOpened() || !freeButton || _amount <= 0) return;
    freeButton->SetInteractable(VideoAvailable());
}

void OfflineRewardWindow::AddCurrency() {
    if (claimButton) claimButton->SetInteractable(false);
    if (freeButton) freeButton->SetInteractable(false);
    // Dropped before paying, so the hiding of a video that has already given its reward does not
    // bring the claim button back.
    _waitingForVideo = false;
    _videoEnd.clear();
    if (_amount > 0 && _currencySystem) _currencySystem->AddCurrency(CurrencyType::Soft, _amount);
    // From here on a late reward callback stops at its own amount check, so the same opening is
    // not paid twice.
    _amount = 0;
    if (particles) particles->Play();
    Close();
}

void OfflineRewardWindow::DoubleReward() {
    if (claimButton) claimButton->SetInteractable(false);
    if (freeButton) freeButton->SetInteractable(false);
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    _waitingForVideo = true;
    eng::AdNetwork& network = eng::AdNetwork::Of(RunningEngine());
    _videoEnd.clear();
    // Both end events are connected before the ad is requested, so an end reported during the
    // request is not missed.
    _videoEnd.push_back(network.onRewardedAdHidden.Add([this](const std::string&) { VideoEnded(); }));
    _videoEnd.push_back(
        network.onRewardedAdDisplayFailed.Add([this](const std::string&, int) { VideoEnded(); }));
    // Read before the show request, so it tells whether an ad was ready at the moment of asking.
    const bool ready = ads && ads->IsRewardReady();
    if (ads) {
        std::weak_ptr<const void> alive = gameObject().LifeToken();
        ads->ShowRewardAd(AdsManager::kOfflineDoubleReward, [this, alive] {
            if (!alive.expired()) OnRewardShowed();
        });
    }
    // Nothing was shown: nothing will end either.
    if (!ready) VideoEnded();
}

void OfflineRewardWindow::VideoEnded() {
    // A hidden video and a failed display both arrive here; the flag lets only the first count.
    // The claim button returns only while the window is open with an unpaid amount.
    _videoEnd.clear();
    if (!_waitingForVideo) return;
    _waitingForVideo = false;
    if (IsOpened() && _amount > 0 && claimButton) claimButton->SetInteractable(true);
}

void OfflineRewardWindow::OnRewardShowed() {
    // Paid already, or the reward of an earlier opening.
    if (!IsOpened() || _amount <= 0) return;
    // Doubling the stored amount lets the ordinary claim path do the payment: 250 becomes 500 and
    // is paid in one go.
    _amount *= 2;
    AddCurrency();
}

void OfflineRewardWindow::Close() {
    const std::size_t n = _windowAnimations.size();
    // The last animation waits one extra step: three get 0, 0.1 and 0.3 seconds. The delays are
    // set before the base class starts closing.
    for (std::size_t i = 0; i < n; ++i)
        _windowAnimations[i]->SetDelay(kCloseStagger * static_cast<float>(i + 1 == n ? n : i));
    BaseWindow::Close();
}
