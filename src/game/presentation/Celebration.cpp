/*
 * Restarts a confetti particle system on request or when the scene's level controller reports a
 * gained level. Enabling connects to that event and lends the component to the engine, which is
 * how the static Play finds it; disabling undoes both.
 */
#include "presentation/Celebration.h"

#include "common/ILevelUps.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

void Celebration::Describe(eng::TypeBuilder<Celebration>& b) {
    b.Field("confetti", &Celebration::confetti);
}

Celebration* Celebration::Of(const eng::Engine& engine) {
    return engine.FindService<Celebration>();
}

bool Celebration::Play(eng::Engine& engine) {
    Celebration* celebration = Of(engine);
    if (!celebration) return false;
    celebration->Burst();
    return true;
}

void Celebration::Burst() {
    eng::ParticleSystem* system = confetti ? confetti : gameObject().GetComponent<eng::ParticleSystem>();
    // Counted before the null check, so a burst with no particle system to play still counts.
    ++_bursts;
    if (!system) return;
    // Stopped first, so that a burst asked for during a running one starts over.
    system->Stop(true, true);
    system->Play(true);
}

void Celebration::OnEnable() {
    // The scene has one level controller; looked for once each time the celebration wakes, never per frame.
    _levelGained.Disconnect();
    if (eng::Scene* owner = scene())
        for (ILevelUps* levels : owner->FindAll<ILevelUps>(true)) {
            _levelGained = levels->OnLevelGained.Add(this, &Celebration::LevelGained);
            break;
        }
    _loan.Lend(engine(), *this);
}

void Celebration::OnDisable() {
    _levelGained.Disconnect();
    _loan.Withdraw();
}

void Celebration::LevelGained(int /*level*/) {
    Burst();
}
