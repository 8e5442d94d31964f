#pragma once
// The saw's visual cycle: the carriage carries the log through the spinning blade amid sawdust, the log
// falls apart into two board halves, and everything is put back for the next log.
#include <vector>

#include "platform/tween/Tween.h"
#include "production/BaseScenario.h"

namespace eng {
class ParticleSystem;
}

class BoardScenario : public BaseScenario {
  public:
    // The carriage that carries the log through the blade, and where it ends.
    eng::GameObject* startPoint = nullptr;
    eng::GameObject* endPoint = nullptr;
    // The blade.
    eng::GameObject* rotator = nullptr;
    // Sawdust.
    eng::ParticleSystem* fx = nullptr;
    // The log shown on the carriage.
    eng::GameObject* log = nullptr;
    // The two board halves shown after the cut.
    std::vector<eng::GameObject*> logVisualizer;

    static void Describe(eng::TypeBuilder<BoardScenario>& b);

    // The cycle timer and the cut side by side.
    void StartScenario() override;

    static constexpr float kCutShare = 0.8f;   // of the cycle spent cutting
    static constexpr float kBladeTurn = 3600;  // degrees: ten turns per cut

  private:
    eng::Routine SawRoutine(float cycle);

    eng::Tween _carriageMove;
    eng::Tween _carriageTurn;
};
