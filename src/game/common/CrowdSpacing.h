#pragma once
// Keeps walkers from walking through one another and through the worker. Every character that takes up room
// joins with its body and radius while it is about (the worker, customers, helpers); a walker asks, each
// frame, for a step aside that takes it around whoever stands in its way. Only the sideways part of the push
// is given, so walkers step round and keep going, never backwards; near its destination a walker gets none,
// so queues and places still form where they are meant to.
//
//   eng::Vec3 aside = CrowdSpacing::Of(engine).Aside(gameObject(), heading, remaining, speed * dt);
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

    static CrowdSpacing& Of(eng::Engine& engine);

    CrowdSpacing() { _members.reserve(kMaxMembers); }

    // A body that goes away without leaving (its scene unloaded) is forgotten.
    void Join(const eng::GameObject& body, float radius);
    void Leave(const eng::GameObject& body);
    int Members() const { return static_cast<int>(_members.size()); }

    // The step aside for `self` heading along `heading` (unit, in the ground plane) with `remaining` metres
    // to go, at most `step` long.
    eng::Vec3 Aside(const eng::GameObject& self, eng::Vec3 heading, float remaining, float step) const;

  private:
    struct Member {
        const eng::GameObject* body;
        std::weak_ptr<const void> life;
        float radius;
    };
    std::vector<Member> _members;
};
