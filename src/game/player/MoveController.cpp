/*
 * Walks an animated object to a target with tweens, and applies an upgrade record to its speed and
 * shoes. MoveTo starts the turn and the move together and sets the animation speed to 1 until the
 * move completes. The walk takes a fixed time whatever the distance and does not use the speed
 * that AddSpeed sets.
 */
#include "player/MoveController.h"

#include <cmath>

#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundSystem.h"

void MoveController::Describe(eng::TypeBuilder<MoveController>& b) {
    b.Inherit<AnimationsController>()
        .Field("speed", &MoveController::speed)
        .Range(0, 1000)
        .Field("upgradable", &MoveController::upgradable)
        .Field("_shoes_1", &MoveController::_shoes_1)
        .Field("_shoes_2", &MoveController::_shoes_2);
}

void MoveController::MoveTo(eng::GameObject* portal) {
    if (!portal) return;
    eng::Vec3 to = portal->transform().Position();
    eng::Vec3 d = to - transform().Position();
    // The heading is measured from +z toward +x, so a portal straight along +x gives 90 degrees.
    float heading = std::atan2(d.x, d.z) * eng::kRad2Deg;
    eng::tween::Rotate(gameObject(), eng::Vec3{0, heading, 0}, kTurnTime);
    SetSpeed(1);
    eng::tween::Move(gameObject(), to, kWalkTime).SetEase(eng::Ease::Linear).OnComplete([this] {
        SetSpeed(0);
    });
}

void MoveController::AddSpeed() {
    if (upgradable) {
        // A start value of 3, an increment of 1 and level 2 give a speed of 5.
        speed = upgradable->StartLevelCount + upgradable->IncrementOnLevel * upgradable->Level;
        if (upgradable->Level == 1) {
            for (auto* o : _shoes_1)
                if (o) o->SetActive(true);
        } else if (upgradable->Level == 2) {
            for (auto* o : _shoes_1)
                if (o) o->SetActive(false);
            for (auto* o : _shoes_2)
                if (o) o->SetActive(true);
        }
    }
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::ItemEquip, &gameObject());
}
