#pragma once
// The log line's visual cycle: lumberjacks chop at the tree, a log jumps from the tree onto the belt and
// rides to its end, where the production puts its output out; one tree visual is felled per cycle and all
// regrow once the last has fallen.
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "production/BaseScenario.h"

class AnimationsController;
class CollectableItem;
namespace eng {
class MeshRenderer;
}

class LogsScenario : public BaseScenario {
  public:
    // The belt; its texture offset scrolls while it runs.
    eng::MeshRenderer* conveyor = nullptr;
    // Where each log jumps from; the lumberjacks strike it.
    eng::GameObject* tree = nullptr;
    // Felled one per cycle.
    std::vector<eng::GameObject*> trees;
    std::vector<AnimationsController*> lumbers;
    // The two ends of the belt.
    eng::GameObject* startPoint = nullptr;
    eng::GameObject* endPoint = nullptr;
    // The next tree visual to fell.
    int treeNumber = 0;

    static void Describe(eng::TypeBuilder<LogsScenario>& b);

    void Init() override;
    // One more lumberjack works per level of the speed record (none is ever sent away).
    void SetSpeedConfig(::Upgradable* productionConfig, float productionSystemCycleTime) override;
    void StartScenario() override;
    // The lumberjacks stop chopping until the next start.
    void PauseScenario() override;
    // The output leaves at the belt's end; the belt is reset and the riding log goes back to the pool.
    void CycleDone() override;
    // A lumberjack's axe struck the tree.
    void PlayHit();

    // The scrolled texture offset of the belt (the renderer draws flat colours, so nothing shows it yet).
    eng::Vec2 BeltOffset() const { return _beltOffset; }
    // The log riding the belt, if any.
    CollectableItem* RidingLog() const { return _item; }

    static constexpr float kStrikeInterval = 0.5f;  // between the lumberjacks' first strikes
    static constexpr float kBeltShare = 0.5f;       // of the cycle before the log jumps
    static constexpr eng::Vec2 kBeltScroll{0, 1.75f};
    static constexpr float kTreeFall = 0.3f;

  private:
    eng::Routine AnimationsCycle(float cycle);
    void RegrowTrees();

    eng::Tween _moveTween;
    CollectableItem* _item = nullptr;
    eng::Vec2 _beltOffset{};
};
