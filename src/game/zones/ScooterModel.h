#pragma once
// The scooter the worker rides while the speed boost runs; it is only shown and hidden.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class GameObject;
}

class ScooterModel : public eng::Component {
  public:
    std::vector<eng::GameObject*> wheels;

    static void Describe(eng::TypeBuilder<ScooterModel>& b) { b.Field("wheels", &ScooterModel::wheels); }

    void MoveTowards(float /*magnitude*/) {}
};
