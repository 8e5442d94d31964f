/*
 * Moves and emits particles on the CPU. Update starts a pending autoplay and then calls Simulate,
 * which ages the live particles, emits for the time step and ends playback once a finished emitter
 * has no particles left. The live particles are the first _rt.count entries of _rt.buffer, and the
 * methods here keep that range compact. Timed emission and Emit both create particles through
 * Spawn, which needs the buffer sized and the random sequence seeded first; Play and Emit see to
 * both. Enabled emitters are listed in a ParticleRegistry shared per engine.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerFrame = 8;  // bursts of at most this many looping cycles are replayed per frame

}  // namespace

// The enabled emitters of one engine, in the order they were enabled, and how many emitters there have seeded
// themselves (each unseeded emitter draws a sequence of its own).
struct ParticleRegistry {
    // Plain pointers, not owned: Leave must take an emitter out before it is destroyed.
    std::vector<ParticleSystem*> enabled;
    std::uint64_t seeded = 0;
    std::size_t prepared = 0;  // emitters made ready before they were first enabled
};

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time)
        .AtLeast(0)
        .Field("count", &ParticleBurst::count)
        .Range(0, 10000)
        .Field("cycles", &ParticleBurst::cycles)
        .Range(0, 10000)
        .Field("interval", &ParticleBurst::interval)
        .AtLeast(0);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration)
        .Range(0, 3600)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Range(0, 3600)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .AtLeast(0)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColor2", &ParticleSystem::startColor2)
        .Field("endSize", &ParticleSystem::endSize)
        .AtLeast(0)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Range(0, 10000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .AtLeast(0)
        .Field("angle", &ParticleSystem::angle)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Range(0, 100000)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("look", &ParticleSystem::look)
        .Field("spin", &ParticleSystem::spin);
}

ParticleSystem::~ParticleSystem() {
    Leave();
}

// The span views the registry's own list, so enabling or disabling an emitter while walking it can
// invalidate it.
std::span<ParticleSystem* const> ParticleSystem::EnabledSystems(Engine& engine) {
    return engine.Service<ParticleRegistry>().enabled;
}

// A null _registry means "not listed", so the destructor can call this again after OnDisable
// without effect.
void ParticleSystem::Leave() {
    if (!_registry) return;
    std::erase(_registry->enabled, this);
    _registry = nullptr;
}

// ---- life cycle ----

void ParticleSystem::Awake() {
    EnsureBuffer();
}

void ParticleSystem::OnEnable() {
    if (!_registry)
        if (Engine* e = engine()) {
            _registry = &e->Service<ParticleRegistry>();
            _registry->enabled.push_back(this);
        }
    // Played at the next update, so code that adds an emitter and then sets it up gets its own settings.
    _rt.autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    Leave();
}

void ParticleSystem::Update(float dt) {
    if (_rt.autoPlayPending) {
        _rt.autoPlayPending = false;
        // Only this emitter: those below it have their own pending flag and playOnAwake.
        if (playOnAwake) Play(false);
    }
    Engine* e = engine();
    Simulate(useUnscaledTime && e ? e->time().unscaledDeltaTime : dt);
}

void ParticleSystem::Prepare() {
    EnsureBuffer();
    if (Engine* e = engine()) {
        // Room in the enabled list for every emitter prepared, so enabling them later adds to it in place.
        ParticleRegistry& registry = e->Service<ParticleRegistry>();
        // With 3 emitters enabled and this the 5th prepared, want is 8, and a smaller list grows
        // to 16. Doubling spares a run of Prepare calls a reallocation each time.
        const std::size_t want = registry.enabled.size() + ++registry.prepared;
        if (registry.enabled.capacity() < want) registry.enabled.reserve(2 * want);
    }
}

// Afterwards the buffer has exactly maxParticles entries (none if negative) and count fits in it.
// Shrinking drops the particles at the end of the buffer.
void ParticleSystem::EnsureBuffer() {
    auto want = static_cast<std::size_t>(std::max(0, maxParticles));
    if (_rt.buffer.size() == want) return;
    _rt.buffer.resize(want);
    _rt.buffer.shrink_to_fit();
    _rt.count = std::min(_rt.count, static_cast<int>(want));
}

std::uint64_t ParticleSystem::NextSeedCount() {
    Engine* e = engine();
    return e ? ++e->Service<ParticleRegistry>().seeded : 1;
}

// Seeds once per emitter: playing again continues the same sequence, and a later change of
// randomSeed has no effect.
void ParticleSystem::EnsureSeed() {
    if (_rt.seeded) return;
    _rt.seeded = true;
    // The inner cast keeps a negative seed to 32 bits, so -1 becomes 4294967295. Without a fixed
    // seed, the running count separates emitters that share a name.
    std::uint64_t seed = randomSeed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(randomSeed))
                                         : static_cast<std::uint32_t>(StableHash(gameObject().Name())) +
                                               0x9E3779B97F4A7C15ULL * NextSeedCount();
    _rt.random.Seed(seed);
}

// Runs f on this emitter, then on those of descendant objects; other emitters on this same object
// are not visited. f must not add or remove children or components, since their lists are being
// walked.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    // Every emitter below this object, depth first.
    auto walk = [&f](auto& self, const GameObject& o) -> void {
        for (const auto& child : o.Children()) {
            for (const auto& c : child->Components())
                if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) f(*ps);
            self(self, *child);
        }
    };
    walk(walk, gameObject());
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps._rt.autoPlayPending = false;
        ps.EnsureBuffer();
        ps.EnsureSeed();
        // An emitter that has stopped emitting passes this check and restarts from time 0, keeping
        // the particles still alive.
        if (ps._rt.playing && ps._rt.emitting) return;
        ps._rt.playing = ps._rt.emitting = ps._rt.fresh = true;
        ps._rt.time = 0;
        ps._rt.emitCarry = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& ps) {
        // Otherwise a Stop made right after enabling would be undone by autoplay at the next
        // update.
        ps._rt.autoPlayPending = false;
        ps._rt.playing = ps._rt.emitting = false;
        // Without clear, the particles live on because Simulate ages them even when the emitter is
        // not playing.
        if (clear) ps._rt.count = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps._rt.count = 0; });
}

float ParticleSystem::Time() const {
    // With duration 5 and 12 seconds run, a looping emitter reports 2 and a one-shot 5. A duration
    // of 0 also takes this branch, which avoids fmod by zero.
    if (!looping || duration <= 0)
        return static_cast<float>(std::min<double>(_rt.time, std::max(0.0f, duration)));
    return static_cast<float>(std::fmod(_rt.time, static_cast<double>(duration)));
}

// ---- reading and setting back ----

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    int n = std::min(_rt.count, static_cast<int>(out.size()));
    std::copy_n(_rt.buffer.begin(), n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    EnsureBuffer();
    int w = 0;
    // w never passes the read position, so a span over this emitter's own buffer works too,
    // provided EnsureBuffer had nothing to resize.
    for (const Particle& p : particles) {
        if (w >= Capacity()) break;
        if (p.remainingLifetime <= 0) continue;
        _rt.buffer[static_cast<std::size_t>(w++)] = p;
    }
    _rt.count = w;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

// ---- simulation ----

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
    Frame f;
    Vec3 down{0, -kGravity * gravityModifier, 0};
    if (simulationSpace == ParticleSpace::World) {
        f.toWorld = transform().LocalToWorld();
        f.rotation = transform().Rotation();
        f.gravity = down;
    } else {
        // Local particles turn with the emitter, so gravity is turned the other way to keep
        // pulling toward the scene's down. Matrix and rotation stay unset here; Spawn reads them
        // only for World.
        f.gravity = gravityModifier == 0 ? Vec3{} : transform().Rotation().Inverse() * down;
    }
    return f;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Frame frame = CurrentFrame();
    // Ageing comes first because Spawn already carries a newborn to the end of this step; the
    // other order would move it twice.
    Age(dt, frame.gravity);
    if (_rt.emitting) EmitOver(dt, frame);
    if (_rt.playing && !_rt.emitting && _rt.count == 0) _rt.playing = false;
}

void ParticleSystem::Age(float dt, Vec3 gravity) {
    // Compacts in place, keeping the order of the survivors.
    int w = 0;
    for (int i = 0; i < _rt.count; ++i) {
        Particle p = _rt.buffer[static_cast<std::size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        // Velocity changes before position, so the new speed already applies to this step's
        // movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ApplyOverLifetime(p);
        _rt.buffer[static_cast<std::size_t>(w++)] = p;
    }
    _rt.count = w;
}

// Emits what falls between t0 and t1, giving each particle the age it has at t1. Time is kept in
// double because loops never reset it.
void ParticleSystem::EmitOver(float dt, const Frame& frame) {
    const double t0 = _rt.time, t1 = t0 + dt;
    // The 1 ms minimum keeps the divisions below defined when duration is 0.
    const double cycle = std::max(0.001, static_cast<double>(duration));
    // A one-shot emits only up to its duration, even if the step runs past it. If duration was
    // shortened during play, end can lie before t0 and nothing is emitted.
    const double end = looping ? t1 : std::min(t1, cycle);
    const bool includeStart = _rt.fresh;

    if (end > t0 && rateOverTime > 0) {
        // The i-th particle of the frame is born when the running count reaches a whole number.
        double rate = rateOverTime, carry0 = _rt.emitCarry;
        // With rate 10, carry 0.5 and a 0.1 s step, total is 1.5: one particle is born 0.05 s into
        // the step and 0.5 carries over.
        double total = carry0 + rate * (end - t0);
        auto n = static_cast<long long>(std::floor(total));
        _rt.emitCarry = total - static_cast<double>(n);
        for (long long i = 1; i <= n; ++i) {
            double born = t0 + (static_cast<double>(i) - carry0) / rate;
            // The carry is already settled, so particles refused by a full buffer are not made up
            // later.
            if (!Spawn(static_cast<float>(t1 - born), frame)) break;
        }
    }

    if (!bursts.empty() && end >= t0) {
        long long first = 0, last = 0;
        if (looping) {
            // A step can span a cycle boundary: with a cycle of 2 s, going from 3.9 to 4.1 checks
            // cycles 1 and 2, so a burst at 0.05 fires at 4.05.
            first = std::max(0LL, static_cast<long long>(std::floor(t0 / cycle)));
            last = static_cast<long long>(std::floor(end / cycle));
            // After a long step only the latest cycles are replayed: 10 s of a 0.5 s cycle ends in
            // cycle 20 and starts from 13.
            first = std::max(first, last - kMaxCyclesPerFrame + 1);
        }
        for (long long k = first; k <= last; ++k) {
            for (const ParticleBurst& b : bursts) {
                for (int c = 0; c < std::max(1, b.cycles); ++c) {
                    double inCycle = b.time + static_cast<double>(c) * b.interval;
                    // In a loop, the end of one cycle is the start of the next, so a burst there
                    // is left out; a one-shot may still fire at its very end.
                    if (inCycle > cycle || (looping && inCycle >= cycle)) break;
                    double at = static_cast<double>(k) * cycle + inCycle;
                    // The start of a step is excluded and its end included, so a burst on the
                    // border between two steps fires once. The first step after Play includes its
                    // start, or bursts at time 0 would be lost.
                    bool after = includeStart ? at >= t0 : at > t0;
                    if (!after || at > end) continue;
                    for (int i = 0; i < b.count; ++i)
                        if (!Spawn(static_cast<float>(t1 - at), frame)) break;
                }
            }
        }
    }

    _rt.time = t1;
    _rt.fresh = false;
    if (!looping && t1 >= cycle) _rt.emitting = false;
}

// Leaves the play state and cycle time alone; the new particles start at age 0.
void ParticleSystem::Emit(int count) {
    EnsureBuffer();
    EnsureSeed();
    Frame frame = CurrentFrame();
    for (int i = 0; i < count; ++i)
        if (!Spawn(0, frame)) break;
}

// Returns false only when the buffer is full, which tells callers to stop. A particle whose life
// ended within the step returns true without being stored, so later-born ones still get their
// turn.
bool ParticleSystem::Spawn(float age, const Frame& frame) {
    if (_rt.count >= Capacity()) return false;
    // With a fixed randomSeed, the number and order of draws below decide the result; adding or
    // moving one changes existing effects.
    ParticleRandom& r = _rt.random;
    Vec3 pos, dir;
    switch (shape) {
        case ParticleShape::Point:
            dir = r.OnUnitSphere();
            break;
        case ParticleShape::Sphere:
            pos = r.InsideUnitSphere() * radius;
            // Too close to the centre there is no usable outward direction, so a random one is
            // drawn.
            dir = pos.SqrLength() > 1e-12f ? pos.Normalized() : r.OnUnitSphere();
            break;
        case ParticleShape::Cone: {
            // Farther out on the disc, closer to the cone's edge, so the spray fans out evenly.
            float u = std::sqrt(r.Value()), phi = r.Range(0, 2 * kPi);
            // With angle 25 and a draw of 0.25, u is 0.5 and the tilt 12.5 degrees. At radius 0
            // all start at the centre, so the tilt gets its own draw.
            float tilt = angle * kDeg2Rad * (radius > 0 ? u : r.Value());
            pos = Vec3{std::cos(phi), 0, std::sin(phi)} * (radius * u);
            dir = {std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi)};
            break;
        }
    }
    Particle p;
    p.velocity = dir * r.Range(startSpeed.x, startSpeed.y);
    p.position = pos;
    p.startLifetime = std::max(0.0f, r.Range(startLifetime.x, startLifetime.y));
    p.startSize = p.size = r.Range(startSize.x, startSize.y);
    p.startColor = p.color = Lerp(startColor, startColor2, r.Value());
    p.randomSeed = r.Next();
    if (simulationSpace == ParticleSpace::World) {
        p.position = frame.toWorld.MultiplyPoint(p.position);
        // Only the rotation is applied, so the emitter's scale moves the start point but does not
        // change the speed.
        p.velocity = frame.rotation * p.velocity;
    }
    // Born earlier within the frame: catch up on the part of the frame already lived.
    p.remainingLifetime = p.startLifetime - age;
    if (p.remainingLifetime <= 0) return true;
    // Uses the velocity at birth, so it must run before gravity is added to the velocity below.
    p.position += p.velocity * age + frame.gravity * (0.5f * age * age);
    p.velocity += frame.gravity * age;
    ApplyOverLifetime(p);
    _rt.buffer[static_cast<std::size_t>(_rt.count++)] = p;
    return true;
}

// Works from the start values, so calling it each step does not compound: start size 2 with
// endSize 0.5 gives 1.5 halfway. With endSize 1 or the colour switch off, values set from outside
// are kept.
void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    float f = Clamp01(p.AgeFraction());
    if (endSize != 1) p.size = p.startSize * Lerp(1.0f, endSize, f);
    if (colorOverLifetime) p.color = Lerp(p.startColor, endColor, f);
}

}  // namespace eng
