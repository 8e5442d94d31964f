#pragma once
// A trigger volume that relays the physics' enter, stay and exit reports to its listeners, unfiltered.
#include "common/BaseView.h"
#include "platform/core/Event.h"

namespace eng {
class Collider;
}

class CollisionListener : public BaseView {
  public:
    eng::Event<CollisionListener, eng::Collider*> OnEnter;
    eng::Event<CollisionListener, eng::Collider*> OnStay;
    eng::Event<CollisionListener, eng::Collider*> OnExit;

    void OnTriggerEnter(eng::Collider& other) override { OnEnter.Raise(&other); }
    void OnTriggerStay(eng::Collider& other) override { OnStay.Raise(&other); }
    void OnTriggerExit(eng::Collider& other) override { OnExit.Raise(&other); }
};
