/*
 * Each frame this reads the emitter's live particles into a buffer and, for one with 0.02 s or
 * less to live, takes an icon of targetType from the pool, places it at the matching screen point
 * and sends it to _moveObject. Init has to come first, as it finds the emitter and sizes the
 * buffer. The canvas claim supplies the landing object and GetPool the pool; until a pool is
 * given, no icon is launched.
 */
#include "progress/ProgressParticleController.h"

#include <span>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "progress/UIVisualItem.h"
#include "progress/UIVisualItemsPool.h"
#include "ui/ScreenSpace.h"
#include "world/PoolHandler.h"

void ProgressParticleController::Init() {
    _particleSystem = gameObject().GetComponent<eng::ParticleSystem>();
    // The buffer's length limits how many particles Update can read. Without an emitter it is
    // empty and Update returns at once.
    _particles.assign(_particleSystem ? static_cast<std::size_t>(_particleSystem->MaxParticles()) : 0u, {});
}

void ProgressParticleController::Play() {
    if (_particleSystem) _particleSystem->Play();
}

float ProgressParticleController::GetLifeTime() const {
    return _particleSystem ? _particleSystem->Duration() : 0.0f;
}

void ProgressParticleController::ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) {
    _screenSpace = screenSpace;
    _moveObject = screenSpace ? screenSpace->GetMoveParentForParticles(targetType) : nullptr;
}

void ProgressParticleController::GetPool(PoolHandler* pool) {
    _poolHandler = pool;
}

void ProgressParticleController::Update(float /*dt*/) {
    if (!_particleSystem || _particles.empty()) return;
    const int count = _particleSystem->GetParticles(std::span<eng::Particle>(_particles));
    UIVisualItemsPool* pool = _poolHandler ? _poolHandler->GetPool<UIVisualItemsPool>() : nullptr;
    const eng::Vec3 own = gameObject().transform().Position();
    for (int i = 0; i < count; ++i) {
        const eng::Particle& particle = _particles[static_cast<std::size_t>(i)];
        if (particle.remainingLifetime > kExpireWindow) continue;
        if (!pool) return;
        UIVisualItem* icon = pool->GetItem(targetType);
        if (!icon) continue;
        const eng::Vec3 world = _particleSystem->WorldPosition(particle);
        eng::Vec2 screen;
        if (UI) {
            // Only the offset from the emitter is scaled: with own.x at 500 and a particle 0.2
            // units to its right, x becomes 500 + 0.2 * 450 = 590.
            screen = {own.x + (world.x - own.x) * kCanvasScale, own.y + (world.y - own.y) * kCanvasScale};
        } else if (eng::Camera* camera = eng::Camera::Main(RunningEngine())) {
            const eng::Vec3 p = camera->WorldToScreenPoint(world);
            screen = {p.x, p.y};
        }
        icon->SetPosition(screen);
        // The callback holds plain pointers, so pool and icon must both outlive the flight. With
        // no landing object Move runs it at once and the icon is returned in the same frame.
        icon->Move(_moveObject, [pool, icon] { pool->DeSpawn(icon); });
    }
}
