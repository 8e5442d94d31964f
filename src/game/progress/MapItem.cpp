/*
 * Sets a map card's look from the saved game and keeps the money label of an unlocked one up to
 * date. Open calls SetupView, which picks the state. That state decides whether Update does any
 * work, and ShowUnlocked rewrites the label when the amount differs from _shownMoney. Init has to
 * come first, as it wires the button and supplies the screen space for the popup.
 */
#include "progress/MapItem.h"

#include <algorithm>

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/OfflineEarning.h"
#include "progress/MapWindowPopup.h"
#include "ui/BaseButton.h"
#include "ui/ScreenSpace.h"

void MapItem::Describe(eng::TypeBuilder<MapItem>& b) {
    b.Field("mapId", &MapItem::mapId)
        .Range(0, 10000)
        .Field("infoText", &MapItem::infoText)
        .Field("shadow", &MapItem::shadow)
        .Field("activeColor", &MapItem::activeColor)
        .Field("unlockColor", &MapItem::unlockColor)
        .Field("nextColor", &MapItem::nextColor)
        .Field("visual", &MapItem::visual)
        .Field("arrow", &MapItem::arrow)
        .Field("button", &MapItem::button);
}

void MapItem::Init(ScreenSpace* screenSpace) {
    _screenSpace = screenSpace;
    if (button) button->SetCallback([this] { OpenPopup(); });
}

void MapItem::Open(float delay) {
    if (button) button->SetInteractable(true);
    // Chosen anew on each opening, because maps may have been unlocked or entered since the last
    // one.
    SetupView();
    if (!visual) return;
    visual->transform().SetLocalScale({kPopFrom, kPopFrom, kPopFrom});
    // The delay counts in card steps: card 3 starts after 3 * 0.1 + 0.23 = 0.53 seconds.
    eng::tween::Scale(*visual, 1.0f, kPopTime)
        .SetEase(eng::Ease::OutBack)
        .SetDelay(delay * kStepDelay + kBaseDelay);
}

void MapItem::Close(float delay) {
    if (button) button->SetInteractable(false);
    if (!visual) return;
    eng::tween::Scale(*visual, 0.0f, kPopTime)
        .SetEase(eng::Ease::OutBack)
        .SetDelay(delay * kStepDelay + kBaseDelay);
}

void MapItem::SetupView() {
    // Tested before the unlocked list, so the map being played shows as current even if it is in
    // that list.
    if (mapId == GameSave::Of(*this).GetMapId()) {
        _state = State::Current;
        // Each visible state switches the object on, since an earlier call may have hidden the
        // card.
        gameObject().SetActive(true);
        if (shadow) shadow->color = activeColor;
        if (infoText) infoText->SetText("you're here");
        return;
    }
    const std::vector<int> unlocked = GameSave::Of(*this).GetUnlockedMaps();
    if (std::find(unlocked.begin(), unlocked.end(), mapId) == unlocked.end()) {
        // Only the map right after the furthest one unlocked is shown (as "next"); later ones stay hidden.
        // The furthest one, not the last in the list: maps are unlocked in order but entered in any order.
        const int furthest = unlocked.empty() ? 0 : *std::max_element(unlocked.begin(), unlocked.end());
        // With maps 1, 3 and 2 unlocked the furthest is 3: map 4 gives 4 < 4 and shows as next,
        // map 5 gives 4 < 5 and is hidden. With none unlocked, map 1 is next.
        if (furthest + 1 < mapId) {
            _state = State::Hidden;
            gameObject().SetActive(false);
            return;
        }
        _state = State::Next;
        gameObject().SetActive(true);
        if (infoText) infoText->SetText("next");
        if (shadow) shadow->color = nextColor;
        return;
    }
    _state = State::Unlocked;
    gameObject().SetActive(true);
    if (shadow) shadow->color = unlockColor;
    // No amount shown yet: -1 makes ShowUnlocked write the label even for 0, replacing a "next"
    // left from before.
    _shownMoney = -1;
    _sinceRefresh = 0;
    ShowUnlocked();
    if (arrow) arrow->SetActive(true);
}

void MapItem::Update(float dt) {
    if (_state != State::Unlocked) return;
    // The money changes once a minute: reading the time stamp once a second is plenty.
    _sinceRefresh += dt;
    if (_sinceRefresh < kRefreshInterval) return;
    // Dropping the part beyond a second does no harm, as the amount comes from the time stamp and
    // not from this counter.
    _sinceRefresh = 0;
    ShowUnlocked();
}

void MapItem::ShowUnlocked() {
    const int money = OfflineEarning::BonusOfMap(RunningEngine(), mapId);
    if (money == _shownMoney) return;  // the label changes once a minute at most
    _shownMoney = money;
    if (infoText) infoText->SetText(UnlockedText(money));
}

void MapItem::OpenPopup() {
    // The arrow goes at the first tap and returns when SetupView next finds the map unlocked.
    if (arrow) arrow->SetActive(false);
    if (!_screenSpace) return;
    if (MapWindowPopup* popup = _screenSpace->GetWindow<MapWindowPopup>()) popup->Open({mapId});
}
