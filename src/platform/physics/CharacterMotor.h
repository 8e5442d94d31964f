#pragma once
// Moves a character with collisions: collide-and-slide in the ground plane against solid colliders, with
// steps up onto low ledges and landing on whatever lies below. It reads the shapes directly, so Move works
// from Update (or anywhere) without waiting for a physics step.
//
// The character is an upright capsule of `radius` and `height` around `center`. A solid blocks it when its
// layer touches the character's layer, it is not part of the character's own object tree, and it rises
// more than `stepOffset` above the character's feet while reaching below its head. Lower solids are floor:
// the character stands on the highest one under its footprint.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Collider;
template <class T>
class TypeBuilder;

class CharacterMotor : public Component {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center{0, 1, 0};
    float stepOffset = 0.3f;
    float gravity = 9.81f;

    enum Flags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedBelow = 4 };

    CharacterMotor() = default;

    // Moves by `delta` (world units) and returns what it touched (Flags).
    int Move(Vec3 delta);
    // Moves at `velocity` over this frame's time in the plane; falls under gravity while not grounded.
    int SimpleMove(Vec3 velocity);

    bool isGrounded() const { return _grounded; }
    // Of the last move.
    Vec3 velocity() const { return _velocity; }

    static void Describe(TypeBuilder<CharacterMotor>& b);

  private:
    struct Body {
        Vec2 p;      // footprint centre in the plane
        float r;     // scaled radius
        float feet;  // bottom of the capsule
        float head;  // top of the capsule
    };
    Body Measure() const;
    // Rises above the step height and reaches the body (the solids are filtered already).
    bool Blocks(const Collider& c, const Body& body) const;
    bool Depenetrate(Vec2& p, float r, const Body& body);

    bool _grounded = false;
    float _fallSpeed = 0;
    Vec3 _velocity;
    std::vector<Collider*> _found;
    std::vector<Collider*> _solids;
};

}  // namespace eng
