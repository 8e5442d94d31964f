#pragma once
// A carried thing that owners fly from point to point. It never moves by itself: a container, machine or the
// player asks it to go somewhere, it animates there with tweens and reports its arrival through a callback.
// Most moves first claim the target point (free the one held before, occupy the new one) so two items never
// head for the same place.
#include <array>
#include <span>
#include <vector>

#include "common/Action.h"
#include "common/BaseView.h"
#include "common/Enums.h"
#include "platform/core/Math.h"
#include "world/ItemConfig.h"

class PointView;
class ViewConfig;

class BaseItem : public BaseView {
  public:
    BaseItem() = default;

    // The kind, price and highlight of the look in use; only SetupItemView writes it.
    const ::ItemConfig& ItemConfig() const { return _itemConfig; }
    PointView* CurrentPoint() const { return _currentPoint; }
    float JumpTime() const { return _jumpTime; }
    float RotateTime() const { return _rotateTime; }

    // Gathers every look under the item, inactive ones included.
    void Init() override;
    // Shows a random look of the kind (looks already shown stay shown) and records kind, price and highlight.
    void SetupItemView(::ItemType itemType);
    // Hides every look.
    void Reset() override;

    // Claims `point`, sits on it at once under `parent`, then `callback`.
    void ForceMoveToPoint(PointView* point, Action<> callback, eng::GameObject* parent);
    // Sits on `t` at once without touching any point.
    void ForceMoveTo(eng::GameObject* t, Action<> callback);
    // Claims `point` and hops onto it after `delay` (turning at once); lands with the landing effect.
    void MoveToFreePoint(PointView* point, Action<> callback, float delay, eng::GameObject* parent);
    // Frees the point held before (without forgetting it), claims nothing and hops onto `point`.
    void MoveToFreePointNotClaim(PointView* point, Action<> callback, float delay);
    // Claims and hops at once; lands with a punch along its forward axis and no callback.
    void MoveToPoint(PointView* point, eng::GameObject* parent);
    // Claims `point` and flies there along a high arc, turning by the angles of `t`.
    void MoveTo(PointView* point, Action<> callback, eng::GameObject* t);
    // Claims `point` and flies there along a curve that bulges forward and up, spinning from random angles.
    void MoneyMove(PointView* point, Action<> callback, eng::GameObject* t);

    static constexpr float kArcHeight = 15;
    static constexpr int kArcResolution = 10;
    static constexpr int kBezierPoints = 15;
    // resolution + 1 points from start to end whose height rises to height / (resolution / 2) and falls
    // back to 0; the heights of start and end are not used. `out` holds resolution + 1 points.
    static void CalculateArc(eng::Vec3 start, eng::Vec3 end, float height, int resolution,
                             std::span<eng::Vec3> out);
    // `out.size()` points of a cubic curve whose two inner control points are both `control`.
    static void GenerateBezierCurvePoints(eng::Vec3 start, eng::Vec3 control, eng::Vec3 end,
                                          std::span<eng::Vec3> out);

  protected:
    // Frees the point held before, occupies `point`, switches the item on and attaches it to `parent`
    // keeping its place in the world.
    void Claim(PointView* point, eng::GameObject* parent);
    // The hop to local zero with its turn; `callback` after the landing effect has started.
    void Hop(float delay, Action<> callback);
    // The landing effect: settle the turn, punch the scale, then back to scale 1.
    void OnDestinationComplete();

    std::vector<ViewConfig*> _viewConfigs;
    PointView* _currentPoint = nullptr;
    float _jumpTime = 0.66f;
    float _rotateTime = 0.5f;

  private:
    ViewConfig* ConfigOf(::ItemType type) const;

    ::ItemConfig _itemConfig;
    // The first look of each kind, by kind number, so a hand-out looks nothing up.
    std::array<ViewConfig*, 8> _configByKind{};
};
