// Reading live particles and setting them back, where particles start and how they move, the clocks
// emitters follow, and emitters built from content.
#include "ParticleFixture.h"
#include "platform/content/Content.h"
#include "platform/particles/ParticleTypes.h"

#include <filesystem>
#include <fstream>

using test_support::ParticleTest;
namespace fs = std::filesystem;

// Start values are drawn at random for each particle, so the checks use the ends of the ranges
// rather than exact numbers. The start speed shows up as the length of the velocity, whatever
// direction the particle takes.
TEST_F(ParticleTest, ReadParticlesCarryTheirStartValues) {
    eng::ParticleSystem* ps = Emitter();
    ps->randomSeed = 3;
    ps->startSize = {0.2f, 0.4f};
    ps->startSpeed = {2, 3};
    ps->startColor = {1, 0, 0, 1};
    ps->startColor2 = {0, 0, 1, 1};
    ps->Emit(30);
    std::vector<eng::Particle> small(4);
    EXPECT_EQ(ps->GetParticles(small), 4);  // as many as the span holds
    for (const eng::Particle& p : Read(*ps)) {
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_GE(p.velocity.Length(), 2 - 1e-4f);
        EXPECT_LE(p.velocity.Length(), 3 + 1e-4f);
        // Each colour is one blend of the two ends: a weight t gives (1 - t, 0, t), so red and
        // blue add up to 1. Drawing the channels separately would break that sum while each
        // channel still looked in range.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);  // between red and blue
        EXPECT_EQ(p.color.g, 0);
    }
}

TEST_F(ParticleTest, SettingParticlesBackKillsAndChangesThem) {
    eng::ParticleSystem* ps = Emitter();
    ps->startSpeed = {0, 0};
    ps->Emit(20);
    auto live = Read(*ps);
    std::vector<std::uint32_t> kept;
    // The even indices 0 to 18 are killed, which leaves ten particles; their seeds serve as
    // identities because a particle's index changes once the dead ones are removed.
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2 == 0)
            live[i].remainingLifetime = 0;  // killed
        else
            kept.push_back(live[i].randomSeed);
    }
    // Index 1 is the first survivor, so it is read back at index 0 after the dead are dropped. The
    // start speed is zero, so its only motion comes from this velocity: 4 units per second for 0.5
    // s gives 2.
    live[1].velocity = {0, 0, 4};
    float z = live[1].position.z;
    ps->SetParticles(live);
    ASSERT_EQ(ps->ParticleCount(), 10);
    ps->Simulate(0.5f);
    auto after = Read(*ps);
    std::vector<std::uint32_t> seeds;
    for (auto& p : after) seeds.push_back(p.randomSeed);
    EXPECT_EQ(seeds, kept);                          // the survivors, in their order
    EXPECT_NEAR(after[0].position.z, z + 2, 1e-5f);  // moved with the velocity it was given

    // Killing in place takes effect at the next step.
    ps->MutableParticles()[0].remainingLifetime = 0;
    // Writing through the mutable view removes nothing by itself, so the dead particle is still
    // counted until Simulate runs.
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Simulate(0.01f);
    EXPECT_EQ(ps->ParticleCount(), 9);

    // More than the buffer holds: the rest are dropped.
    ps->maxParticles = 5;
    // The list was read before the last kill and still has ten entries, twice the new limit of
    // five.
    ps->SetParticles(after);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleTest, ShapesPlaceAndAimNewParticles) {
    // A cone with no radius and no angle shrinks to a single line, so both the start point and the
    // direction are known exactly.
    eng::ParticleSystem* cone = Emitter("Cone");
    cone->shape = eng::ParticleShape::Cone;
    cone->radius = 0;
    cone->angle = 0;
    cone->startSpeed = {2, 2};
    cone->Emit(5);
    for (auto& p : Read(*cone)) {
        EXPECT_NEAR(p.velocity.y, 2, 1e-5f);  // straight along the emitter's up
        EXPECT_NEAR(p.position.Length(), 0, 1e-6f);
    }

    eng::ParticleSystem* wide = Emitter("Wide");
    wide->shape = eng::ParticleShape::Cone;
    wide->radius = 0.5f;
    wide->angle = 30;
    wide->Emit(50);
    for (auto& p : Read(*wide)) {
        EXPECT_NEAR(p.position.y, 0, 1e-6f);
        EXPECT_LE(std::hypot(p.position.x, p.position.z), 0.5f + 1e-5f);
        // The start speed is 1 from the fixture, so the y velocity is the cosine of the angle from
        // up. At the 30 degree limit that is about 0.866, and a smaller angle gives more.
        EXPECT_GE(p.velocity.y, std::cos(30 * eng::kDeg2Rad) - 1e-4f);  // within 30 degrees of up
    }

    eng::ParticleSystem* ball = Emitter("Ball");
    ball->shape = eng::ParticleShape::Sphere;
    ball->radius = 2;
    ball->Emit(50);
    for (auto& p : Read(*ball)) {
        EXPECT_LE(p.position.Length(), 2 + 1e-4f);
        // The dot product is positive only when the velocity points away from the centre the
        // position is measured from.
        EXPECT_GT(eng::Dot(p.position, p.velocity), 0);  // outward
    }
}

TEST_F(ParticleTest, GravityPullsDownInTheSceneWhateverTheEmitterRotation) {
    for (bool rotated : {false, true}) {
        SCOPED_TRACE(rotated);
        eng::ParticleSystem* ps = Emitter();
        // A quarter turn about z lays the emitter's own vertical axis along the scene's x axis.
        // Gravity applied along the emitter's axes would then show up as a sideways drift in x.
        if (rotated) ps->transform().SetEulerAngles({0, 0, 90});
        ps->startSpeed = {0, 0};
        ps->gravityModifier = 1;
        ps->Emit(1);
        eng::Vec3 start = ps->WorldPosition(ps->Particles()[0]);
        Run(*ps, 1, 0.01f);
        eng::Vec3 fallen = ps->WorldPosition(ps->Particles()[0]) - start;
        EXPECT_NEAR(fallen.x, 0, 1e-3f);
        // The exact fall after one second is 4.905. The tolerance leaves room for stepping: adding
        // gravity to the velocity before each of 100 moves of 0.01 s gives about 4.954, which is
        // 0.049 too far.
        EXPECT_NEAR(fallen.y, -0.5f * 9.81f, 0.06f);
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterWorldOnesStayPut) {
    for (auto space : {eng::ParticleSpace::Local, eng::ParticleSpace::World}) {
        eng::ParticleSystem* ps = Emitter();
        ps->simulationSpace = space;
        // A point shape starts the particle exactly on the emitter, so its scene position can be
        // compared without a tolerance.
        ps->shape = eng::ParticleShape::Point;
        ps->startSpeed = {0, 0};
        ps->transform().SetPosition({1, 2, 3});
        ps->Emit(1);
        EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), (eng::Vec3{1, 2, 3}));
        ps->transform().SetPosition({5, 2, 3});
        ps->Simulate(0.1f);
        eng::Vec3 w = ps->WorldPosition(ps->Particles()[0]);
        // The emitter moved from x = 1 to x = 5 after emission. A local particle is carried along
        // to 5, while a world one keeps the 1 it was born at.
        EXPECT_FLOAT_EQ(w.x, space == eng::ParticleSpace::Local ? 5 : 1);
    }
}

TEST_F(ParticleTest, EmittersRunInUpdateOnScaledOrUnscaledTime) {
    eng::ParticleSystem* scaled = Emitter("Scaled");
    eng::ParticleSystem* unscaled = Emitter("Unscaled");
    unscaled->useUnscaledTime = true;
    for (auto* ps : {scaled, unscaled}) {
        ps->rateOverTime = 10;
        ps->Play();
    }
    engine.time().timeScale = 0;  // as while a window holds the game
    // Thirty frames of 1/60 s make half a second of real time. At ten particles per second that is
    // five for the unscaled emitter and none for the one whose clock stands still.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 5);
    engine.time().timeScale = 2;
    // The same half second now counts double for the scaled emitter: one second at rate 10 gives
    // ten particles. It had none before, so the total comes from this loop alone.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(scaled->ParticleCount(), 10);
}

// The emitters form a chain of three, so the grandchild shows that a call travels through the
// whole subtree and not just to direct children.
TEST_F(ParticleTest, PlayAndStopReachChildEmittersUnlessAskedNotTo) {
    eng::ParticleSystem* parent = Emitter("Fx");
    eng::ParticleSystem* child = Emitter("Sparks", &parent->gameObject());
    eng::ParticleSystem* grandchild = Emitter("Smoke", &child->gameObject());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    parent->Stop(false);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    // The parent was already stopped by the call above, yet this one must still go down to the
    // children. Returning early for a stopped emitter would leave them playing.
    parent->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());
    child->Play(false);
    EXPECT_FALSE(grandchild->IsPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenEnabled) {
    // The component is added by hand instead of through Emitter, which would switch playOnAwake
    // off. The object is made inactive first, so that adding the component does not count as being
    // enabled.
    eng::GameObject* o = engine.ActiveScene()->CreateObject("Dust");
    o->SetActive(false);
    auto* ps = o->AddComponent<eng::ParticleSystem>();
    engine.Frame(0.01f);
    EXPECT_FALSE(ps->IsPlaying());
    o->SetActive(true);
    engine.Frame(0.01f);
    EXPECT_TRUE(ps->IsPlaying());

    // Stopped by code before its first update: it stays stopped.
    ps->Stop();
    o->SetActive(false);
    o->SetActive(true);
    // Enabling the object again asks for a new start, which is carried out at the next update.
    // This stop comes in between and has to cancel that request.
    ps->Stop();
    engine.Frame(0.01f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    eng::ParticleSystem* a = Emitter("A");
    eng::ParticleSystem* b = Emitter("B");
    for (auto* ps : {a, b}) {
        ps->randomSeed = 42;
        ps->shape = eng::ParticleShape::Sphere;
        ps->startLifetime = {1, 2};
        ps->rateOverTime = 30;
        ps->Play();
        // Each emitter is stepped directly, 20 times by 0.05 s, so both see the same sequence of
        // steps and draw their random numbers in the same order.
        Run(*ps, 1, 0.05f);
    }
    auto pa = Read(*a), pb = Read(*b);
    // This has to be an assertion that ends the test, because the loop below indexes both lists by
    // the size of the first.
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) {
        // Exact equality is intended: the same seed and the same steps give the same arithmetic,
        // so no tolerance is needed.
        EXPECT_EQ(pa[i].position, pb[i].position);
        EXPECT_EQ(pa[i].startLifetime, pb[i].startLifetime);
    }
}

TEST_F(ParticleTest, EnabledEmittersAreListedForTheRenderer) {
    eng::ParticleSystem* ps = Emitter();
    // The list is fetched anew at every call, so each check sees the state at that moment.
    auto listed = [&] {
        auto all = eng::ParticleSystem::EnabledSystems(engine);
        return std::find(all.begin(), all.end(), ps) != all.end();
    };
    EXPECT_TRUE(listed());
    ps->gameObject().SetActive(false);
    EXPECT_FALSE(listed());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(listed());
    // After destruction the pointer no longer refers to a live emitter, so the last check compares
    // list sizes instead of searching for it.
    std::size_t before = eng::ParticleSystem::EnabledSystems(engine).size();
    ps->gameObject().Destroy();
    engine.Frame(0.01f);
    EXPECT_EQ(eng::ParticleSystem::EnabledSystems(engine).size(), before - 1);
}

TEST(ParticleContentTest, EmittersLoadFromSceneFiles) {
    // The scene text names its component by the string ParticleSystem, so the type has to be
    // registered before the scene is built.
    eng::RegisterParticleTypes();
    fs::path dir = fs::temp_directory_path() /
                   ("mill-particles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before Open reads the folder.
    std::ofstream(dir / "project.json") << R"({"scenes": ["scenes/A.json"], "layers": {"Default": 0}})";
    std::ofstream(dir / "scenes/A.json") << R"({"name": "A", "objects": []})";
    eng::Content content;
    content.Open(dir.string());
    eng::Engine engine;
    engine.SetActiveScene(
        content.BuildSceneText(R"({"name": "S", "objects": [{"name": "Stars", "components": [
        {"type": "ParticleSystem", "duration": 1.5, "looping": false, "playOnAwake": false, "maxParticles": 12,
         "startLifetime": [0.8, 1.2], "shape": "Sphere", "simulationSpace": "World", "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 12}], "startColor": [1, 0.8, 0, 1]}]}]})",
                               "test", 1));
    // The scene is already built from the text above, so the folder can go now; a failed assertion
    // further down then leaves nothing behind.
    fs::remove_all(dir);
    auto* ps = engine.ActiveScene()->FindByPath("Stars")->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->Duration(), 1.5f);
    EXPECT_EQ(ps->shape, eng::ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, eng::ParticleSpace::World);
    EXPECT_EQ(ps->Capacity(), 12);  // sized when the scene woke
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    engine.Frame(0.1f);
    // The rate is zero, so the burst at time 0 is the only source, and its 12 particles just fit
    // the limit of 12. The shortest lifetime, 0.8 s, is longer than the 0.1 s frame, so none has
    // died yet.
    EXPECT_EQ(ps->ParticleCount(), 12);
}
