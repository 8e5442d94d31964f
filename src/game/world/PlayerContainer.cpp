/*
 * Closes and detaches the carry places at set-up, opens as many as the capacity allows, then moves
 * them after the anchor in each late update. Set-up and upgrades both open places through the same
 * capacity reading, which falls back to the number of places when there is no record. Landing
 * items reach the sound system through the container's add-sound event.
 */
#include "world/PlayerContainer.h"

#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundSystem.h"
#include "world/BaseItem.h"
#include "world/PointView.h"

void PlayerContainer::Describe(eng::TypeBuilder<PlayerContainer>& b) {
    b.Inherit<Container>()
        .Field("containerUpgradable", &PlayerContainer::containerUpgradable)
        .Field("firstPoint", &PlayerContainer::firstPoint)
        .Field("roundTurn", &PlayerContainer::roundTurn)
        .Range(-90, 90);
}

int PlayerContainer::Capacity() const {
    return containerUpgradable ? containerUpgradable->AvailableCount()
                               : static_cast<int>(containerPoints.size());
}

void PlayerContainer::Init() {
    Container::Init();
    if (containerUpgradable)
        _capacityChanged = containerUpgradable->OnUpgrade.Add(this, &PlayerContainer::SetupContainerCapacity);
    // Points start out available, so each is closed before the first Capacity() of them are opened
    // below.
    for (PointView* p : containerPoints) {
        if (!p) continue;
        p->SetAvailable(false);
        // Free objects in the world, so the stack can trail the worker instead of moving rigidly with him.
        p->gameObject().SetParent(nullptr, true);
    }
    MakeAvailable(Capacity());
    _itemSound = OnAddSoundEvent.Add(this, &PlayerContainer::Sound);
}

void PlayerContainer::SetupContainerCapacity() {
    MakeAvailable(Capacity());
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::ItemEquip, &gameObject());
}

void PlayerContainer::Sound(float count, eng::GameObject* target) {
    if (_soundSystem) _soundSystem->PlayInPitch(count, target);
}

void PlayerContainer::LateUpdate(float dt) {
    if (!firstPoint || containerPoints.empty() || !containerPoints.front()) return;
    // The share of the remaining way covered this frame: at dt 0.01 it is 0.5, and from 0.02
    // upward it is 1, so the points reach their targets without overshooting.
    const float f = eng::Clamp01(dt * 50.0f);
    const eng::Quat rotation = firstPoint->transform().Rotation();
    const eng::Vec3 anchor = firstPoint->transform().Position();

    eng::Transform& bottom = containerPoints.front()->transform();
    bottom.SetRotation(TurnOf(containerPoints.front(), rotation));
    bottom.SetPosition(eng::Lerp(bottom.Position(), anchor + eng::Vec3(0, kStep, 0), f));
    // Read after the bottom point has moved, so heights count from where it is now: the point with
    // k = 3 aims 0.75 above it. Only x and z lag from point to point.
    const float baseY = bottom.Position().y;

    // Top down, so every point above the first follows where the one below it was before this frame.
    for (std::size_t k = containerPoints.size() - 1; k >= 1; --k) {
        PointView* p = containerPoints[k];
        PointView* below = containerPoints[k - 1];
        if (!p || !below) continue;
        const eng::Vec3 b = below->transform().Position();
        eng::Transform& t = p->transform();
        t.SetRotation(TurnOf(p, rotation));
        t.SetPosition(eng::Lerp(t.Position(), eng::Vec3(b.x, baseY + static_cast<float>(k) * kStep, b.z), f));
    }
}

eng::Quat PlayerContainer::TurnOf(const PointView* point, eng::Quat facing) const {
    // An empty point gives a null item, the cast then yields null as well, and the point simply
    // takes the worker's facing.
    const auto* item = dynamic_cast<const BaseItem*>(point->Item());
    if (!item) return facing;
    const ItemType kind = item->ItemConfig().ItemType;
    if (kind != ItemType::Log && kind != ItemType::NudeLog) return facing;
    return facing * eng::Quat::AngleAxis(roundTurn, eng::Vec3::Up());
}
