/*
 * Stores weighted layers in a plain list and finds them by position or by name. A failed name
 * lookup yields -1, which the range checks in the accessors turn into a zero read or an ignored
 * write, so callers need no check of their own.
 */
#include "RigWeights.h"

#include "platform/core/TypeRegistry.h"

namespace eng {

void RigLayerWeight::Describe(TypeBuilder<RigLayerWeight>& b) {
    b.Field("name", &RigLayerWeight::name)
        .Field("weight", &RigLayerWeight::weight)
        .Range(0, 1)
        .Field("target", &RigLayerWeight::target);
}

void RigWeights::Describe(TypeBuilder<RigWeights>& b) {
    b.Field("layers", &RigWeights::layers);
}

// Linear search; with duplicate names the first layer wins.
int RigWeights::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Does not look for an existing layer of that name, so a second one is reachable by its index
// only.
int RigWeights::AddLayer(std::string name, float weight, GameObject* target) {
    layers.push_back({std::move(name), Clamp01(weight), target});
    return LayerCount() - 1;
}

float RigWeights::Weight(int index) const {
    return index >= 0 && index < LayerCount() ? layers[static_cast<std::size_t>(index)].weight : 0.0f;
}

void RigWeights::SetWeight(int index, float weight) {
    if (index >= 0 && index < LayerCount()) layers[static_cast<std::size_t>(index)].weight = Clamp01(weight);
}

void RigWeights::SetAllWeights(float weight) {
    for (auto& l : layers) l.weight = Clamp01(weight);
}

}  // namespace eng
