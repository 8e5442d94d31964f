/*
 * Fills one shared popup for whichever map id it is opened with and decides what its main button
 * does. Init routes the button to Callback; Open then sorts the map into locked, current or
 * otherwise unlocked, and connects a handler for the last two. Travel reads the id that Open
 * stored, so it depends on an opening that got one. Close drops both connections and enables
 * closeWButton again.
 */
#include "progress/MapWindowPopup.h"

#include <algorithm>
#include <cmath>

#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/OfflineEarning.h"
#include "progress/ProgressConfig.h"
#include "ui/BaseButton.h"

void MapWindowPopup::Describe(eng::TypeBuilder<MapWindowPopup>& b) {
    b.Inherit<BaseWindow>()
        .Field("nextLevelButton", &MapWindowPopup::nextLevelButton)
        .Field("closeWButton", &MapWindowPopup::closeWButton)
        .Field("config", &MapWindowPopup::config)
        .Field("progress", &MapWindowPopup::progress)
        .Field("currentProgress", &MapWindowPopup::currentProgress)
        .Field("currentMoney", &MapWindowPopup::currentMoney)
        .Field("mapName", &MapWindowPopup::mapName)
        .Field("statsPanel", &MapWindowPopup::statsPanel)
        .Field("lockedPanel", &MapWindowPopup::lockedPanel)
        .Field("lockedPanel2", &MapWindowPopup::lockedPanel2)
        .Field("comingSoonMapId", &MapWindowPopup::comingSoonMapId)
        .Range(0, 10000);
}

void MapWindowPopup::Init() {
    BaseWindow::Init();
    if (nextLevelButton) nextLevelButton->SetCallback([this] { Callback.Raise(); });
}

std::string MapWindowPopup::PercentText(float fill) {
    // The small addend keeps a product that lands just under a whole number from losing a percent:
    // 28.99999 shows as 29. A fill of 0.999 still shows 99, so the text does not claim completion
    // early.
    const int percent = static_cast<int>(std::floor(std::clamp(fill, 0.0f, 1.0f) * 100.0f + 1e-4f));
    return std::to_string(percent) + " / 100";
}

void MapWindowPopup::Open(const WindowArgs& list) {
    // Done before the early returns below, so closeWButton is off for an opening without content
    // too, until Close turns it on.
    if (closeWButton) closeWButton->SetInteractable(false);
    // An opening replaces the action of the one before, in case the popup was reopened without a close.
    _travel.Disconnect();
    _close.Disconnect();
    BaseWindow::Open(list);
    if (statsPanel) statsPanel->SetActive(true);
    if (lockedPanel) lockedPanel->SetActive(false);
    if (lockedPanel2) lockedPanel2->SetActive(false);
    // Without an id no handler is connected, so the main button runs only what others have added
    // to Callback.
    if (list.empty()) return;
    const int* id = std::any_cast<int>(&list.front());
    if (!id) return;
    _id = *id;
    if (mapName) mapName->SetText(MapName(_id));

    const std::vector<int> unlocked = GameSave::Of(*this).GetUnlockedMaps();
    const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), _id) != unlocked.end();
    const bool isCurrent = _id == GameSave::Of(*this).GetMapId();
    // The current map is tested on its own, so it counts as open even if the unlocked list does
    // not hold it.
    if (!isCurrent && !isUnlocked) {
        if (statsPanel) statsPanel->SetActive(false);
        // With the default comingSoonMapId, map 2 gets lockedPanel2 and the others lockedPanel. If
        // lockedPanel2 is not set, map 2 falls back to lockedPanel as well.
        eng::GameObject* locked = _id == comingSoonMapId && lockedPanel2 ? lockedPanel2 : lockedPanel;
        if (locked) locked->SetActive(true);
        return;
    }
    int level = 1;
    if (isCurrent) {
        // The config holds the live level of the map being played; the saved one is read only when
        // there is no config.
        level = config ? config->currentLevel : GameSave::Of(*this).GetLevel();
        if (currentMoney) currentMoney->SetText(MoneyText(0));
        _close = Callback.Add([this] { CloseFromButton(); });
    } else {
        // Another map's level exists only in the save, and its own table supplies the upper limit
        // passed along.
        level = GameSave::Of(*this).GetLevel(
            _id, config ? config->MaxLevel(_id, GameSave::kMaxLevel) : GameSave::kMaxLevel);
        if (currentMoney) currentMoney->SetText(MoneyText(OfflineEarning::BonusOfMap(RunningEngine(), _id)));
        _travel = Callback.Add([this] { Travel(); });
    }
    // The level decides the fill, not the points inside it, so the bar moves in steps of whole
    // levels.
    const float fill = config ? config->MapProgress(_id, level) : 0.0f;
    if (progress) progress->fillAmount = fill;
    if (currentProgress) currentProgress->SetText(PercentText(fill));
}

void MapWindowPopup::Close() {
    if (closeWButton) closeWButton->SetInteractable(true);
    // When the main button closes the popup, this runs inside Callback's own raise and disconnects
    // the handler being run.
    _travel.Disconnect();
    _close.Disconnect();
    BaseWindow::Close();
}

void MapWindowPopup::ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) {
    _screen = screenSpace;
}

void MapWindowPopup::CloseFromButton() {
    Close();
}

void MapWindowPopup::Travel() {
    // Scenes are numbered one above map ids: map 0 travels to scene 1. Both the save and the load
    // below take the scene index.
    const int sceneIndex = _id + 1;
    // Stopped, not completed: no completion of the scene being left runs into the next.
    eng::TweenEngine::Of(*this).KillAll(false);
    GameSave::Of(*this).SaveCurrentMap(sceneIndex);
    RunningEngine().LoadSceneAsync(sceneIndex);
}
