#pragma once
// Turns the particles of an emitter into flying interface icons: every particle about to expire becomes an
// icon from the icon pool at the particle's place on screen, which flies to the landing place of its kind
// and goes back to the pool.
#include <vector>

#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/TypeRegistry.h"
#include "platform/particles/Particle.h"

namespace eng {
class ParticleSystem;
class GameObject;
}  // namespace eng

class ProgressParticleController : public BaseView, public IScreenSpaceClaimer, public IPoolClaimer {
  public:
    UITargetType targetType = UITargetType::Stars;
    // The emitter sits in the screen canvas: its particle offsets are scaled to screen pixels.
    bool UI = false;

    // A particle within this much of its end turns into an icon.
    static constexpr float kExpireWindow = 0.02f;
    // Screen pixels per emitter unit for an emitter in the screen canvas.
    static constexpr float kCanvasScale = 450.0f;

    ProgressParticleController() = default;

    static void Describe(eng::TypeBuilder<ProgressParticleController>& b) {
        b.Field("targetType", &ProgressParticleController::targetType)
            .Field("UI", &ProgressParticleController::UI);
    }

    // Takes the emitter on this object and sizes the particle buffer once.
    void Init() override;
    void Play();
    // The emitter's duration in seconds (0 without one).
    float GetLifeTime() const;
    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override;
    void GetPool(PoolHandler* pool) override;
    void Update(float dt) override;

    eng::ParticleSystem* Emitter() const { return _particleSystem; }

  private:
    eng::ParticleSystem* _particleSystem = nullptr;
    std::vector<eng::Particle> _particles;
    eng::GameObject* _moveObject = nullptr;
    PoolHandler* _poolHandler = nullptr;
    ScreenSpace* _screenSpace = nullptr;
};
