/*
 * Runs the level-up reward from the opening animations to the base window's close. Init gathers
 * the cards and hooks their events, and Open shows the level and pops the cards in. A click moves
 * the picked card out of _upgradeItems into _lastUpgradeItem, which leaves in the list the cards
 * that the rewarded video upgrades. The reward starts UpgradeRoutine, which ends in Close, and
 * Close puts the picked card back. _isclosed and _takingAll stop late or repeated calls from
 * acting twice.
 */
#include "progress/LevelUpWindow.h"

#include <memory>

#include "common/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Network.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/SoundSystem.h"
#include "progress/LevelProgressBar.h"
#include "progress/ProgressWindow.h"
#include "progress/UpgradeItemUI.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/BaseUIAnimation.h"
#include "ui/ScreenSpace.h"

namespace {

constexpr eng::Vec2 kStarStart = {-487, 0};
constexpr float kStarEndX = 320;
constexpr float kStarDelay = 0.2f;
constexpr float kStarTime = 1.0f;
constexpr float kBackFadeIn = 0.33f;
constexpr float kBackFadeOut = 0.12f;
constexpr float kTakeAllButtonDelay = 2.0f;
constexpr float kLastCloseDelay = 0.3f;

// Fades from the current alpha, so a fade cut short by the opposite one goes on without a jump.
// Setting the image's object as target is what lets the Kill of the next call find this tween.
void FadeBack(eng::Image* image, float to, float duration) {
    if (!image) return;
    eng::tween::Kill(image->gameObject());
    eng::tween::Value(eng::TweenEngine::Of(*image), image->color.a, to, duration,
                      [image](float a) { image->color.a = a; })
        .SetUpdate(true)
        .SetTarget(&image->gameObject());
}

}  // namespace

void LevelUpWindow::Describe(eng::TypeBuilder<LevelUpWindow>& b) {
    b.Inherit<BaseWindow>()
        .Field("levelText", &LevelUpWindow::levelText)
        .Field("nameText", &LevelUpWindow::nameText)
        .Field("videoButton", &LevelUpWindow::videoButton)
        .Field("back", &LevelUpWindow::back)
        .Field("star", &LevelUpWindow::star)
        .Field("middle", &LevelUpWindow::middle)
        .Field("plus", &LevelUpWindow::plus);
}

void LevelUpWindow::Init() {
    BaseWindow::Init();
    // Emptied first, like the hooks below, so that a repeated Init does not list a card twice.
    _upgradeItems.clear();
    gameObject().GetComponentsInChildren(_upgradeItems, true);
    _cardHooks.clear();
    for (UpgradeItemUI* card : _upgradeItems) {
        card->Init();
        // A buy on one card redraws the whole row, not just the card that was bought.
        _cardHooks.push_back(card->SuccessfulBuy.Add([this] { Redraw(); }));
        _cardHooks.push_back(card->OnClick.Add(this, &LevelUpWindow::OnClickButton));
    }
    if (videoButton) videoButton->SetCallback([this] { ShowAds(); });
    _adsManager = AdsManager::Instance(RunningEngine());
    _closed = Closed.Add(this, &LevelUpWindow::OnWindowClosed);
}

void LevelUpWindow::InitSound(SoundSystem* soundSystem) {
    _soundSystem = soundSystem;
}

// Looks up the level bar that OnWindowClosed will notify. Without a screen space or a progress
// window the pointer stays null and that notice is skipped.
void LevelUpWindow::ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) {
    ProgressWindow* window = screenSpace ? screenSpace->GetWindow<ProgressWindow>() : nullptr;
    _progressBarView = window ? window->GetProgressBar<LevelProgressBar>() : nullptr;
}

// Needs both a network and a loaded ad. Open asks once and sets the video button by the answer.
// The manager is looked up again if Init found none.
bool LevelUpWindow::VideoAvailable() const {
    if (!eng::Network::Of(RunningEngine()).IsReachable()) return false;
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    return ads && ads->IsRewardReady();
}

void LevelUpWindow::Redraw() {
    for (UpgradeItemUI* card : _upgradeItems) card->Redraw();
}

// Does not go through BaseWindow::Open: the state is set and the object activated right here, so a
// change to the base opening does not reach this window.
void LevelUpWindow::Open(const WindowArgs& list) {
    SetState(WindowState::Opened);
    if (middle) middle->SetActive(true);
    if (nameText) nameText->SetText("upgrades");

    if (star) {
        if (auto* rect = star->GetComponent<eng::RectTransform>()) {
            // An older slide still running would overwrite the start position set on the next
            // line.
            eng::tween::Kill(*star);
            rect->SetAnchoredPosition(kStarStart);
            star->transform().SetLocalEulerAngles({0, 0, 0});
            eng::TweenEngine& tweens = eng::TweenEngine::Of(*this);
            // Moves x alone and reads y back each step, so the height stays whatever the rect has.
            eng::tween::Value(tweens, kStarStart.x, kStarEndX, kStarTime,
                              [rect](float x) {
                                  rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                              })
                .SetEase(eng::Ease::InOutCubic)
                .SetDelay(kStarDelay)
                .SetUpdate(true)
                .SetTarget(star);
            // One full relative turn with the slide's time, delay and easing, so the star arrives
            // upright just as the slide ends.
            eng::tween::LocalRotate(*star, {0, 0, 360}, kStarTime, eng::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(eng::Ease::InOutCubic)
                .SetDelay(kStarDelay)
                .SetUpdate(true);
        }
    }
    _isclosed = false;
    _takingAll = false;
    if (videoButton) videoButton->SetInteractable(VideoAvailable());
    Redraw();
    if (back) {
        back->color.a = 0;
        FadeBack(back, kBackAlpha, kBackFadeIn);
    }
    // The last two animations belong to the offer that follows the pick.
    const std::size_t n = _windowAnimations.size();
    // Written as i + 2 < n because n - 2 would wrap around for an unsigned n below 2.
    for (std::size_t i = 0; i + 2 < n; ++i) _windowAnimations[i]->PlayOpenAnimation(nullptr, nullptr);

    gameObject().SetActive(true);
    // Stays 0 when the arguments are empty or the first one is not an int; the pointer form of
    // any_cast gives null on a mismatch and does not throw.
    _level = 0;
    if (!list.empty())
        if (const int* level = std::any_cast<int>(&list.front())) _level = *level;
    if (levelText) levelText->SetText(std::to_string(_level));

    // Cards pop in one after another; a card whose stat is at its maximum stays shut.
    for (std::size_t i = 0; i < _upgradeItems.size(); ++i) {
        UpgradeItemUI* card = _upgradeItems[i];
        card->Redraw();
        // Card i starts i * 0.1 seconds in, so the third one waits 0.2 seconds.
        card->Open(kCardStagger * static_cast<float>(i));
    }
}

// Turns the window from the free pick to the take-all offer: locks the row, sets the picked card
// aside, swaps it for the plus sign and plays the two animations that Open held back.
void LevelUpWindow::OnClickButton(UpgradeItemUI* card) {
    if (nameText) nameText->SetText("Take all for Free");
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::ButtonClick, &gameObject());
    // Runs before the picked card leaves the list, so that it is locked too and a second free pick
    // cannot follow.
    for (UpgradeItemUI* c : _upgradeItems) {
        c->Iteractable(false);
        c->ChangeView(false);
    }
    for (auto it = _upgradeItems.begin(); it != _upgradeItems.end(); ++it) {
        if (*it == card) {
            _upgradeItems.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            break;
        }
    }
    _lastUpgradeItem = card;
    // Worked out now but applied when the picked card has finished closing: one place after the
    // first remaining card, or 0 if none remains.
    const int index = _upgradeItems.empty() ? 0 : _upgradeItems.front()->gameObject().SiblingIndex() + 1;
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    card->CloseComplete(0, [this, alive, index, card] {
        // The token is tested first, since plus is a member and may not be read once the window is
        // gone.
        if (alive.expired() || !plus) return;
        plus->SetSiblingIndex(index);
        // The cards are placed by hand, not by a layout: the sign takes the picked card's place.
        auto* at = card->gameObject().GetComponent<eng::RectTransform>();
        auto* sign = plus->GetComponent<eng::RectTransform>();
        if (at && sign) sign->SetAnchoredPosition(at->AnchoredPosition());
        plus->SetActive(true);
    });
    const std::size_t n = _windowAnimations.size();
    if (n >= 2) _windowAnimations[n - 2]->PlayOpenAnimation(nullptr, nullptr);
    if (n >= 1) {
        // Holds the last animation back for two seconds after the pick. Close resets this delay.
        _windowAnimations[n - 1]->SetDelay(kTakeAllButtonDelay);
        _windowAnimations[n - 1]->PlayOpenAnimation(nullptr, nullptr);
    }
}

void LevelUpWindow::ShowAds() {
    AdsManager* ads = _adsManager ? _adsManager : AdsManager::Instance(RunningEngine());
    // Once a reward is being paid out, another tap on the button must not start a second ad.
    if (!ads || _takingAll) return;
    // The ad may end after the window's object was destroyed; the token tells the callback whether
    // this object can still be used.
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    ads->ShowRewardAd(AdsManager::kLevelUpBuyAll, [this, alive] {
        if (!alive.expired()) OnShowedAds();
    });
}

void LevelUpWindow::OnShowedAds() {
    // A reward arriving after the window has shut upgrades nothing.
    if (_isclosed || _takingAll) return;
    // Set before the routine starts, so that a second reward during its opening wait is turned
    // away above.
    _takingAll = true;
    if (videoButton) videoButton->SetInteractable(false);
    for (UpgradeItemUI* card : _upgradeItems) card->Iteractable(false);
    StartRoutine(UpgradeRoutine());
}

// Upgrades the cards left after the pick one by one, then shuts the window. With two cards it
// takes 0.5 + 2 * 0.2 + 0.5 = 1.4 seconds, as the wait between cards also follows the last one.
eng::Routine LevelUpWindow::UpgradeRoutine() {
    co_await eng::Wait(kBeforeTakeAll);
    for (std::size_t i = 0; i < _upgradeItems.size(); ++i) {
        UpgradeItemUI* card = _upgradeItems[i];
        card->VideoUpgrade();
        card->Iteractable(false);
        co_await eng::Wait(kBetweenCards);
    }
    co_await eng::Wait(kAfterTakeAll);
    Close();
}

void LevelUpWindow::Close() {
    SetState(WindowState::Closed);
    if (plus) {
        plus->SetActive(false);
        plus->SetSiblingIndex(kPlusHome);
    }
    if (middle) middle->SetActive(false);
    // The lines above can be repeated harmlessly, but the card and window animations below must
    // run once per opening. The flag starts out true, so a Close before the first Open stops here.
    if (_isclosed) return;
    _isclosed = true;
    for (std::size_t i = 0; i < _upgradeItems.size(); ++i) {
        UpgradeItemUI* card = _upgradeItems[i];
        // Numbers the cards in the list from 0. A picked card is not among them: it was closed at
        // the click and rejoins the list further down.
        card->gameObject().SetSiblingIndex(static_cast<int>(i));
        card->Iteractable(false);
        card->Close(kCloseStagger * static_cast<float>(i));
    }
    FadeBack(back, 0, kBackFadeOut);
    const std::size_t n = _windowAnimations.size();
    if (n == 0) {
        BaseWindow::Close();
    } else {
        for (BaseUIAnimation* animation : _windowAnimations) animation->PlayCloseAnimation(nullptr, nullptr);
        BaseUIAnimation* last = _windowAnimations[n - 1];
        last->SetDelay(kLastCloseDelay);
        std::weak_ptr<const void> alive = gameObject().LifeToken();
        // The base close hangs on this delayed animation, so the window stays up until it
        // completes. The delays are reset first, or those set here and at the pick would carry
        // over to the next opening.
        last->PlayCloseAnimation(nullptr, [this, alive] {
            if (alive.expired()) return;
            for (BaseUIAnimation* animation : _windowAnimations) animation->ResetDelay();
            BaseWindow::Close();
        });
    }
    if (_lastUpgradeItem) {
        // The picked card goes to the end: with A, B, C and A picked, the next opening pops in B,
        // C, A.
        _upgradeItems.push_back(_lastUpgradeItem);
        _lastUpgradeItem = nullptr;
    }
}

// Runs on the window's Closed event and not when Close begins, so the level bar moves on after the
// closing animations. Cards in the list are switched on again for the next opening.
void LevelUpWindow::OnWindowClosed(BaseWindow*) {
    if (_progressBarView) _progressBarView->LevelAdded();
    for (UpgradeItemUI* card : _upgradeItems) card->gameObject().SetActive(true);
}
