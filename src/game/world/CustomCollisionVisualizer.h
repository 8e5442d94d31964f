/*
 * Ties a scene marker to a collision listener. Both are pointers set through the registered
 * fields; Start subscribes the two animation methods and keeps the connections, and without a
 * listener it subscribes nothing.
 */
#pragma once
// Swells a marker while something stands in a trigger volume.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class CollisionListener;
namespace eng {
class Collider;
}

class CustomCollisionVisualizer : public eng::Component {
  public:
    void Start() override;
    void AnimateIn(eng::Collider* collider);
    void AnimateOut(eng::Collider* collider);

    static void Describe(eng::TypeBuilder<CustomCollisionVisualizer>& b);

    CollisionListener* _collisionListener = nullptr;
    eng::GameObject* _visualizer = nullptr;

  private:
    eng::Connection _entered, _left;
};
