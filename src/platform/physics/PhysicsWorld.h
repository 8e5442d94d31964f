#pragma once
// The engine's physics: every enabled collider in the ground plane, the layer matrix, trigger events once
// per fixed step, and queries (rays, overlaps, areas) that read the colliders at any moment.
//
// One world exists per engine; PhysicsWorld::Of(engine) creates it on first use and installs its fixed-step
// hook. The application hands it the layer matrix of the project, for example
//   PhysicsWorld::Of(engine).SetLayerMatrix([&](int a, int b) { return project.LayersCollide(a, b); });
// Until then every layer touches every other. Trigger events go to the components of the colliders' own
// objects (see TriggerTracker for the exact rules).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "RaycastHit.h"
#include "platform/core/Math.h"

namespace eng {

class Collider;
class Engine;

class PhysicsWorld {
  public:
    static PhysicsWorld& Of(Engine& engine);
    // The engine's world if it exists yet.
    static PhysicsWorld* Find(const Engine* engine);
    // Made by the engine (Of), whose fixed steps it takes.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Layer collision matrix. A pair of layers touches only if `collide` says so both ways round.
    void SetLayerMatrix(const std::function<bool(int, int)>& collide);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Nearest hit along the ray within maxDistance on the layers of `layerMask` (bit n = layer n). A ray
    // that starts inside a volume hits it at distance 0.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = true);
    // Colliders on the masked layers that touch the sphere; appended to `out`, the count returned.
    int OverlapSphere(Vec3 center, float radius, int layerMask, std::vector<Collider*>& out,
                      bool hitTriggers = true);
    // Colliders whose footprint box touches the plane rectangle [lo, hi] (scene x,z), any layer.
    void QueryArea(Vec2 lo, Vec2 hi, std::vector<Collider*>& out);

    // Reads every collider's transform now. Queries do it themselves once per frame and fixed step; call
    // this after moving colliders when a query in the same frame must see it.
    void SyncTransforms();
    // One fixed step: read transforms, find overlaps, send trigger events. The engine hook calls it.
    void Step(float dt);

    int ColliderCount() const;
    // Whether two colliders overlapped at the last step (after layer and trigger filtering).
    bool Overlapping(const Collider& a, const Collider& b) const;

  private:
    friend class Collider;
    void Add(Collider& c);
    void Remove(Collider& c, bool notify);
    void SyncIfStale();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Engine* _engine;
    std::uint64_t _hook = 0;
};

}  // namespace eng
