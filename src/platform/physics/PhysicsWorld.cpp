#include "PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Collider.h"
#include "LayerMatrix.h"
#include "PlaneGeometry.h"
#include "TriggerTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {
namespace {

// Box2D refuses degenerate polygons; flat floors still need a footprint.
constexpr float kMinHalf = 0.02f;

Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool InMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

bool Related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

struct AreaQuery : b2QueryCallback {
    std::vector<Collider*>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(ColliderOf(f));
        return true;
    }
};

}  // namespace

// Every collider is a dynamic body with a sensor fixture and no gravity: Box2D makes contacts only where a
// body is dynamic, and sensors never push anything, so the simulation serves purely to find overlaps.
// Bodies are placed from the transforms before each step.
struct PhysicsWorld::Impl : b2ContactFilter {
    b2World world{b2Vec2(0, 0)};
    LayerMatrix matrix;
    std::vector<Collider*> colliders;
    TriggerTracker tracker;
    std::uint32_t nextId = 1;
    long syncedFrame = -1;
    double syncedFixedTime = -1;
    AreaQuery area;
    std::vector<Collider*> scratch;
    // Added since the last full read: code usually sets a new collider's size right after adding it, so
    // these are read again before each query until the next full read.
    std::vector<Collider*> fresh;

    Impl() {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetContactFilter(this);
    }

    // Only pairs that can raise trigger events need contacts.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = ColliderOf(fa);
        const Collider* b = ColliderOf(fb);
        return (a->_trigger || b->_trigger) && matrix.Collide(a->_layer, b->_layer);
    }

    static void BuildFixture(Collider& c) {
        const ColliderShape& s = c._shape;
        b2FixtureDef def;
        def.isSensor = true;
        def.density = 1;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        b2PolygonShape box;
        b2CircleShape circle;
        if (s.kind == ColliderShape::Kind::Box) {
            box.SetAsBox(std::max(s.half.x, kMinHalf), std::max(s.half.y, kMinHalf));
            def.shape = &box;
        } else {
            circle.m_radius = std::max(s.radius, kMinHalf);
            def.shape = &circle;
        }
        c._body->CreateFixture(&def);
    }

    static bool SameOutline(const ColliderShape& a, const ColliderShape& b) {
        return a.kind == b.kind && a.half == b.half && a.radius == b.radius;
    }

    void Sync(Collider& c) {
        ColliderShape s = c.WorldShape();
        ColliderShape old = c._shape;
        c._shape = s;
        if (!SameOutline(old, s)) {
            c._body->DestroyFixture(c._body->GetFixtureList());
            BuildFixture(c);
        }
        if (!(old.center == s.center) || old.angle != s.angle)
            c._body->SetTransform(b2Vec2(s.center.x, s.center.y), s.angle);
        int layer = c.gameObject().Layer();
        if (layer != c._layer || c.isTrigger != c._trigger) {
            c._layer = layer;
            c._trigger = c.isTrigger;
            Refilter(c);
        }
    }

    // Re-runs the contact filter for the collider's pairs, old and new.
    static void Refilter(Collider& c) {
        c._body->GetFixtureList()->Refilter();
        // Refiltering alone finds new pairs only after the next step's contact update; placing the body
        // again has them found before it.
        c._body->SetTransform(c._body->GetPosition(), c._body->GetAngle());
    }

    void SyncAll(const Time& time) {
        for (Collider* c : colliders) Sync(*c);
        fresh.clear();
        syncedFrame = time.frameCount;
        syncedFixedTime = time.fixedTime;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<Impl>()), _engine(&engine) {
    _hook = engine.AddPhaseHook(Engine::Phase::Physics, [this](float dt) { Step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
    _engine->RemovePhaseHook(_hook);
    // Colliders that outlive the world (never the case through the engine's own teardown) forget it.
    for (Collider* c : _impl->colliders) {
        c->_world = nullptr;
        c->_body = nullptr;
        c->_id = 0;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return engine.Service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(const Engine* engine) {
    return engine ? engine->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetLayerMatrix(const std::function<bool(int, int)>& collide) {
    _impl->matrix.Assign(collide);
    for (Collider* c : _impl->colliders) Impl::Refilter(*c);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    _impl->matrix.Set(a, b, collide);
    for (Collider* c : _impl->colliders) Impl::Refilter(*c);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return _impl->matrix.Collide(a, b);
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(_impl->colliders.size());
}

bool PhysicsWorld::Overlapping(const Collider& a, const Collider& b) const {
    return a._world == this && b._world == this && _impl->tracker.Overlapping(a, b);
}

void PhysicsWorld::Add(Collider& c) {
    if (c._world) return;
    Impl& im = *_impl;
    c._world = this;
    c._id = im.nextId++;
    c._index = static_cast<std::uint32_t>(im.colliders.size());
    im.colliders.push_back(&c);
    c._shape = c.WorldShape();
    c._layer = c.gameObject().Layer();
    c._trigger = c.isTrigger;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(c._shape.center.x, c._shape.center.y);
    def.angle = c._shape.angle;
    def.gravityScale = 0;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c._body = im.world.CreateBody(&def);
    Impl::BuildFixture(c);
    im.fresh.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c, bool notify) {
    if (c._world != this) return;
    Impl& im = *_impl;
    // Out of the world first, so that handlers run by the exits below see a consistent world.
    std::uint32_t index = c._index;
    im.colliders[index] = im.colliders.back();
    im.colliders[index]->_index = index;
    im.colliders.pop_back();
    std::erase(im.fresh, &c);
    im.world.DestroyBody(c._body);
    c._body = nullptr;
    c._world = nullptr;
    im.tracker.Forget(c, notify);
    c._id = 0;
}

void PhysicsWorld::SyncTransforms() {
    _impl->SyncAll(_engine->time());
}

void PhysicsWorld::SyncIfStale() {
    const Time& t = _engine->time();
    if (t.frameCount != _impl->syncedFrame || t.fixedTime != _impl->syncedFixedTime) {
        _impl->SyncAll(t);
        return;
    }
    for (Collider* c : _impl->fresh) _impl->Sync(*c);
}

void PhysicsWorld::Step(float dt) {
    Impl& im = *_impl;
    im.SyncAll(_engine->time());
    im.world.Step(dt, 1, 1);
    im.tracker.BeginStep();
    for (b2Contact* ct = im.world.GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching()) continue;
        Collider* a = ColliderOf(ct->GetFixtureA());
        Collider* b = ColliderOf(ct->GetFixtureB());
        // Volumes of one object or of one object and its parts make no events among themselves.
        if (!(a->_trigger || b->_trigger) || !im.matrix.Collide(a->_layer, b->_layer)) continue;
        if (Related(a->gameObject(), b->gameObject())) continue;
        // The plane finds the footprints; volumes must also share some height.
        if (a->_shape.yMax < b->_shape.yMin || b->_shape.yMax < a->_shape.yMin) continue;
        im.tracker.AddOverlap(*a, *b);
    }
    im.tracker.EndStep();
}

void PhysicsWorld::QueryArea(Vec2 lo, Vec2 hi, std::vector<Collider*>& out) {
    SyncIfStale();
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    std::size_t first = out.size();
    _impl->area.out = &out;
    _impl->world.QueryAABB(&_impl->area, box);
    // The broad phase works on padded boxes; keep only footprints that really reach the area.
    auto it = std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [&](Collider* c) {
        Vec2 clo, chi;
        plane::FootprintBox(c->_shape, clo, chi);
        return chi.x < lo.x || clo.x > hi.x || chi.y < lo.y || clo.y > hi.y;
    });
    out.erase(it, out.end());
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                           bool hitTriggers) {
    Vec3 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return false;
    float reach = std::min(maxDistance, 1e5f);
    Vec3 end = origin + dir * reach;
    std::vector<Collider*>& found = _impl->scratch;
    found.clear();
    QueryArea({std::min(origin.x, end.x), std::min(origin.z, end.z)},
              {std::max(origin.x, end.x), std::max(origin.z, end.z)}, found);
    bool any = false;
    for (Collider* c : found) {
        if (!InMask(layerMask, c->_layer)) continue;
        if (c->_trigger && !hitTriggers) continue;
        float distance;
        Vec3 normal;
        if (!plane::RayCast(origin, dir, reach, c->_shape, distance, normal)) continue;
        if (any && distance >= hit.distance) continue;
        any = true;
        hit = {c, origin + dir * distance, normal, distance};
    }
    return any;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out,
                                bool hitTriggers) {
    std::vector<Collider*>& found = _impl->scratch;
    found.clear();
    QueryArea({center.x - radius, center.z - radius}, {center.x + radius, center.z + radius}, found);
    int count = 0;
    for (Collider* c : found) {
        if (!InMask(layerMask, c->_layer)) continue;
        if (c->_trigger && !hitTriggers) continue;
        if ((plane::ClosestPoint(c->_shape, center) - center).SqrLength() > radius * radius) continue;
        out.push_back(c);
        ++count;
    }
    return count;
}

}  // namespace eng
