/*
 * Dresses an item in one look of its kind and moves it between points with tweens. Init has to
 * gather the looks before SetupItemView can pick one or Reset can hide them. A claiming move first
 * switches its point and parent through Claim while the item keeps its place in the world, then
 * animates the local transform toward the new parent. Because the point is taken at departure,
 * _currentPoint names the destination during the whole flight, not the place the item has reached.
 */
#include "world/BaseItem.h"

#include <cmath>

#include "common/Random.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "world/PointView.h"
#include "world/ViewConfig.h"

using eng::Vec3;
namespace tween = eng::tween;

void BaseItem::Init() {
    _viewConfigs.clear();
    gameObject().GetComponentsInChildren(_viewConfigs, true);
    _configByKind.fill(nullptr);
    for (ViewConfig* config : _viewConfigs) {
        config->CacheEffects();
        auto kind = static_cast<std::size_t>(config->ItemType);
        // The first config found for a kind wins; later ones of the same kind stay in
        // _viewConfigs, so Reset still hides their looks. A kind number of 8 or more gets no
        // entry.
        if (kind < _configByKind.size() && !_configByKind[kind]) _configByKind[kind] = config;
    }
}

ViewConfig* BaseItem::ConfigOf(::ItemType type) const {
    // A negative kind number turns into a huge unsigned one, so the single upper bound check
    // rejects it too.
    auto kind = static_cast<std::size_t>(type);
    return kind < _configByKind.size() ? _configByKind[kind] : nullptr;
}

void BaseItem::SetupItemView(::ItemType itemType) {
    ViewConfig* config = ConfigOf(itemType);
    if (!config) {
        // A kind without looks still gets its kind, so pools and containers can sort it.
        _itemConfig = ::ItemConfig{itemType, 0, nullptr};
        return;
    }
    eng::MeshRenderer* effect = nullptr;
    if (!config->Visual.empty()) {
        auto chosen =
            static_cast<std::size_t>(Random::Of(*this).Range(0, static_cast<int>(config->Visual.size())));
        if (eng::GameObject* look = config->Visual[chosen]) look->SetActive(true);
        // The same index picks the look and its effect, so the highlight belongs to the look just
        // shown. A config with no looks leaves the effect null but still records its kind and
        // price.
        effect = config->EffectOf(chosen);
    }
    _itemConfig = ::ItemConfig{config->ItemType, config->Price, effect};
}

void BaseItem::Reset() {
    for (ViewConfig* config : _viewConfigs)
        for (eng::GameObject* look : config->Visual)
            if (look) look->SetActive(false);
}

void BaseItem::Claim(PointView* point, eng::GameObject* parent) {
    // The old point is freed before the new one is taken. In the reverse order, claiming the point
    // already held would end with it marked free under the item.
    if (_currentPoint) _currentPoint->FreePoint();
    _currentPoint = point;
    point->SetItem(this);
    gameObject().SetActive(true);
    // Keeping the world position gives the tweens their start: the item's old spot becomes a local
    // offset from the parent, and the move brings that offset to zero.
    gameObject().SetParent(parent, true);
}

void BaseItem::ForceMoveToPoint(PointView* point, Action<> callback, eng::GameObject* parent) {
    // Without a point the move is dropped and callback never runs, so a caller that waits for it
    // has to pass a real point. The other point moves behave the same way.
    if (!point) return;
    Claim(point, parent);
    transform().SetLocalPosition(Vec3::Zero());
    transform().SetLocalRotation(eng::Quat::Identity());
    if (callback) callback();
}

void BaseItem::ForceMoveTo(eng::GameObject* t, Action<> callback) {
    gameObject().SetActive(true);
    gameObject().SetParent(t, true);
    transform().SetLocalPosition(Vec3::Zero());
    transform().SetLocalRotation(eng::Quat::Identity());
    if (callback) callback();
}

void BaseItem::Hop(float delay, Action<> callback) {
    auto landed = [this, cb = std::move(callback)] {
        OnDestinationComplete();
        if (cb) cb();
    };
    // The closure holds this pointer and the whole callback. Capturing anything more can exceed
    // the tween's inline storage, and then the build stops here.
    static_assert(eng::TweenCallback::Fits<decltype(landed)>(), "the landing callback must stay inline");
    tween::LocalJump(gameObject(), Vec3::Zero(), 1.0f, 1, _jumpTime)
        .SetEase(eng::Ease::Linear)
        .SetDelay(delay)
        .OnComplete(std::move(landed));
    // The turn has no delay and needs less time than the jump, 0.5 s against 0.66 s by default, so
    // the item is already upright when it lands.
    tween::LocalRotate(gameObject(), eng::Quat::Identity(), _rotateTime);
}

void BaseItem::MoveToFreePoint(PointView* point, Action<> callback, float delay, eng::GameObject* parent) {
    if (!point) return;
    Claim(point, parent);
    Hop(delay, std::move(callback));
}

void BaseItem::MoveToFreePointNotClaim(PointView* point, Action<> callback, float delay) {
    if (!point) return;
    // The point held before is freed but remembered: the next claiming move frees it again.
    if (_currentPoint) _currentPoint->FreePoint();
    // Claim is not used here, so the target keeps its occupant and the item is not switched on.
    gameObject().SetParent(&point->gameObject(), true);
    Hop(delay, std::move(callback));
}

void BaseItem::MoveToPoint(PointView* point, eng::GameObject* parent) {
    if (!point) return;
    Claim(point, parent);
    tween::LocalJump(gameObject(), Vec3::Zero(), 1.0f, 1, _jumpTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] {
            tween::PunchScale(gameObject(), transform().Forward() * 0.4f, _jumpTime, 5, 1)
                .SetEase(eng::Ease::OutSine);
        });
    tween::LocalRotate(gameObject(), eng::Quat::Identity(), _rotateTime);
}

void BaseItem::OnDestinationComplete() {
    tween::LocalRotate(gameObject(), Vec3::Zero(), _rotateTime * 0.5f, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::OutBounce);
    tween::PunchScale(gameObject(), Vec3(0.4f, 0.4f, 0.4f), _jumpTime, 5, 1).SetEase(eng::Ease::OutSine);
    // Waits for the punch to end, so the two scale tweens do not overlap. With the default times
    // the punch runs for 0.66 s and the return to 1 takes another 0.33 s.
    tween::Scale(gameObject(), 1.0f, _jumpTime * 0.5f).SetEase(eng::Ease::OutSine).SetDelay(_jumpTime);
}

void BaseItem::MoveTo(PointView* point, Action<> callback, eng::GameObject* t) {
    if (!point) return;
    Claim(point, &point->gameObject());
    std::array<Vec3, kArcResolution + 1> arc;
    // Has to follow Claim, because the new parent changes what LocalPosition returns for the item.
    CalculateArc(transform().LocalPosition(), point->transform().LocalPosition(), kArcHeight, kArcResolution,
                 arc);
    tween::LocalPath(gameObject(), arc, _jumpTime, eng::PathType::CatmullRom, 10)
        .SetEase(eng::Ease::InSine)
        .OnComplete(std::move(callback));
    if (t)
        tween::Rotate(gameObject(), t->transform().EulerAngles(), _rotateTime, eng::RotateMode::WorldAxisAdd);
}

void BaseItem::MoneyMove(PointView* point, Action<> callback, eng::GameObject* t) {
    if (!point) return;
    Claim(point, &point->gameObject());
    int a = Random::Of(*this).Range(-20, 20);
    int b = Random::Of(*this).Range(0, 360);
    int c = Random::Of(*this).Range(-20, 20);
    Vec3 end = point->transform().LocalPosition();
    // Forward is read before the random angles are set below, so the bulge follows the item's
    // heading from before the spin.
    Vec3 control = transform().Forward() + end + Vec3::Up();
    std::array<Vec3, kBezierPoints> curve;
    GenerateBezierCurvePoints(transform().LocalPosition(), control, end, curve);
    tween::LocalPath(gameObject(), curve, _jumpTime, eng::PathType::CatmullRom, 10)
        .SetEase(eng::Ease::InSine)
        .OnComplete(std::move(callback));
    transform().SetEulerAngles(Vec3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)));
    if (t)
        tween::Rotate(gameObject(), t->transform().EulerAngles(), _rotateTime, eng::RotateMode::WorldAxisAdd);
}

void BaseItem::CalculateArc(Vec3 start, Vec3 end, float height, int resolution, std::span<Vec3> out) {
    const float steps = static_cast<float>(resolution);
    for (int i = 0; i <= resolution && static_cast<std::size_t>(i) < out.size(); ++i) {
        const float fi = static_cast<float>(i);
        // With height 15 and resolution 10 the factor is 15 / 5 = 3: the height is 0 at i = 0, 3
        // at i = 5 and back to about 0 at i = 10. The resolution must be above zero because it
        // divides.
        out[static_cast<std::size_t>(i)] = Vec3(start.x + (end.x - start.x) / steps * fi,
                                                height / (steps * 0.5f) * std::sin(fi * eng::kPi / steps),
                                                start.z + (end.z - start.z) / steps * fi);
    }
}

void BaseItem::GenerateBezierCurvePoints(Vec3 start, Vec3 control, Vec3 end, std::span<Vec3> out) {
    if (out.empty()) return;
    // A single point would give 0 / 0, so the divisor is at least 1 and that point becomes start.
    const float last = static_cast<float>(out.size() > 1 ? out.size() - 1 : 1);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float s = static_cast<float>(i) / last;
        const float u = 1.0f - s;
        // With 15 points, i = 7 gives s = 0.5 and weights 1/8, 3/8, 3/8, 1/8. The middle is then
        // three quarters control, yet the curve still begins exactly at start and finishes at end.
        out[i] =
            start * (u * u * u) + control * (3 * s * u * u) + control * (3 * s * s * u) + end * (s * s * s);
    }
}
