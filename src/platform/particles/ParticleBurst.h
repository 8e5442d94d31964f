#pragma once
// A batch of particles emitted at a moment of the emitter's cycle, repeated `cycles` times `interval` apart.
namespace eng {

template <class T>
class TypeBuilder;

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;

    static void Describe(TypeBuilder<ParticleBurst>& b);
};

}  // namespace eng
