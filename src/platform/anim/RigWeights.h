#pragma once
// Named constraint layers of a character (the arms that reach for a carried stack), each with a weight in
// 0..1 that blends the part from its animated pose toward the layer's target. Code sets the weights (and
// tweens them through a value tween calling SetWeight); the renderer reads them to pose the body.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace eng {

template <class T>
class TypeBuilder;

struct RigLayerWeight {
    std::string name;              // the part it bends, e.g. "LeftArm"
    float weight = 0;              // 0: animated pose, 1: fully at the target
    GameObject* target = nullptr;  // where the part reaches; optional

    static void Describe(TypeBuilder<RigLayerWeight>& b);
};

class RigWeights : public Component {
  public:
    std::vector<RigLayerWeight> layers;

    static void Describe(TypeBuilder<RigWeights>& b);

    int LayerCount() const { return static_cast<int>(layers.size()); }
    int LayerIndex(std::string_view name) const;  // -1 when there is none
    // Adds a layer (set-up code); returns its index.
    int AddLayer(std::string name, float weight = 0, GameObject* target = nullptr);

    // Out-of-range indices and unknown names read 0 and ignore writes. Weights are clamped to 0..1.
    float Weight(int index) const;
    void SetWeight(int index, float weight);
    float Weight(std::string_view name) const { return Weight(LayerIndex(name)); }
    void SetWeight(std::string_view name, float weight) { SetWeight(LayerIndex(name), weight); }
    // Every layer at once (both arms together).
    void SetAllWeights(float weight);
};

}  // namespace eng
