#pragma once
// The level of the map being played. Purchases award points: stars burst above the worker and fly into the
// level bar, and when they have landed the points are counted, saved and shown. Reaching the current
// level's threshold freezes the worker and asks for the level-up window; when that window has closed the
// bar moves on, and the first level 6 of the installation unlocks the next map.
#include <vector>

#include <memory>

#include "common/ILevelUps.h"
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class GameObject;
}
class ProgressConfig;
class ProgressBarView;
class ProgressParticleController;
class ProgressWindow;
class LevelProgressBar;
class ScreenSpace;
class ZoneOpener;

class ProgressController : public eng::Component, public ILevelStartComponents, public ILevelUps {
  public:
    ProgressConfig* config = nullptr;
    ScreenSpace* screenSpace = nullptr;
    // Follows the worker; only its position is read.
    eng::GameObject* followTarget = nullptr;
    // Buying this zone reveals the map button.
    ZoneOpener* opener = nullptr;

    // Raised with the new level when the bar has filled at a level-up, as the screen's level-up window opens;
    // the window raises the bar's OnAddLevel when it has closed. With neither play resumes at once.
    eng::Event<ProgressController, int, ProgressBarView*> OnLevelUpWindow;

    static constexpr int POINTS_PER_PURCHASE = 3;
    static constexpr int MAP_UNLOCK_LEVEL = 6;
    static constexpr const char* MAP_TUTORIAL_KEY = "MapTutorial";
    static constexpr float kStarsHeight = 1.0f;

    ProgressController() = default;

    static void Describe(eng::TypeBuilder<ProgressController>& b);

    // Listens to every price pad of the scene, and to the opener that shows the map button.
    void Initialize() override;
    // Plays the stars and counts `points` once they have landed (after the emitter's duration, real time).
    void AddPoints(int points);

    int MapId() const { return _mapID; }
    int Level() const;
    int Points() const;
    // The threshold of the current level, 0 at the maximum level.
    int NeedPoints() const;
    // A level-up is waiting for its window to close.
    bool LevelUpPending() const { return _levelUpPending; }
    LevelProgressBar* Bar() const;

  private:
    void DelayAddPoint(int points);
    void CheckLevel();
    void AddRest(ProgressBarView* bar);
    void OnOpenerUnlocked(ZoneOpener* zone);
    void ActivateMapButton();

    ProgressParticleController* _particleController = nullptr;
    ProgressWindow* _progressWindow = nullptr;
    float _lifeTime = 0;
    int _mapID = 0;
    bool _levelUpPending = false;
    // The purchases of the scene's pads, the opener that shows the map button, the level-up's end.
    std::vector<eng::Connection> _purchases;
    eng::Connection _openerUnlocked, _levelAdded;
};
