#pragma once
// A confetti burst over the worker for the big moments (a level-up, a reward claimed). While it is enabled
// the celebration bursts at every level its scene's level controller gains, and serves its engine, so a
// window anywhere can ask for one:
//
//   Celebration::Play(RunningEngine());
//
// The burst runs on unscaled time: a window that holds the game still shows it falling.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ServiceLoan.h"

namespace eng {
class Engine;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace eng

class Celebration : public eng::Component {
  public:
    eng::ParticleSystem* confetti = nullptr;  // null: the particle system on this object

    static void Describe(eng::TypeBuilder<Celebration>& b);

    Celebration() = default;

    // Bursts the celebration of `engine`'s scene; false when it has none enabled.
    static bool Play(eng::Engine& engine);
    static Celebration* Of(const eng::Engine& engine);
    void Burst();
    int Bursts() const { return _bursts; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void LevelGained(int level);

    eng::ServiceLoan<Celebration> _loan;
    int _bursts = 0;
    eng::Connection _levelGained;
};
