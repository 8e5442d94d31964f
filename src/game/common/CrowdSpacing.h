#pragma once
// Keeps walkers from walking through one another and through the worker. Every character that takes up room
// joins with its body and radius while it is about (the worker, customers, helpers); a walker asks, each
// frame, for a step aside that takes it around whoever stands in its way. Only the sideways part of the push
// is given, so walkers step round and keep going, never backwards; near its destination a walker gets none,
// so queues and places still form where they are meant to. Stepping aside never takes a walker off the
// walkable mesh: into a machine or a counter, or across a machine's corner on its way back to its path.
//
//   eng::Vec3 aside = CrowdSpacing::Of(engine).Aside(gameObject(), forward, remaining, share * speed * dt);
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

class CrowdSpacing {
  public:
    static constexpr float kNoPushWithin = 1.0f;  // metres from the destination
    static constexpr float kRangeOfReach = 2.5f;  // the push starts this many touching distances away
    static constexpr int kMaxMembers = 256;

    // How far from the walkable mesh a spot may lie and still count as on it.
    static constexpr float kOnMesh = 0.01f;

    static CrowdSpacing& Of(eng::Engine& engine);

    explicit CrowdSpacing(eng::Engine& engine) : _engine(&engine) { _members.reserve(kMaxMembers); }

    // A body that goes away without leaving (its scene unloaded) is forgotten.
    void Join(const eng::GameObject& body, float radius);
    void Leave(const eng::GameObject& body);
    int Members() const { return static_cast<int>(_members.size()); }

    // The step aside for `self`, which steps `forward` (in the ground plane) along its way this frame with
    // `remaining` metres to go: at most `step` long sideways, and, once it has been stepped aside on this
    // walk, what keeps it on the walkable mesh as well (it slides along a machine's edge instead of
    // entering).
    eng::Vec3 Aside(const eng::GameObject& self, eng::Vec3 forward, float remaining, float step);

  private:
    struct Member {
        const eng::GameObject* body;
        std::weak_ptr<const void> life;
        float radius;
        bool displaced = false;  // stepped aside since it last arrived: off the line of its way
    };
    eng::Engine* _engine;
    std::vector<Member> _members;
};
