#pragma once
// One state of an animator controller: a named motion of a given length, looping or holding its last pose,
// with events at normalized times that name an operation of the animated object.
#include <string>
#include <vector>

namespace eng {

template <class T>
class TypeBuilder;

struct AnimationEvent {
    float time = 0;        // normalized, 0..1 of the state's length
    std::string function;  // handed to the object's event receivers

    static void Describe(TypeBuilder<AnimationEvent>& b);
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    float speed = 1;
    // Optional float parameter that multiplies the speed (a walk that quickens with the walking speed).
    std::string speedParameter;
    std::vector<AnimationEvent> events;

    static void Describe(TypeBuilder<AnimatorState>& b);
};

}  // namespace eng
