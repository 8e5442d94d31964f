#pragma once
// Base of the collider components: a volume on its object's physics layer, solid or a trigger. While it is
// enabled on an active object it belongs to the engine's PhysicsWorld, which reads its transform every fixed
// step (and before queries), so colliders move with tweens and code without any dynamics.
#include <cstdint>

#include "Bounds.h"
#include "ColliderShape.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class PhysicsWorld;
struct PhysicsBody;

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center;  // local offset of the volume from the object

    Collider() = default;
    ~Collider() override;

    int attachedLayer() const;
    // World box around the volume, from the transform as it is now.
    Bounds bounds() const;
    // The world volume from the transform as it is now.
    ColliderShape WorldShape() const;
    // The world volume as the physics last read it.
    const ColliderShape& SyncedShape() const { return _shape; }
    Vec3 ClosestPoint(Vec3 point) const;
    // Part of the physics world (enabled on an active object).
    bool InWorld() const { return _world != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnEngineDestroy() override;

  protected:
    // The volume from the object's world matrix.
    virtual ColliderShape ShapeFrom(const Mat4& localToWorld) const = 0;
    // The designer's size values of the kind (unused ones 0): the world reads the volume again when they
    // change.
    virtual void ShapeFields(float (&out)[4]) const = 0;

  private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    PhysicsWorld* _world = nullptr;
    PhysicsBody* _body = nullptr;
    std::uint32_t _id = 0;     // per registration, 0 while out of the world
    std::uint32_t _index = 0;  // position in the world's list
    ColliderShape _shape;
    int _layer = 0;
    bool _trigger = false;
};

// World axes of a transform matrix, used by the shapes.
struct WorldFrame {
    Vec3 origin;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float angle = 0;  // plane rotation (see ColliderShape)
};
WorldFrame FrameOf(const Mat4& localToWorld, Vec3 localCenter);

}  // namespace eng
