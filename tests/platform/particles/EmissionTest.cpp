// How many particles an emitter makes over time, in bursts, within its buffer, and how long they live.
#include "AllocationCounter.h"
#include "ParticleFixture.h"

using test_support::ParticleTest;

// Steps emitters by hand through Simulate, or Run for a longer stretch, and checks the live
// particles against counts worked out from rate, bursts and lifetimes. Play starts emission over
// time, while Emit adds particles at once without it. As ParticleCount tells the living and not
// the total made, it equals the emission just as long as nothing has died. The last test also
// watches heap allocations while the buffer is full.
TEST_F(ParticleTest, EmissionFollowsTheRateWhateverTheFrameLength) {
    struct Case {
        float rate, frame, seconds;
        int expected;
    };
    // Rate times seconds, cut to whole particles: 7.5 * 2.1 = 15.75 gives 15, and 0.5 * 3 = 1.5
    // gives 1. At 10/s in frames of 1/60 a frame earns a sixth of a particle, so fractions must
    // carry over from frame to frame.
    const Case cases[] = {
        {10, 1.0f / 60, 1, 10}, {10, 0.25f, 1, 10},      {10, 1, 1, 10},
        {33, 0.1f, 2, 66},      {7.5f, 0.02f, 2.1f, 15}, {0.5f, 0.5f, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + "/s in frames of " + std::to_string(c.frame));
        eng::ParticleSystem* ps = Emitter();
        ps->rateOverTime = c.rate;
        ps->Play();
        Run(*ps, c.seconds, c.frame);
        EXPECT_EQ(ps->ParticleCount(), c.expected);
    }
}

TEST_F(ParticleTest, ParticlesBornWithinAFrameAreSpreadOverIt) {
    eng::ParticleSystem* ps = Emitter();
    ps->rateOverTime = 4;
    ps->startSpeed = {0, 0};
    ps->Play();
    ps->Simulate(1);  // born at 0.25, 0.5, 0.75 and 1.0 of the frame
    std::vector<float> ages;
    for (auto& p : Read(*ps)) ages.push_back(p.Age());
    EXPECT_EQ(ages.size(), 4u);
    // Sorted so that the check does not depend on the order in which the particles are stored.
    std::sort(ages.begin(), ages.end());
    // The one born at 1.0 has age 0 and the one born at 0.25 has age 0.75.
    for (std::size_t i = 0; i < ages.size(); ++i) EXPECT_NEAR(ages[i], 0.25f * static_cast<float>(i), 1e-4f);
}

TEST_F(ParticleTest, ANonLoopingEmitterEmitsForItsDurationThenEndsWithItsLastParticle) {
    eng::ParticleSystem* ps = Emitter();
    ps->looping = false;
    ps->duration = 1;
    ps->rateOverTime = 10;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Play();
    int emitted = 0, last = 0;
    for (int i = 0; i < 60; ++i) {
        // Sixty steps make 3 s, twice the 1.5 s at which the last particle, born at 1 s, dies.
        ps->Simulate(0.05f);
        // Nothing dies before 0.5 s, so the growth of the count is the emission.
        if (i < 10) emitted = ps->ParticleCount();
        last = ps->ParticleCount();
        // 26 steps have run, so it is 1.3 s: emission ended at 1 s, but particles born after 0.8 s
        // still live.
        if (i == 25) {
            EXPECT_FALSE(ps->IsEmitting());
            EXPECT_TRUE(ps->IsPlaying());  // particles still alive
        }
    }
    EXPECT_EQ(emitted, 5);
    EXPECT_EQ(last, 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();  // a finished emitter starts a new cycle
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleTest, BurstsFireOncePerCycleEvenAcrossLongFrames) {
    // The longest frame takes two whole cycles and the start of a third in a single step, so no
    // burst may be skipped or merged.
    for (float frame : {0.05f, 0.5f, 2.05f}) {
        SCOPED_TRACE(frame);
        eng::ParticleSystem* ps = Emitter();
        ps->duration = 1;
        // The second burst fires 3 at 0.5 s and 3 more at 0.6 s, which makes 11 a cycle with the
        // first.
        ps->bursts = {{.time = 0, .count = 5}, {.time = 0.5f, .count = 3, .cycles = 2, .interval = 0.1f}};
        ps->Play();
        Run(*ps, 2.05f, frame);
        // Cycles begin at 0, 1 and 2: 5 + 3 + 3, 5 + 3 + 3, 5.
        EXPECT_EQ(ps->ParticleCount(), 27);
    }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    eng::ParticleSystem* ps = Emitter();
    ps->startLifetime = {0.5f, 1.5f};
    ps->Emit(40);
    auto born = Read(*ps);
    int longLived = 0;
    for (auto& p : born) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.5f);
        // No time has been simulated since Emit, so nothing is used up yet.
        EXPECT_EQ(p.remainingLifetime, p.startLifetime);
        if (p.startLifetime > 1.0f) ++longLived;
    }
    // Both kinds must be present: if all or none outlived the first second, the count after it
    // would tell little.
    ASSERT_GT(longLived, 0);
    ASSERT_LT(longLived, 40);
    Run(*ps, 1, 0.1f);
    auto now = Read(*ps);
    EXPECT_EQ(static_cast<int>(now.size()), longLived);
    for (auto& p : now) EXPECT_NEAR(p.remainingLifetime, p.startLifetime - 1, 1e-4f);
    // Now 1.5 s in all, the longest lifetime possible, so even the last one is gone.
    Run(*ps, 0.5f, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, StopLetsParticlesFinishUnlessCleared) {
    eng::ParticleSystem* ps = Emitter();
    ps->rateOverTime = 10;
    ps->startLifetime = {1, 1};
    ps->Play();
    ps->Simulate(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Time goes on for the living after Stop. At 0.9 s the oldest, born at 0.1 s, is 0.8 s old.
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->ParticleCount(), 5);  // no new ones, the old ones still live
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->ParticleCount(), 4);  // the first, born at 0.1 s, has had its second
    // At 1.65 s even the particle born at 0.5 s is past its end at 1.5 s.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    ps->Simulate(0.5f);
    // With these arguments Stop empties the emitter at once instead of letting particles finish.
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    ps->Simulate(0.3f);
    // Clear removes the particles but, unlike Stop, leaves the emitter playing.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleTest, TheBufferIsNeverExceededAndSimulatingDoesNotAllocate) {
    eng::ParticleSystem* ps = Emitter();
    ps->maxParticles = 50;
    ps->rateOverTime = 2000;
    ps->startLifetime = {0.05f, 0.3f};
    ps->duration = 0.2f;
    ps->bursts = {{.time = 0, .count = 100}};
    ps->gravityModifier = 1;
    ps->colorOverLifetime = true;
    ps->endSize = 0;
    ps->Play();
    ASSERT_EQ(ps->Capacity(), 50);

    std::vector<eng::Particle> buffer(50);
    // Taken after Play and after the local buffer is made, so their allocations stay out of the
    // count.
    std::size_t before = test_support::AllocationCount();
    int peak = 0;
    for (int i = 0; i < 300; ++i) {
        // Every seventh step lasts 0.3 s, longer than a whole cycle of 0.2 s and as long as the
        // longest lifetime; the others are ordinary frames.
        ps->Simulate(i % 7 == 0 ? 0.3f : 1.0f / 60);
        peak = std::max(peak, ps->ParticleCount());
        ASSERT_LE(ps->ParticleCount(), 50);
        // Reading and setting back, as the star flight does every frame.
        int n = ps->GetParticles(buffer);
        if (n > 0) buffer[0].remainingLifetime = 0;
        // Hands back just the n particles read; the rest of the buffer may hold leftovers from
        // earlier rounds.
        ps->SetParticles(std::span<const eng::Particle>(buffer.data(), static_cast<std::size_t>(n)));
        // Asks for more than the buffer holds, which must neither grow it nor allocate while
        // maxParticles stays 50.
        if (i % 50 == 0) ps->Emit(80);
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(peak, 50);
    EXPECT_EQ(ps->Capacity(), 50);

    // Growing the buffer happens at Play or Emit, never inside a step.
    ps->maxParticles = 80;
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->Capacity(), 50);
    // 100 are asked for, but the count stops at the new limit of 80.
    ps->Emit(100);
    EXPECT_EQ(ps->Capacity(), 80);
    EXPECT_EQ(ps->ParticleCount(), 80);
}
