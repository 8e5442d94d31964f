#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Sources : public ::testing::Test {
  protected:
    Sources() {
        engine.SetActiveScene(std::make_unique<Scene>("audio", 1));
        source = engine.ActiveScene()->CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    // Runs frames until `seconds` of unscaled time have passed since the call.
    void Advance(double seconds) {
        double until = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime + 1e-9 < until) engine.Frame(kDt);
    }
    Engine engine;
    AudioSystem audio{&engine, false};  // silent, as headless runs are
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(Sources, BusyForTheClipLengthOverPitch) {
    struct Case {
        const char* clip;
        float pitch;
    };
    const Case cases[] = {{"coin", 1}, {"saw", 1}, {"saw", 2}, {"saw", 0.5f}, {"pickup", 1.5f}, {"saw", -2}};
    for (const Case& c : cases) {
        source->clip = AudioClip::Named(c.clip);
        source->pitch = c.pitch;
        double length = source->clip->Length() / std::fabs(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying()) << c.clip << " at " << c.pitch;
        EXPECT_NEAR(source->BusyFor(), length, 1e-6);
        Advance(length - 0.05);
        EXPECT_TRUE(source->IsPlaying()) << c.clip << " at " << c.pitch << " just before its end";
        Advance(0.1);
        EXPECT_FALSE(source->IsPlaying()) << c.clip << " at " << c.pitch << " just after its end";
    }
}

TEST_F(Sources, BusyTimeIgnoresTheGameTimeScale) {
    engine.time().timeScale = 0.25f;
    source->clip = AudioClip::Named("coin");
    source->Play();
    Advance(source->clip->Length() + 0.05);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sources, OneShotsOverlayWithoutTouchingTheClip) {
    AudioClip* chime = AudioClip::Named("upgrade_chime");
    AudioClip* click = AudioClip::Named("button_click");
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(chime, 0.5f);
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->LastClip(), chime);
    EXPECT_FLOAT_EQ(source->LastVolume(), 0.5f);
    // A shorter one-shot laid on top does not cut the busy time short.
    source->PlayOneShot(click);
    EXPECT_NEAR(source->BusyFor(), chime->Length(), 1e-6);
    Advance(chime->Length() + 0.02);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayCount(), 2);
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(Sources, LoopsStayBusyUntilStoppedOrDisabled) {
    source->clip = AudioClip::Named("conveyor");
    source->loop = true;
    source->Play();
    Advance(5);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sources, NothingPlaysWithoutAClipAndPlayRestarts) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->clip = AudioClip::Named("car_horn");
    source->Play();
    Advance(0.2);
    source->Play();
    EXPECT_NEAR(source->BusyFor(), source->clip->Length(), 1e-6);
}

TEST(AudioSystemTest, SilentSystemReportsNoDevice) {
    Engine engine;
    AudioSystem audio(&engine, false);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(AudioSystem::Of(&engine), &audio);
    engine.SetActiveScene(std::make_unique<Scene>("audio", 1));
    auto* s = engine.ActiveScene()->CreateObject("o")->AddComponent<AudioSource>();
    EXPECT_EQ(audio.StartVoice(*s, *AudioClip::Named("coin"), 1, 1, false), -1);
}

TEST(AudioSystemTest, BusyTimesAreTheSameWithADevice) {
    // Opens the real device when the machine has one; the source keeps the same clock either way.
    Engine engine;
    AudioSystem audio(&engine, true);
    engine.SetActiveScene(std::make_unique<Scene>("audio", 1));
    auto* s = engine.ActiveScene()->CreateObject("o")->AddComponent<AudioSource>();
    s->clip = AudioClip::Named("pickup");
    s->pitch = 2;
    s->spatialBlend = 1;
    s->Play();
    s->PlayOneShot(AudioClip::Named("money_draw"));
    double busy = std::max(s->clip->Length(), AudioClip::Named("money_draw")->Length()) / 2;
    EXPECT_NEAR(s->BusyFor(), busy, 1e-6);
    int frames = static_cast<int>(std::ceil((busy + 0.02) / kDt));
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    EXPECT_FALSE(s->IsPlaying());
}
