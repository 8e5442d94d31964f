#include <vector>

#include "PlayerFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "player/StepsController.h"

namespace {

class StepsTest : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        for (const char* name : {"footstep_1", "footstep_2", "pickup"})
            clips.push_back(eng::AudioClip::Named(name));
        steps->mFootstepSounds = clips;
        eng::GameObject* dust = scene->CreateObject("Dust", worker);
        auto* ps = dust->AddComponent<eng::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.2f;
        steps->stepsParticle = ps;
        source = worker->GetComponent<eng::AudioSource>();
    }
    // Puts a foot down (a few hundredths above the ground) or lifts it.
    void Foot(int i, bool down) {
        feet[static_cast<std::size_t>(i)]->transform().SetPosition({0, down ? 0.03f : 0.5f, 0});
    }
    // Frames until the source has played once more; the clip it played.
    const eng::AudioClip* NextStep(int foot) {
        const int before = source->PlayCount();
        Foot(foot, true);
        for (int f = 0; f < 30 && source->PlayCount() == before; ++f) engine.Frame(kDt);
        EXPECT_EQ(source->PlayCount(), before + 1);
        Foot(foot, false);
        Run(0.15f);
        return source->LastClip();
    }

    std::vector<eng::AudioClip*> clips;
    eng::AudioSource* source = nullptr;
};

}  // namespace

TEST_F(StepsTest, EveryFootGetsAProbeOnTheGround) {
    Bootstrap();
    ASSERT_EQ(steps->Steps().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        StepsController* probe = steps->Steps()[i];
        EXPECT_EQ(probe->gameObject().Name(), "Step");
        EXPECT_EQ(probe->gameObject().Parent(), feet[i]);
        EXPECT_EQ(probe->transform().LocalPosition(), eng::Vec3::Zero());
        EXPECT_EQ(probe->Mask(), GameLayers::GROUND_MASK);
    }
    // One dust effect for both feet, not under the worker.
    ASSERT_NE(steps->Dust(), nullptr);
    EXPECT_NE(steps->Dust(), steps->stepsParticle);
    EXPECT_FALSE(steps->Dust()->gameObject().IsDescendantOf(*worker));

    // Feet that are down when the probes wake count as planted: no step until they are lifted.
    Foot(0, true);
    Foot(1, true);
    Run(1);
    EXPECT_EQ(source->PlayCount(), 0);
}

TEST_F(StepsTest, AFootStepsWhenItComesDownAndOnlyThen) {
    Bootstrap();
    // The probes wait half a second: a foot that touches down before that is not heard.
    Foot(0, false);
    Run(0.2f);
    Foot(0, true);
    Run(0.2f);
    Foot(0, false);
    Run(0.15f);
    EXPECT_EQ(source->PlayCount(), 0);
    Foot(0, true);
    engine.Frame(kDt);
    EXPECT_EQ(source->PlayCount(), 1);
    const eng::Vec3 dustAt = steps->Dust()->transform().Position();
    EXPECT_NEAR(dustAt.y, 0.03f, 1e-4);
    EXPECT_TRUE(steps->Dust()->IsPlaying());
    Run(0.5f);
    EXPECT_EQ(source->PlayCount(), 1);  // standing is not stepping
    Foot(0, false);
    Run(0.05f);
    Foot(0, true);
    Run(0.05f);
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(StepsTest, TwoFeetNeverRepeatAClip) {
    Bootstrap();
    Run(0.6f);
    const eng::AudioClip* last = nullptr;
    std::vector<int> uses(clips.size());
    for (int s = 0; s < 30; ++s) {
        const eng::AudioClip* played = NextStep(s % 2);
        EXPECT_NE(played, last) << "step " << s;
        for (std::size_t k = 0; k < clips.size(); ++k)
            if (clips[k] == played) ++uses[k];
        last = played;
    }
    // Every clip but the last one played stays in the draw.
    for (int u : uses) EXPECT_GT(u, 0);
    // The designer's list is left as authored.
    EXPECT_EQ(steps->mFootstepSounds, clips);
}
