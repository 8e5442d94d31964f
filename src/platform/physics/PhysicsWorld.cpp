#include "PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Collider.h"
#include "LayerMatrix.h"
#include "PlaneGeometry.h"
#include "TriggerTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

// Nothing here simulates motion: colliders move with their transforms. The world keeps every collider's
// footprint in a Box2D broad phase and, per collider, the pairs whose padded boxes touch (as a Box2D world
// keeps contacts). Each fixed step reads again only the colliders whose transform, layer, trigger flag or
// size changed, finds their new pairs in the broad phase, and tests the exact footprints of the pairs they
// are in; every other pair keeps its answer. The broad phase sees the same inserts, moves and removals, in
// the same order, as it would inside a Box2D world of sensor bodies, so queries report colliders in the same
// order too.
struct PhysicsBody {
    Collider* collider = nullptr;
    b2PolygonShape box;
    b2CircleShape circle;
    bool isBox = false;
    b2Transform xf;
    std::int32_t proxy = b2BroadPhase::e_nullProxy;
    // What the last read saw: the transform's world version and the designer's values.
    std::uint32_t seenVersion = 0;
    Vec3 seenCenter;
    float seenFields[4] = {};
    std::vector<std::uint32_t> pairs;  // indices into the world's pair store
    bool pending = false;              // its pairs must be tested at the next step

    const b2Shape* Shape() const { return isBox ? static_cast<const b2Shape*>(&box) : &circle; }
};

namespace {

// Box2D refuses degenerate polygons; flat floors still need a footprint.
constexpr float kMinHalf = 0.02f;
constexpr std::size_t kPairsPerBody = 16;

bool InMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

bool Related(const GameObject& a, const GameObject& b) {
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

bool SameOutline(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.half == b.half && a.radius == b.radius;
}

b2AABB BoundsOf(const PhysicsBody& b) {
    b2AABB aabb;
    b.Shape()->ComputeAABB(&aabb, b.xf, 0);
    return aabb;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Pair {
        PhysicsBody* a = nullptr;
        PhysicsBody* b = nullptr;
        bool overlapping = false;  // footprints touch and the pair may raise events
        std::uint32_t testedAt = 0;
    };

    b2BroadPhase broadPhase;
    LayerMatrix matrix;
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // every body ever made; spare ones are reused
    std::vector<PhysicsBody*> spareBodies;
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> sparePairs;
    std::vector<PhysicsBody*> pending;  // bodies whose pairs need testing at the next step
    std::uint32_t step = 0;
    TriggerTracker tracker;
    std::uint32_t nextId = 1;
    long syncedFrame = -1;
    double syncedFixedTime = -1;
    std::vector<Collider*> scratch;
    // Added since the last full read: code usually sets a new collider's size right after adding it, so
    // these are read again before each query until the next full read.
    std::vector<Collider*> fresh;

    // Only pairs that can raise trigger events are kept.
    bool ShouldPair(const Collider& a, const Collider& b) const {
        return (a._trigger || b._trigger) && matrix.Collide(a._layer, b._layer);
    }

    static void BuildShape(PhysicsBody& body, const ColliderShape& s) {
        body.isBox = s.kind == ColliderShape::Kind::Box;
        if (body.isBox)
            body.box.SetAsBox(std::max(s.half.x, kMinHalf), std::max(s.half.y, kMinHalf));
        else
            body.circle.m_radius = std::max(s.radius, kMinHalf);
    }

    void MarkPending(PhysicsBody& body) {
        if (body.pending) return;
        body.pending = true;
        pending.push_back(&body);
    }

    void Remember(PhysicsBody& body) {
        const Collider& c = *body.collider;
        body.seenVersion = c.gameObject().transform().WorldVersion();
        body.seenCenter = c.center;
        c.ShapeFields(body.seenFields);
    }

    bool NeedsRead(const PhysicsBody& body) const {
        const Collider& c = *body.collider;
        const GameObject& o = c.gameObject();
        if (o.transform().WorldVersion() != body.seenVersion || o.Layer() != c._layer ||
            c.isTrigger != c._trigger || !(c.center == body.seenCenter))
            return true;
        float fields[4];
        c.ShapeFields(fields);
        return std::memcmp(fields, body.seenFields, sizeof fields) != 0;
    }

    // ---- pairs

    void AddPairOf(PhysicsBody& body, std::uint32_t index) { body.pairs.push_back(index); }
    static void DropPairOf(PhysicsBody& body, std::uint32_t index) {
        auto it = std::find(body.pairs.begin(), body.pairs.end(), index);
        if (it == body.pairs.end()) return;
        *it = body.pairs.back();
        body.pairs.pop_back();
    }
    void DestroyPair(std::uint32_t index) {
        Pair& p = pairs[index];
        DropPairOf(*p.a, index);
        DropPairOf(*p.b, index);
        p = Pair{};
        sparePairs.push_back(index);
    }
    void DestroyPairsOf(PhysicsBody& body) {
        while (!body.pairs.empty()) DestroyPair(body.pairs.back());
    }

    // Called by the broad phase for every pair of padded boxes that began to touch.
    void AddPair(void* userA, void* userB) {
        auto* a = static_cast<PhysicsBody*>(userA);
        auto* b = static_cast<PhysicsBody*>(userB);
        if (!ShouldPair(*a->collider, *b->collider)) return;
        const PhysicsBody* fewer = a->pairs.size() <= b->pairs.size() ? a : b;
        const PhysicsBody* other = fewer == a ? b : a;
        for (std::uint32_t i : fewer->pairs)
            if (pairs[i].a == other || pairs[i].b == other) return;
        std::uint32_t index;
        if (!sparePairs.empty()) {
            index = sparePairs.back();
            sparePairs.pop_back();
        } else {
            index = static_cast<std::uint32_t>(pairs.size());
            pairs.emplace_back();
        }
        pairs[index] = Pair{a, b, false, 0};
        AddPairOf(*a, index);
        AddPairOf(*b, index);
        Test(index);
    }

    // Whether the pair overlaps now: footprints touching (Box2D's own test), shared height, and the two not
    // parts of one object.
    void Test(std::uint32_t index) {
        Pair& p = pairs[index];
        if (p.testedAt == step) return;
        p.testedAt = step;
        const Collider& a = *p.a->collider;
        const Collider& b = *p.b->collider;
        p.overlapping = b2TestOverlap(p.a->Shape(), 0, p.b->Shape(), 0, p.a->xf, p.b->xf) &&
                        !(a._shape.yMax < b._shape.yMin || b._shape.yMax < a._shape.yMin) &&
                        !Related(a.gameObject(), b.gameObject());
    }

    // The pairs of a body that changed: gone when the filter or the padded boxes no longer allow them,
    // tested again otherwise.
    void Retest(PhysicsBody& body) {
        for (std::size_t i = 0; i < body.pairs.size();) {
            std::uint32_t index = body.pairs[i];
            Pair& p = pairs[index];
            if (!ShouldPair(*p.a->collider, *p.b->collider) ||
                !broadPhase.TestOverlap(p.a->proxy, p.b->proxy)) {
                DestroyPair(index);  // swaps the last pair into slot i
                continue;
            }
            Test(index);
            ++i;
        }
    }

    // ---- reading transforms

    void Sync(Collider& c) {
        PhysicsBody& body = *c._body;
        ColliderShape s = c.WorldShape();
        ColliderShape old = c._shape;
        c._shape = s;
        Remember(body);
        if (!SameOutline(old, s)) {
            // A new outline is a new proxy, made where the body still is, then moved below.
            DestroyPairsOf(body);
            broadPhase.DestroyProxy(body.proxy);
            BuildShape(body, s);
            body.proxy = broadPhase.CreateProxy(BoundsOf(body), &body);
        }
        if (!(old.center == s.center) || old.angle != s.angle) {
            body.xf.Set(b2Vec2(s.center.x, s.center.y), s.angle);
            broadPhase.MoveProxy(body.proxy, BoundsOf(body), b2Vec2(0, 0));
        }
        int layer = c.gameObject().Layer();
        if (layer != c._layer || c.isTrigger != c._trigger) {
            c._layer = layer;
            c._trigger = c.isTrigger;
            broadPhase.TouchProxy(body.proxy);  // finds the pairs the new filter allows
        }
        // Even with the same shape (a re-parented collider) the pairs are tested again: it may now be part of
        // the other side.
        MarkPending(body);
    }

    void Refilter(Collider& c) {
        broadPhase.TouchProxy(c._body->proxy);
        MarkPending(*c._body);
    }

    void SyncAll(const Time& time) {
        for (Collider* c : colliders)
            if (NeedsRead(*c->_body)) Sync(*c);
        fresh.clear();
        syncedFrame = time.frameCount;
        syncedFixedTime = time.fixedTime;
    }

    PhysicsBody& NewBody() {
        if (!spareBodies.empty()) {
            PhysicsBody* b = spareBodies.back();
            spareBodies.pop_back();
            return *b;
        }
        bodies.push_back(std::make_unique<PhysicsBody>());
        // Room for the pairs a volume usually has, so steps do not grow the list one pair at a time.
        bodies.back()->pairs.reserve(kPairsPerBody);
        return *bodies.back();
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<Impl>()), _engine(&engine) {
    _impl->pairs.reserve(256);
    _impl->sparePairs.reserve(256);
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
    for (Collider* c : _impl->colliders) _impl->Refilter(*c);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    _impl->matrix.Set(a, b, collide);
    for (Collider* c : _impl->colliders) _impl->Refilter(*c);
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
    PhysicsBody& body = im.NewBody();
    body.collider = &c;
    body.xf.Set(b2Vec2(c._shape.center.x, c._shape.center.y), c._shape.angle);
    Impl::BuildShape(body, c._shape);
    body.proxy = im.broadPhase.CreateProxy(BoundsOf(body), &body);
    im.Remember(body);
    c._body = &body;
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
    PhysicsBody& body = *c._body;
    im.DestroyPairsOf(body);
    im.broadPhase.DestroyProxy(body.proxy);
    if (body.pending) std::erase(im.pending, &body);
    body.collider = nullptr;
    body.proxy = b2BroadPhase::e_nullProxy;
    body.pending = false;
    im.spareBodies.push_back(&body);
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

void PhysicsWorld::Step(float /*dt*/) {
    Impl& im = *_impl;
    ++im.step;
    im.SyncAll(_engine->time());
    // New pairs are tested as they are found; then the pairs of everything that changed.
    im.broadPhase.UpdatePairs(&im);
    for (PhysicsBody* body : im.pending) {
        body->pending = false;
        im.Retest(*body);
    }
    im.pending.clear();
    im.tracker.BeginStep();
    for (const Impl::Pair& p : im.pairs)
        if (p.a && p.overlapping) im.tracker.AddOverlap(*p.a->collider, *p.b->collider);
    im.tracker.EndStep();
}

namespace {
struct AreaQuery {
    const b2BroadPhase* broadPhase;
    std::vector<Collider*>* out;
    bool QueryCallback(std::int32_t proxy) {
        out->push_back(static_cast<PhysicsBody*>(broadPhase->GetUserData(proxy))->collider);
        return true;
    }
};
}  // namespace

void PhysicsWorld::QueryArea(Vec2 lo, Vec2 hi, std::vector<Collider*>& out) {
    SyncIfStale();
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    std::size_t first = out.size();
    AreaQuery query{&_impl->broadPhase, &out};
    _impl->broadPhase.Query(&query, box);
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
