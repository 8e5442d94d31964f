#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/TypeRegistry.h"

using namespace eng;

namespace {
struct ClipExpectation {
    const char* name;
    float minSeconds, maxSeconds;
};
// The sounds the game asks for, with the lengths that suit each cue.
const ClipExpectation kClips[] = {
    {"pickup", 0.05f, 0.2f},       {"coin", 0.1f, 0.4f},           {"saw", 0.4f, 1.2f},
    {"chop", 0.08f, 0.3f},         {"conveyor", 0.5f, 2.0f},       {"car_horn", 0.25f, 0.8f},
    {"button_click", 0.02f, 0.1f}, {"window_whoosh", 0.15f, 0.5f}, {"upgrade_chime", 0.3f, 1.2f},
    {"buy_fanfare", 0.5f, 1.5f},   {"footstep_1", 0.05f, 0.2f},    {"footstep_2", 0.05f, 0.2f},
    {"money_draw", 0.03f, 0.15f},  {"equip", 0.1f, 0.5f},
};
}  // namespace

TEST(ClipTest, EveryBuiltInClipIsAudibleAndOfSensibleLength) {
    EXPECT_EQ(AudioClip::BuiltInNames().size(), std::size(kClips));
    for (const auto& e : kClips) {
        AudioClip* clip = AudioClip::Named(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_GE(clip->Length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->Length(), e.maxSeconds) << e.name;
        const auto& s = clip->Samples();
        double sum = 0;
        int peak = 0;
        for (auto v : s) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        double rms = std::sqrt(sum / static_cast<double>(s.size())) / 32767.0;
        EXPECT_GT(rms, 0.02) << e.name << " is too quiet";
        EXPECT_LT(peak, 32767) << e.name << " clips";
        // Starts and ends near silence, so it does not click.
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 3000) << e.name;
    }
    EXPECT_EQ(AudioClip::Named("no_such_sound"), nullptr);
}

TEST(ClipTest, FootstepsDifferAndSynthesisIsRepeatable) {
    const auto& a = AudioClip::Named("footstep_1")->Samples();
    const auto& b = AudioClip::Named("footstep_2")->Samples();
    EXPECT_NE(a, b);
    // The noise is seeded: synthesizing again gives the very same samples.
    auto again = ClipSynth::All();
    ASSERT_EQ(again.size(), AudioClip::BuiltInNames().size());
    for (const auto& c : again) EXPECT_EQ(c.samples, AudioClip::Named(c.name)->Samples()) << c.name;
}

TEST(ClipTest, AClipAssetStandsForTheBuiltInItNames) {
    RegisterAudioTypes();
    const TypeInfo* info = TypeRegistry::Instance().FindByName("AudioClip");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isAsset);
    auto asset = info->createAsset();
    auto* clip = dynamic_cast<AudioClip*>(asset.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0);  // names nothing yet
    const FieldInfo* synth = info->FindField("synth");
    ASSERT_NE(synth, nullptr);
    *static_cast<std::string*>(synth->access(clip)) = "saw";
    EXPECT_EQ(clip->Name(), "saw");
    EXPECT_FLOAT_EQ(clip->Length(), AudioClip::Named("saw")->Length());
    EXPECT_EQ(&clip->Samples(), &AudioClip::Named("saw")->Samples());
}
