/*
 * Checks how the mixer turns decibel settings into linear gains. Most tests load a mixer from a
 * JSON fixture through the reflection registry, set exposed parameters by name, then read a
 * group's gain, which combines the group's own level with those of its parents. The loop test
 * instead fills the groups in memory. Parameter values stay in decibels throughout; gains are
 * linear.
 */
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Reflection.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace eng::test {
namespace {

class AudioMixerTest : public AudioTest {
protected:
    std::shared_ptr<AudioMixer> LoadFixture() {
        std::ifstream in(FixturePath("audio/mixer.json"));
        Json j = Json::parse(in);
        auto mixer = std::make_shared<AudioMixer>();
        const TypeInfo* info = TypeRegistry::Instance().Find<AudioMixer>();
        LoadContext ctx;
        info->Read(mixer.get(), j, ctx, "");
        EXPECT_TRUE(ctx.errors.empty());
        return mixer;
    }
};

TEST_F(AudioMixerTest, Decibels_ConvertToGain) {
    // Gain is 10^(dB/20), so -10 dB gives 10^-0.5 = 0.316228. At -80 dB the formula would give
    // 0.0001, outside the tolerance, so the zero expected there proves that the floor means true
    // silence.
    const std::pair<float, float> table[] = {{-80.f, 0.f}, {-100.f, 0.f},    {-10.f, 0.316228f},
                                             {0.f, 1.f},   {5.f, 1.778279f}, {-6.f, 0.501187f}};
    for (auto [dB, gain] : table)
        EXPECT_NEAR(AudioDecibels::ToGain(dB), gain, 1e-5f) << dB << " dB";
    EXPECT_EQ(AudioDecibels::FromGain(0.f), -80.f);
    EXPECT_NEAR(AudioDecibels::FromGain(AudioDecibels::ToGain(-10.f)), -10.f, 1e-4f);
}

TEST_F(AudioMixerTest, Mixer_ExposedParametersDriveGroupGainsThroughTheirParents) {
    auto mixer = LoadFixture();
    // Music follows MusicVolume (-10) under Master (0); SFX is a fixed -6 under Master.
    struct Case {
        float masterDb, musicDb, music, sfx;
    };
    // Gains multiply along the parent chain: with Master at 5 dB, SFX gets 1.778279 * 0.501187 =
    // 0.891251. A silent Master silences both groups.
    const Case cases[] = {
        {0.f, -10.f, 0.316228f, 0.501187f}, {0.f, 0.f, 1.f, 0.501187f},
        {5.f, 0.f, 1.778279f, 0.891251f},   {-80.f, 0.f, 0.f, 0.f},
        {0.f, -80.f, 0.f, 0.501187f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.masterDb));
        ASSERT_TRUE(mixer->SetFloat("MusicVolume", c.musicDb));
        float read = 1.f;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", read));
        EXPECT_EQ(read, c.musicDb);
        EXPECT_NEAR(mixer->GroupGain("Music"), c.music, 1e-5f) << c.masterDb << "/" << c.musicDb;
        EXPECT_NEAR(mixer->GroupGain("SFX"), c.sfx, 1e-5f) << c.masterDb << "/" << c.musicDb;
    }
}

TEST_F(AudioMixerTest, Mixer_UnknownParametersAreRefusedAndValuesClamped) {
    auto mixer = LoadFixture();
    // This marker value shows that a refused read leaves the output argument untouched.
    float v = 123.f;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.f));
    EXPECT_FALSE(mixer->GetFloat("Nope", v));
    EXPECT_EQ(v, 123.f);
    EXPECT_EQ(mixer->parameters.count("Nope"), 0u);
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -200.f));
    mixer->GetFloat("MusicVolume", v);
    EXPECT_EQ(v, -80.f);
    EXPECT_EQ(mixer->GroupGain("Missing"), 0.f);
}

TEST_F(AudioMixerTest, Mixer_ParentLoopIsCutInsteadOfHanging) {
    AudioMixer mixer;
    // Each group names the other as parent. Counting each once gives 0.501187 * 1; a second trip
    // round the loop would give about 0.251.
    mixer.groups = {{"A", "B", -6.f, ""}, {"B", "A", 0.f, ""}};
    EXPECT_NEAR(mixer.GroupGain("A"), 0.501187f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
