/*
 * Checks how audio clips are loaded from WAV data and how an audio source is filled from scene
 * JSON. Clips are written by the fixture and loaded by name, which covers the values taken from
 * the header, repeated loads and the tone that stands in for an absent file. The header parser is
 * also called directly on damaged bytes. The last test joins clip, mixer group and volume in one
 * source and checks the resulting gain.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace eng::test {
namespace {

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, AudioClip_LengthComesFromTheWavHeader) {
    WriteClip("music/Theme", Wav(1.5f, 22050, 2, true));
    auto clip = AudioClip::Load("music/Theme");
    EXPECT_FALSE(clip->isPlaceholder);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_NEAR(clip->length(), 1.5f, 1e-4f);
    EXPECT_EQ(clip->name, "music/Theme");
    // A second load under the same name gives the very same object, as the shared pointers are
    // compared and not the contents.
    EXPECT_EQ(AudioClip::Load("music/Theme"), clip);
}

TEST_F(AudioClipTest, AudioClip_MalformedHeadersAreRefused) {
    // 0.1 s at 8000 Hz is 800 frames. Each bad case below is a copy of this header with one thing
    // changed.
    auto good = Wav(0.1f, 8000, 1);
    auto withoutData = good;
    // The RIFF header takes 12 bytes and the format chunk 8 + 16, so a cut at 36 ends just before
    // the data chunk.
    withoutData.resize(36);
    auto badFormat = good;
    badFormat[20] = 2;  // ADPCM
    auto zeroChannels = good;
    // Byte 22 is the low byte of the channel count.
    zeroChannels[22] = 0;
    auto hugeChunk = good;
    // Bytes 16 to 19 hold the size of the format chunk, low byte first. This makes it 0x7FFFFFFF,
    // so large that adding an offset to it in signed 32 bits would overflow.
    hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
    auto notRiff = good;
    notRiff[0] = 'X';
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {{"empty", {}},
                                                                  {"no data chunk", withoutData},
                                                                  {"compressed", badFormat},
                                                                  {"no channels", zeroChannels},
                                                                  {"chunk past the end", hugeChunk},
                                                                  {"not RIFF", notRiff}};
    for (const auto& [what, bytes] : cases) {
        int rate = -1, channels = -1;
        int64_t frames = -1;
        EXPECT_FALSE(AudioClip::ParseWavHeader(bytes, rate, channels, frames)) << what;
    }
    // A data size larger than the file (a writer that never patched it) counts the bytes present.
    auto cut = good;
    // The header still states the full size. A mono frame takes two bytes here, so 400 bytes less
    // are 200 frames less, and 600 remain.
    cut.resize(cut.size() - 400);
    int rate, channels;
    int64_t frames;
    ASSERT_TRUE(AudioClip::ParseWavHeader(cut, rate, channels, frames));
    EXPECT_EQ(frames, 800 - 200);
}

TEST_F(AudioClipTest, AudioClip_MissingFileGivesAToneWithAWarning) {
    auto clip = AudioClip::Load("sfx/Nothing");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isPlaceholder);
    EXPECT_GT(clip->length(), 0.f);
    EXPECT_EQ(clip->samples.size(), static_cast<size_t>(clip->sampleCount));
    EXPECT_TRUE(tw.log().SawMatch("no file .*sfx/Nothing.wav; using a tone"));
}

TEST_F(AudioClipTest, AudioSource_LoadsFromSceneFieldsWithClipAndGroupByName) {
    WriteClip("Click", Wav(0.25f, 44100, 1));
    auto mixer = std::make_shared<AudioMixer>();
    mixer->groups = {{"SFX", "", -6.f, ""}};
    auto* source = tw.world().CreateObject("S")->AddComponent<AudioSource>();
    const TypeInfo* info = TypeRegistry::Instance().Find("AudioSource");
    ASSERT_TRUE(info);
    LoadContext ctx;
    // Answers for the mixer path only, so the clip has to be found by its name from the WAV
    // written above.
    ctx.loadAsset = [&](const std::string& path, std::string&) -> std::shared_ptr<DataAsset> {
        return path == "audio/Mixer" ? mixer : nullptr;
    };
    Json j = Json::parse(R"({"clip": "Click", "volume": 1.5, "loop": true, "playOnAwake": false,
                             "outputAudioMixerGroup": {"mixer": "audio/Mixer", "group": "SFX"}})");
    info->Read(info->fromComponent(source), j, ctx, "");
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_NEAR(source->clip->length(), 0.25f, 1e-4f);
    // The 1.5 in the JSON is held at 1.
    EXPECT_EQ(source->volume(), 1.f);
    EXPECT_TRUE(source->loop);
    // The group's -6 dB is a factor of 10^(-6/20) = 0.501187, multiplied by the held volume of 1.
    // With a volume of 1.5 it would be about 0.752.
    EXPECT_NEAR(source->effectiveGain(), 0.501187f, 1e-5f);
    for (const char* name : {"AudioSource", "AudioListener", "AudioMixer"})
        EXPECT_TRUE(TypeRegistry::Instance().Find(name)) << name;
}

}  // namespace
}  // namespace eng::test
