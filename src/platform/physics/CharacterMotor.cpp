/*
 * Moves a character among solid colliders without a physics step. Move gathers nearby solids,
 * pushes the footprint circle out of walls, sweeps and slides it in the XZ plane, then settles the
 * height on the highest floor below. Wall checks use the feet and head measured before the move.
 * SimpleMove builds on Move and relies on the _grounded left by the previous call. In the Vec2
 * values here, y holds the world z.
 */
#include "CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Collider.h"
#include "PhysicsWorld.h"
#include "PlaneGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
// Gap kept between the character and what it touches, so the next move starts clear of it.
constexpr float kSkin = 0.002f;
// How far below the feet a floor still counts as stood on.
constexpr float kGroundSnap = 0.01f;
// One wall is handled per slide; motion left after the last is dropped.
constexpr int kSlides = 3;

float Dot2(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

void CharacterMotor::Describe(TypeBuilder<CharacterMotor>& b) {
    b.Field("radius", &CharacterMotor::radius)
        .Range(0.001, 1000)
        .Field("height", &CharacterMotor::height)
        .Range(0, 1000)
        .Field("center", &CharacterMotor::center)
        .Field("stepOffset", &CharacterMotor::stepOffset)
        .AtLeast(0)
        .Field("gravity", &CharacterMotor::gravity);
}

CharacterMotor::Body CharacterMotor::Measure() const {
    const Transform& t = transform();
    Vec3 c = t.TransformPoint(center);
    Vec3 s = t.LossyScale();
    float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.z));
    float half = std::max(std::fabs(height) * std::fabs(s.y) * 0.5f, r);
    return {{c.x, c.z}, r, c.y - half, c.y + half};
}

bool CharacterMotor::Blocks(const Collider& c, const Body& body) const {
    const ColliderShape& s = c.SyncedShape();
    // With feet at 0 and stepOffset 0.3, a top at 0.3 is floor and one at 0.5 is a wall.
    return s.yMax > body.feet + stepOffset && s.yMin < body.head;
}

bool CharacterMotor::Depenetrate(Vec2& p, float r, const Body& body) {
    bool pushed = false;
    // Leaving one solid can push the circle into another, so passes repeat until one finds no
    // overlap, four at most.
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (Collider* c : _solids) {
            if (!Blocks(*c, body)) continue;
            float depth;
            Vec2 n;
            if (!plane::CirclePenetration(p, r, c->SyncedShape(), depth, n)) continue;
            p = p + n * (depth + kSkin);
            any = pushed = true;
        }
        if (!any) break;
    }
    return pushed;
}

int CharacterMotor::Move(Vec3 delta) {
    Transform& t = transform();
    Vec3 start = t.Position();
    Body body = Measure();
    // From the object's position to the capsule's centre; taken off again at the end to place the
    // object.
    Vec2 offset = body.p - Vec2{start.x, start.z};
    PhysicsWorld* world = PhysicsWorld::Find(engine());
    int flags = kCollidedNone;
    Vec2 p = body.p, d{delta.x, delta.z};
    float feet = body.feet + delta.y;

    _solids.clear();
    if (world) {
        // Everything the swept footprint could reach, floors included.
        float pad = body.r + kSkin * 4 + 0.01f;
        Vec2 lo{std::min(p.x, p.x + d.x) - pad, std::min(p.y, p.y + d.y) - pad};
        Vec2 hi{std::max(p.x, p.x + d.x) + pad, std::max(p.y, p.y + d.y) + pad};
        _found.clear();
        world->QueryArea(lo, hi, _found);
        for (Collider* c : _found) {
            // Triggers, the character's own volumes and layers it does not touch never block it.
            if (c->isTrigger) continue;
            const GameObject& other = c->gameObject();
            if (&other == &gameObject() || other.IsDescendantOf(gameObject())) continue;
            if (!world->LayersCollide(gameObject().Layer(), other.Layer())) continue;
            _solids.push_back(c);
        }
    }

    if (!_solids.empty()) {
        if (Depenetrate(p, body.r, body)) flags |= kCollidedSides;
        Vec2 lastNormal;
        bool hadNormal = false;
        for (int slide = 0; slide < kSlides && Dot2(d, d) > 1e-14f; ++slide) {
            // t is a fraction of d, so starting at 2 means "no hit" unless a sweep finds something
            // nearer.
            plane::SweepHit first{2, {}};
            for (Collider* c : _solids) {
                if (!Blocks(*c, body)) continue;
                plane::SweepHit h;
                if (plane::SweepCircle(p, body.r, d, c->SyncedShape(), h) && h.t < first.t) first = h;
            }
            if (first.t > 1) {
                p = p + d;
                d = {};
                break;
            }
            flags |= kCollidedSides;
            p = p + d * first.t + first.normal * kSkin;
            Vec2 rest = d * (1 - first.t);
            float into = Dot2(rest, first.normal);
            // Removes only the part heading into the wall: a rest of (1, -1) against normal (0, 1)
            // becomes (1, 0).
            if (into < 0) rest = rest - first.normal * into;
            // Sliding off one wall back into the previous one: wedged in a corner.
            if (hadNormal && Dot2(rest, lastNormal) < 0) rest = {};
            lastNormal = first.normal;
            hadNormal = true;
            d = rest;
        }
        if (Depenetrate(p, body.r, body)) flags |= kCollidedSides;

        // Stand on the highest floor under the footprint, stepping up by at most stepOffset.
        float support = -std::numeric_limits<float>::infinity();
        for (Collider* c : _solids) {
            const ColliderShape& s = c->SyncedShape();
            if (s.yMax > body.feet + stepOffset + 1e-4f) continue;
            float depth;
            Vec2 n;
            if (!plane::CirclePenetration(p, body.r, s, depth, n)) continue;
            support = std::max(support, s.yMax);
        }
        // Floors are chosen from the old feet height, so a fast fall cannot skip one: from 5 with
        // delta -10, a floor at 0 still catches the feet at -5.
        _grounded = feet <= support + kGroundSnap;
        if (_grounded) {
            // A rising character keeps its height unless the floor is above its feet, so a small
            // upward move is not pulled back down.
            if (feet < support || delta.y <= 0) feet = support;
            flags |= kCollidedBelow;
        }
    } else {
        p = p + d;
        _grounded = false;
    }

    Vec2 planePos = p - offset;
    // Applies the change in feet height, as the object's position need not be at the feet.
    Vec3 end{planePos.x, start.y + (feet - body.feet), planePos.y};
    t.SetPosition(end);
    Engine* e = engine();
    float dt = e ? e->time().deltaTime : 0;
    // Measured from the actual displacement, so blocked motion, push-outs and steps all count.
    _velocity = dt > 0 ? (end - start) / dt : Vec3{};
    return flags;
}

int CharacterMotor::SimpleMove(Vec3 velocity) {
    Engine* e = engine();
    float dt = e ? e->time().deltaTime : 0;
    // Fall speed is positive downward. Leaving a ledge, the first ungrounded call at 0.1 s and
    // gravity 9.81 reaches 0.981 and drops 0.0981.
    _fallSpeed = _grounded ? 0 : _fallSpeed + gravity * dt;
    // velocity.y is ignored. On the ground the vertical part is zero, which lets Move hold the
    // feet to the floor.
    return Move({velocity.x * dt, -_fallSpeed * dt, velocity.z * dt});
}

}  // namespace eng
