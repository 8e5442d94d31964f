#pragma once
// The bark-stripping station's visual cycle: the drum spins while the bark-covered log shrinks along its
// length and the stripped log grows beside it; at the end a stripped log comes out and waits on the next
// cache place, and coins fly onto the station's money pile. The run's end leaves the trash.
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "production/BaseScenario.h"

class CollectableItem;
class MoneyContainer;
class ProductionContainer;
namespace eng {
class ParticleSystem;
}

class NudeScenario : public BaseScenario {
  public:
    // The bark-covered log on the machine (shrinks along X) and the stripped one (grows along X).
    eng::GameObject* scaleInObject = nullptr;
    eng::GameObject* scaleOutObject = nullptr;
    // The stripping drum.
    eng::GameObject* rotator = nullptr;
    eng::ParticleSystem* fx = nullptr;
    ProductionContainer* trashContainer = nullptr;
    MoneyContainer* moneyContainer = nullptr;
    // Where the stripped logs of a run wait, and where each comes out.
    std::vector<PointView*> cachePoints;
    PointView* outPoint = nullptr;

    // Coins per stripped log: a uniform draw from kMinCoins to kMaxCoins.
    static constexpr int kMinCoins = 1;
    static constexpr int kMaxCoins = 4;
    // Trash left by the very first run of a game, whatever it stripped.
    static constexpr int kFirstTrash = 3;
    static constexpr float kDrumTurn = 7200;
    // The end of the cycle after the drum stops, and the delay before the logs change size.
    static constexpr float kTail = 0.5f;
    static constexpr float kScaleDelay = 0.3f;

    static void Describe(eng::TypeBuilder<NudeScenario>& b);

    void Init() override;
    void StartScenario() override;
    // A log landed on the machine.
    void StartActivate();
    // The run is over: trash out, cache emptied, the work point at the first cache place.
    void EndAllCycle();
    // The work point back where it started, the cache from its first place.
    void ResetCycle();

    int CachedCount() const { return static_cast<int>(_items.size()); }

  private:
    eng::Routine NudeRoutine(float cycle);
    PointView* NextCachePoint() const;

    eng::Vec3 _startPosition{};
    int _pointNum = 0;
    std::vector<CollectableItem*> _items;
    eng::Tween _drum, _shrink, _grow;
};
