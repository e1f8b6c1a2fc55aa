/*
 * Checks playback state, position and gain of audio sources as the test world steps time forward.
 * The sources send their requests to the recording back end installed by the base fixture, so a
 * test can compare what a source reports with what the sound output was told. Clips are made in
 * memory with a known length, which lets the expected end times be worked out from length and
 * pitch.
 */
#include "engine/audio/AudioSource.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace eng::test {
namespace {

class AudioSourceTest : public AudioTest {
protected:
    AudioSource* MakeSource(float clipSeconds) {
        auto* s = tw.world().CreateObject("Speaker")->AddComponent<AudioSource>();
        // The second argument is a frame count: 0.2 seconds at 44100 Hz is about 8820 frames,
        // whatever the channel count.
        s->clip = AudioClip::Create("Beep", static_cast<int64_t>(clipSeconds * 44100), 2, 44100);
        return s;
    }
};

TEST_F(AudioSourceTest, AudioSource_IsPlayingEndsWithTheClipScaledByPitch) {
    struct Case {
        float pitch, endsAfter;
    };
    // Duration is clip length divided by the size of the pitch: 1 s at pitch 2 ends after 0.5 s,
    // and pitch -1 takes as long as pitch 1.
    const Case cases[] = {{1.f, 1.f}, {2.f, 0.5f}, {0.5f, 2.f}, {-1.f, 1.f}};
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(1.f);
        s->SetPitch(c.pitch);
        s->Play();
        // Looks 0.05 s before and after the expected end; for pitch 2 that is 0.45 s and 0.55 s.
        tw.StepSeconds(c.endsAfter - 0.05f);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        tw.StepSeconds(0.1f);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(s->time(), 0.f);
        tw.world().DestroyImmediate(&s->gameObject());
    }
}

TEST_F(AudioSourceTest, AudioSource_StandsStillAtTimeScaleZero) {
    AudioSource* s = MakeSource(1.f);
    s->Play();
    tw.StepSeconds(0.5f);
    float t = s->time();
    Time::SetTimeScale(0.f);
    // Three seconds would outlast the clip if playback ignored the time scale. Back at scale 1,
    // 0.5 + 0.6 = 1.1 s passes the end.
    tw.StepSeconds(3.f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), t);
    Time::SetTimeScale(1.f);
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AudioSource_LoopWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource(1.f);
    s->loop = true;
    s->Play();
    tw.StepSeconds(2.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, AudioSource_PauseUnPauseStopAndSeek) {
    AudioSource* s = MakeSource(2.f);
    s->Play();
    tw.StepSeconds(0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // The wait is longer than the 2 s clip, so the position can still be 0.5 s afterwards only if
    // the pause holds it.
    tw.StepSeconds(5.f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    // A seek beyond the end is clamped to the clip's length, 2 s.
    s->SetTime(99.f);
    EXPECT_EQ(s->time(), 2.f);
    s->Pause();
    s->SetTime(1.f);
    EXPECT_TRUE(s->isPaused());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    EXPECT_EQ(s->time(), 0.f);
    // Seeking while paused must leave the output paused too.
    EXPECT_EQ(calls, (std::vector<std::string>{"play Beep", "pause", "resume", "play Beep", "pause",
                                               "play Beep", "pause", "stop"}));
}

TEST_F(AudioSourceTest, AudioSource_OneShotsPlayOverTheClipAndKeepItPlaying) {
    AudioSource* s = MakeSource(0.2f);
    s->SetVolume(0.5f);
    s->Play();
    // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25. The main clip ends at
    // 0.2 s but the one-shot lasts 1 s, so the source still plays at 0.5 s and has finished by 1.1
    // s.
    s->PlayOneShot(AudioClip::Create("Ding", 44100, 1, 44100), 0.5f);
    EXPECT_NEAR(gains.back(), 0.25f, 1e-6f);
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(s->isPlaying());
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(tw.log().Saw("PlayOneShot with no clip"));
}

TEST_F(AudioSourceTest, AudioSource_GainFollowsMixerGroupAndListener) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->groups = {{"Master", "", 0.f, ""}, {"Music", "Master", 0.f, "MusicVolume"}};
    mixer->parameters["MusicVolume"] = 0.f;
    AudioSource* s = MakeSource(5.f);
    s->outputAudioMixerGroup = {mixer, "Music"};
    s->SetVolume(0.8f);
    s->Play();
    EXPECT_NEAR(gains.back(), 0.8f, 1e-6f);

    mixer->SetFloat("MusicVolume", -80.f);
    // Mixer and listener changes reach a playing source on the next step, not at the moment they
    // are set. The later gain is 0.8 * 1 * 0.5 = 0.4.
    tw.Step();
    EXPECT_EQ(s->effectiveGain(), 0.f);
    EXPECT_EQ(gains.back(), 0.f);
    mixer->SetFloat("MusicVolume", 0.f);
    AudioListener::SetVolume(0.5f);
    tw.Step();
    EXPECT_NEAR(gains.back(), 0.4f, 1e-6f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, AudioSource_PlaysOnAwakeAndStopsWhenDisabled) {
    SceneObject* o = tw.world().CreateObject("Speaker");
    // The object is inactive while the component is added, so the clip is in place before
    // activation starts playback.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("Beep", 44100, 1, 44100);
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());

    auto* silent = tw.world().CreateObject("Empty")->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_TRUE(tw.log().Saw("Play with no clip"));
}

}  // namespace
}  // namespace eng::test
