/*
 * Checks how requested sounds are shared out over a small, fixed set of audio sources. The fixture
 * builds a scene with a sound system and two sources; each test adds entries, asks for a sound at
 * a target and reads the outcome back from the sources' play counts, clips, volumes and pitches. A
 * playing source is busy, so tests either stop it by hand to make the next sound land on the first
 * source again, or run frames until the clip has ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "presentation/SoundSystem.h"

namespace {
class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        scene = engine.ActiveScene();
        sounds = scene->CreateObject("sounds")->AddComponent<SoundSystem>();
        // Two sources are the fewest that show both the move to the next free one and the case
        // where all are busy.
        for (int i = 0; i < 2; ++i)
            sounds->_sources.push_back(scene->CreateObject("src", &sounds->gameObject())->AddComponent<eng::AudioSource>());
        coin = eng::AudioClip::Named("coin");
        blip = eng::AudioClip::Named("pickup");
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null clip.
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(blip, nullptr);
        target = scene->CreateObject("target");
        target->transform().SetPosition({3, 0, 4});
    }
    // Appends, so the order of the calls is the order of the entries, which matters when two share
    // a type.
    void Add(GameSoundType type, std::vector<eng::AudioClip*> clips, float volume = 0.5f) {
        GameSound s;
        s.Type = type;
        s.Clip = std::move(clips);
        s.Volume = volume;
        sounds->_sounds.push_back(s);
    }
    int Plays() const { return sounds->_sources[0]->PlayCount() + sounds->_sources[1]->PlayCount(); }
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    SoundSystem* sounds = nullptr;
    eng::AudioClip* coin = nullptr;
    eng::AudioClip* blip = nullptr;
    eng::GameObject* target = nullptr;
};
}  // namespace

TEST_F(SoundSystemTest, PlaysOnTheFirstFreeSourceAtTheTarget) {
    Add(GameSoundType::MoneyPick, {coin}, 0.7f);
    sounds->PlaySound(GameSoundType::MoneyPick, target);
    eng::AudioSource* first = sounds->_sources[0];
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->LastClip(), coin);
    EXPECT_FLOAT_EQ(first->LastVolume(), 0.7f);
    EXPECT_FLOAT_EQ(first->transform().Position().x, 3);
    sounds->PlaySound(GameSoundType::MoneyPick, target);
    EXPECT_EQ(sounds->_sources[1]->PlayCount(), 1);
    // Both busy: dropped, nothing queued for later.
    sounds->PlaySound(GameSoundType::MoneyPick, target);
    EXPECT_EQ(Plays(), 2);
    // Two seconds, enough for the clip to end. A queued sound would then start and raise the
    // count.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Plays(), 2);
}

TEST_F(SoundSystemTest, UnknownTypeIsDroppedAndOnlyTheFirstEntryCounts) {
    Add(GameSoundType::Saw, {coin});
    Add(GameSoundType::Saw, {blip});
    sounds->PlaySound(GameSoundType::Buy, target);
    EXPECT_EQ(Plays(), 0);
    // Two plays without a stop fill both sources, so each one shows which entry was chosen.
    for (int i = 0; i < 2; ++i) sounds->PlaySound(GameSoundType::Saw, target);
    EXPECT_EQ(sounds->_sources[0]->LastClip(), coin);
    EXPECT_EQ(sounds->_sources[1]->LastClip(), coin);
}

TEST_F(SoundSystemTest, PitchRisesWithCountAndResetsOnPlainPlays) {
    Add(GameSoundType::PickUp, {blip});
    struct Case {
        float count, pitch;
    };
    // The expected pitch is 1 + 0.1 * count: 5 gives 1.5 and -2 gives 0.8.
    for (Case c : {Case{5, 1.5f}, Case{0, 1.0f}, Case{-2, 0.8f}}) {
        sounds->PlayInPitch(c.count, target);
        EXPECT_FLOAT_EQ(sounds->_sources[0]->LastPitch(), c.pitch) << c.count;
        sounds->_sources[0]->Stop();
    }
    // Leaves the first source at pitch 1.5, so the plain play below must set it back and not
    // inherit it.
    sounds->PlayInPitch(5, target);
    sounds->_sources[0]->Stop();
    sounds->PlaySound(GameSoundType::PickUp, target);
    EXPECT_FLOAT_EQ(sounds->_sources[0]->LastPitch(), 1.0f);
}

TEST_F(SoundSystemTest, SeveralClipsArePickedAtRandom) {
    Add(GameSoundType::TreeHit, {coin, blip});
    std::set<const eng::AudioClip*> seen;
    // With an even pick between two clips, 40 plays giving the same one has a chance of 1 in 2^39.
    for (int i = 0; i < 40; ++i) {
        sounds->PlaySound(GameSoundType::TreeHit, target);
        seen.insert(sounds->_sources[0]->LastClip());
        sounds->_sources[0]->Stop();
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SoundSystemTest, LoopKeepsTheSourceBusy) {
    Add(GameSoundType::Conveyor, {blip});
    sounds->PlayLoop(GameSoundType::Conveyor, target);
    // Five seconds.
    for (int i = 0; i < 300; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(sounds->_sources[0]->IsPlaying());
    EXPECT_EQ(sounds->_sources[0]->clip, blip);
}
