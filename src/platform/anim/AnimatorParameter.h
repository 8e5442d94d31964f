#pragma once
// A named parameter of an animator controller and the value a fresh animator starts with.
#include <cstdint>
#include <string>

namespace eng {

template <class T>
class TypeBuilder;

enum class AnimatorParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;    // Float and Int
    bool defaultBool = false;  // Bool and Trigger

    static void Describe(TypeBuilder<AnimatorParameter>& b);
};

}  // namespace eng
