/*
 * Checks that a volume fade runs over game time, reaches the sound output and ends by itself.
 */
#include "engine/audio/AudioTweens.h"
#include "engine/time/tween/Tween.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace eng::test {
namespace {

using AudioTweensTest = AudioTest;

TEST_F(AudioTweensTest, DOFade_RampsTheVolumeAndTellsTheBackEnd) {
    auto* s = tw.world().CreateObject("Music")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("Theme", 44100 * 10, 2, 44100);
    s->Play();
    DOFade(*s, 0.f, 1.f);
    tw.StepSeconds(0.5f);
    EXPECT_GT(s->volume(), 0.f);
    EXPECT_LT(s->volume(), 1.f);
    // At 1.1 s the one-second fade is over, so Kill finds no tween left to stop.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(s->volume(), 0.f);
    EXPECT_EQ(gains.back(), 0.f);
    EXPECT_EQ(Tween::Kill(*s), 0);
}

}  // namespace
}  // namespace eng::test
