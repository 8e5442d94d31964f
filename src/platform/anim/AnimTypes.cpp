/*
 * Adds two enums with their value names, then the animation records, the controller asset and two
 * components to the engine's type registry.
 */
#include "AnimTypes.h"

#include "Animator.h"
#include "AnimatorController.h"
#include "RigWeights.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterAnimTypes() {
    // Names and numbers are paired by hand, so a reordered or added enumerator needs the same
    // change here. AnimatorParameter's type and AnimatorCondition's mode hold these two enums.
    Enums::Register<AnimatorParameterType>("AnimatorParameterType",
                                           {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    Enums::Register<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    TypeRegistry& r = TypeRegistry::Instance();
    r.AddRecord<AnimatorParameter>("AnimatorParameter");
    r.AddRecord<AnimationEvent>("AnimationEvent");
    r.AddRecord<AnimatorState>("AnimatorState");
    r.AddRecord<AnimatorCondition>("AnimatorCondition");
    r.AddRecord<AnimatorTransition>("AnimatorTransition");
    r.AddRecord<RigLayerWeight>("RigLayerWeight");
    r.AddAsset<AnimatorController>("AnimatorController");
    r.AddComponent<Animator>("Animator");
    r.AddComponent<RigWeights>("RigWeights");
}

}  // namespace eng
