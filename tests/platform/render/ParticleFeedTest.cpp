// The renderer's particle source: every live particle of the enabled emitters, where the scene shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleFeed.h"

using namespace eng;

namespace {

// Puts known particles into emitters, runs FeedParticles and inspects the billboards it appends to
// a plain vector. The fixture installs a fresh scene before each test, and Emitter adds sources to
// it that are told not to play on awake. Two tests place particles by hand through SetParticles to
// check positions and filtering. The other two emit them and step engine frames, so lifetime and
// spin come from the simulation itself.
class ParticleFeedTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.SetActiveScene(std::make_unique<Scene>("particles", 1)); }

    // The quarter turn is there so that a feed which forgets the emitter's rotation, or applies it
    // to world-space particles, gives visibly wrong positions. The limit of 8 leaves room for the
    // largest burst used here, 6.
    ParticleSystem* Emitter(const char* name, Vec3 at, ParticleSpace space) {
        GameObject* o = engine.ActiveScene()->CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, 90, 0});
        auto* e = o->AddComponent<ParticleSystem>();
        e->playOnAwake = false;
        e->maxParticles = 8;
        e->simulationSpace = space;
        return e;
    }
    static Particle Make(Vec3 position, float size, Color color) {
        Particle p;
        p.position = position;
        p.size = size;
        p.color = color;
        // Both lifetimes are equal, so the particle is at the very start of its life and counts as
        // live.
        p.remainingLifetime = p.startLifetime = 1;
        return p;
    }

    Engine engine;
};

TEST_F(ParticleFeedTest, CopiesEveryLiveParticleWithItsScenePositionSizeAndColour) {
    ParticleSystem* local = Emitter("Dust", {5, 0, 1}, ParticleSpace::Local);
    ParticleSystem* world = Emitter("Sparks", {-3, 2, 0}, ParticleSpace::World);
    // The first particle's {0, 0.5, 2} turns into {2, 0.5, 0} and the emitter's {5, 0, 1} moves it
    // to {7, 0.5, 1}. The second turns from {1, 0, 0} into {0, 0, -1} and lands on {5, 0, 0}.
    const Particle dust[] = {Make({0, 0.5f, 2}, 0.3f, {0.8f, 0.7f, 0.5f, 0.9f}),
                             Make({1, 0, 0}, 0.1f, {0.6f, 0.6f, 0.6f, 0.4f})};
    const Particle sparks[] = {Make({-3, 2.5f, 0.2f}, 0.05f, {1, 0.9f, 0.2f, 1})};
    local->SetParticles(dust);
    world->SetParticles(sparks);

    std::vector<ParticleBillboard> out;
    FeedParticles(engine, out);
    ASSERT_EQ(out.size(), 3u);
    // Local particles turn and move with their emitter (turned 90 degrees: local +Z is the scene's +X).
    const ParticleBillboard expected[] = {{{7, 0.5f, 1}, 0.3f, dust[0].color},
                                          {{5, 0, 0}, 0.1f, dust[1].color},
                                          {{-3, 2.5f, 0.2f}, 0.05f, sparks[0].color}};
    // Each expected billboard is searched for, so the order of emitters in the output does not
    // matter. Positions get a tolerance for the rounding of the rotation, while size and colour
    // must match exactly.
    for (const ParticleBillboard& e : expected) {
        bool found = false;
        for (const ParticleBillboard& b : out)
            if (Distance(b.position, e.position) < 1e-4f && b.size == e.size && b.color == e.color)
                found = true;
        EXPECT_TRUE(found) << e.position.x << "," << e.position.y << "," << e.position.z;
    }
}

TEST_F(ParticleFeedTest, AddsNothingWithoutAnEnabledEmitterAndKeepsWhatIsThere) {
    std::vector<ParticleBillboard> out;
    FeedParticles(engine, out);
    EXPECT_TRUE(out.empty()) << "no emitter at all";

    ParticleSystem* e = Emitter("Dust", {}, ParticleSpace::World);
    const Particle one[] = {Make({1, 2, 3}, 0.2f, Color::White())};
    e->SetParticles(one);
    e->SetEnabled(false);
    FeedParticles(engine, out);
    EXPECT_TRUE(out.empty()) << "a disabled emitter shows nothing";
    e->SetEnabled(true);
    // The component is enabled again first, so only the inactive object can explain an empty
    // result.
    e->gameObject().SetActive(false);
    FeedParticles(engine, out);
    EXPECT_TRUE(out.empty()) << "nor one on an inactive object";

    e->gameObject().SetActive(true);
    // This marker must survive in slot 0, with the fed particle placed after it.
    out.push_back({{9, 9, 9}, 1, Color::Black()});
    FeedParticles(engine, out);
    ASSERT_EQ(out.size(), 2u) << "appends";
    EXPECT_EQ(out[0].position, Vec3(9, 9, 9));
    EXPECT_EQ(out[1].position, Vec3(1, 2, 3));
}

TEST_F(ParticleFeedTest, FollowsTheSimulation) {
    ParticleSystem* e = Emitter("Puff", {0, 1, 0}, ParticleSpace::World);
    // Equal ends of a range leave no randomness, so size and lifetime are known in advance.
    e->startSpeed = {0, 0};
    e->startLifetime = {0.5f, 0.5f};
    e->startSize = {0.4f, 0.4f};
    e->Emit(3);
    std::vector<ParticleBillboard> out;
    FeedParticles(engine, out);
    ASSERT_EQ(out.size(), 3u);
    for (const ParticleBillboard& b : out) EXPECT_NEAR(b.size, 0.4f, 1e-5f);
    // Forty steps come to about 0.67 s against a lifetime of 0.5 s.
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);  // past their lifetime
    out.clear();
    FeedParticles(engine, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(ParticleFeedTest, TumblingLooksTurnEachAtItsOwnPaceAndSpotsDoNot) {
    ParticleSystem* confetti = Emitter("Confetti", {}, ParticleSpace::World);
    confetti->look = ParticleLook::Confetti;
    confetti->spin = 360;
    confetti->startSpeed = {0, 0};
    // Two seconds outlasts the half second stepped below, so none dies and index i can be compared
    // before and after.
    confetti->startLifetime = {2, 2};
    confetti->Emit(6);
    ParticleSystem* dust = Emitter("Dust", {}, ParticleSpace::World);
    dust->spin = 360;
    dust->startSpeed = {0, 0};
    dust->startLifetime = {2, 2};
    dust->Emit(2);

    auto feed = [this] {
        std::vector<ParticleBillboard> out;
        FeedParticles(engine, out);
        return out;
    };
    std::vector<ParticleBillboard> before = feed();
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    std::vector<ParticleBillboard> after = feed();
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(after.size(), 8u);
    std::set<int> starts;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].look == ParticleLook::Spot) {
            EXPECT_EQ(after[i].rotation, 0) << "a round spot has no turn to show";
            continue;
        }
        EXPECT_EQ(before[i].aspect, 0.5f) << "a strip of paper";
        EXPECT_NE(after[i].rotation, before[i].rotation) << "it tumbles";
        // Thirty frames at 360 degrees a second allow 180 degrees. The plain difference is taken,
        // so this needs angles that are not wrapped between the two feeds.
        EXPECT_LE(std::fabs(after[i].rotation - before[i].rotation), 360 * 0.5f + 1e-3f)
            << "at most the spin";
        // Angles are cut to whole degrees, and asking for only four distinct values among six
        // pieces tolerates a chance match.
        starts.insert(static_cast<int>(before[i].rotation));
    }
    EXPECT_GT(starts.size(), 3u) << "each starts at an angle of its own";
}

}  // namespace
