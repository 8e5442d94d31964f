#pragma once
// A particle emitter. It emits over time and in bursts, moves its particles under gravity and drops them at
// the end of their lifetime; its live particles can be read and set back (to kill or change them). The
// buffer is sized to maxParticles when the emitter wakes (and again by Play/Emit/SetParticles if
// maxParticles changed), so simulating never allocates; emissions beyond the buffer are dropped.
//
// It simulates in the engine's Update with scaled time (unscaled with useUnscaledTime) in every mode, so
// code reading particles behaves the same headless and windowed. Emission times within a frame are spread
// over the frame, so the count emitted does not depend on the frame length.
//
// Play on an emitter that is emitting does nothing; otherwise it starts a new cycle. A non-looping emitter
// stops emitting after `duration` and stops playing once its last particle has died. Stop ends emission and
// lets the live particles finish (or removes them with `clear`). Play/Stop/Clear reach the emitters under
// this object too unless told otherwise.
#include <span>
#include <vector>

#include "Particle.h"
#include "ParticleBurst.h"
#include "ParticleLook.h"
#include "ParticleRandom.h"
#include "ParticleShape.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class Engine;
struct ParticleRegistry;

class ParticleSystem : public Component {
  public:
    // Cycle.
    float duration = 5;  // seconds
    bool looping = true;
    bool playOnAwake = true;  // plays at the first update after the object is enabled
    bool useUnscaledTime = false;
    // Start values: ranges are [min, max], picked at random per particle.
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // the colour is picked between startColor and this
    // Over the lifetime.
    float endSize = 1;  // size at death as a factor of the start size
    bool colorOverLifetime = false;
    Color endColor = Color::Clear();
    float gravityModifier = 0;  // times 9.81 units/s² downward in the scene
    // Emission.
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // degrees, cone only
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int randomSeed = 0;  // 0: derived from the object's name and the order emitters first played
    // Drawing only.
    ParticleLook look = ParticleLook::Spot;
    float spin = 0;  // degrees per second each particle turns at most (either way, its own speed)

    ParticleSystem() = default;
    ~ParticleSystem() override;

    static void Describe(TypeBuilder<ParticleSystem>& b);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    bool IsPlaying() const { return _rt.playing; }
    bool IsEmitting() const { return _rt.emitting; }
    bool IsAlive() const { return _rt.emitting || _rt.count > 0; }
    float Time() const;  // seconds into the current cycle
    float Duration() const { return duration; }

    int ParticleCount() const { return _rt.count; }
    int MaxParticles() const { return maxParticles; }
    // Particles the buffer holds without allocating.
    int Capacity() const { return static_cast<int>(_rt.buffer.size()); }
    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with `particles` (as many as fit); those with no remaining lifetime are
    // dropped. Does not allocate unless maxParticles changed.
    void SetParticles(std::span<const Particle> particles);
    // The live particles in place; a particle whose remaining lifetime is set to 0 here dies at the next
    // step.
    std::span<const Particle> Particles() const {
        return {_rt.buffer.data(), static_cast<std::size_t>(_rt.count)};
    }
    std::span<Particle> MutableParticles() {
        return {_rt.buffer.data(), static_cast<std::size_t>(_rt.count)};
    }
    // A particle's position in the scene.
    Vec3 WorldPosition(const Particle& p) const;

    // Every enabled emitter in the scenes of `engine`, in the order they were enabled, for the renderer.
    static std::span<ParticleSystem* const> EnabledSystems(Engine& engine);

    // Makes the particle buffer now, for an emitter that is switched off at the start and shows up in play:
    // otherwise it is made when the emitter first wakes.
    void Prepare();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    struct Runtime {
        std::vector<Particle> buffer;
        int count = 0;
        double time = 0;  // since the cycle began; loops count on
        double emitCarry = 0;
        bool playing = false, emitting = false, fresh = false;
        bool seeded = false;
        bool autoPlayPending = false;
        ParticleRandom random;
    };
    struct Frame {
        Mat4 toWorld;
        Quat rotation;
        Vec3 gravity;  // in simulation space
    };

    template <class F>
    void ForTree(bool withChildren, F&& f);
    void EnsureBuffer();
    void EnsureSeed();
    std::uint64_t NextSeedCount();
    void Leave();
    Frame CurrentFrame() const;
    void Age(float dt, Vec3 gravity);
    void EmitOver(float dt, const Frame& frame);
    bool Spawn(float age, const Frame& frame);
    void ApplyOverLifetime(Particle& p) const;

    Runtime _rt;
    ParticleRegistry* _registry = nullptr;  // the list this emitter is enabled in
};

}  // namespace eng
