#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/SelectableButton.h"
#include "game/framework/UserPrefs.h"
#include "game/household/InteractablePiano3d.h"
#include "game/household/Melody.h"
#include "game/household/UI_Piano.h"
#include "game/progression/AudioClipField.h"
#include "tests/game/household/ScreenGamePanelTestSupport.h"

namespace game::test {
namespace {

/// A tune of `notes` clips named after `name`, each of `duration` s before the speed factor.
std::shared_ptr<Melody> Tune(MelodyType type, int notes, bool locked = false, float speed = 1.f,
                             float duration = 1.f) {
    auto m = std::make_shared<Melody>();
    m->type = type;
    m->rAd = locked;
    m->speedFactor = speed;
    for (int i = 0; i < notes; ++i)
        m->clips.push_back({eng::AudioClip::Load(eng::Format("{}_{}", ToString(type), i)), duration});
    return m;
}

/// The shipped piano panel on a piano with a character animator and note particles; the notes it
/// sounds are recorded by clip name.
class PianoTest : public ScreenGamePanelTest {
public:
    void SetUp() override {
        ScreenGamePanelTest::SetUp();
        eng::SceneObject* o = tw.world().CreateObject("Piano3d");
        piano = o->AddComponent<InteractablePiano3d>();
        piano->playerAnim = o->AddComponent<eng::Animator>();
        // Seated, the piano holds its character still until a note plays.
        piano->playerAnim->speed = 0.f;
        piano->pianoParticle =
            tw.world().CreateObject("Notes", &o->transform())->AddComponent<eng::ParticleSystem>();
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this,
            [this](std::shared_ptr<eng::AudioClip> clip, float) { notes.push_back(clip ? clip->name : ""); });
        tw.Step();
    }
    void TearDown() override {
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
        ScreenGamePanelTest::TearDown();
    }

    /// The panel from its template with `tunes` in place of the shipped ones, initialised.
    UI_Piano* Open(std::vector<std::shared_ptr<Melody>> tunes) {
        eng::SceneObject* made = eng::Resources::Instantiate("UI_Piano");
        auto* panel = made ? made->GetComponent<UI_Piano>() : nullptr;
        if (!panel) return nullptr;
        panel->melodies = std::move(tunes);
        panel->Init(piano);
        return panel;
    }
    /// Taps a key and answers with the note it sounded, or "" for none.
    std::string Tap(UI_Piano& panel) {
        notes.clear();
        panel.keys.front()->onClick.Invoke();
        return notes.empty() ? "" : notes.back();
    }
    void Click(UI_Piano& panel, size_t button) { panel.toneButtons[button]->_btn->onClick.Invoke(); }
    float HandsSpeed() const { return piano->playerAnim->speed; }

    InteractablePiano3d* piano = nullptr;
    std::vector<std::string> notes;
};

// With a note of 1 s at speed 2, taps within half a second of the last note are dropped; the tune
// starts over after its last note and the hands stop when the note has run out.
TEST_F(PianoTest, TapsWithinTheRunningNoteAreIgnoredAndTheTuneWraps) {
    UI_Piano* panel = Open({Tune(MelodyType::DingDong, 3, false, 2.f)});
    ASSERT_NE(panel, nullptr);
    const struct {
        float at;
        const char* plays;
    } taps[] = {{0.0f, "DingDong_0"}, {0.4f, ""},           {0.6f, "DingDong_1"},
                {1.2f, "DingDong_2"}, {1.8f, "DingDong_0"}, {2.0f, ""}};
    const float start = eng::Time::time();
    for (const auto& t : taps) {
        SCOPED_TRACE(t.at);
        while (eng::Time::time() - start < t.at - 1e-4f)
            tw.Step();
        EXPECT_EQ(Tap(*panel), t.plays);
        EXPECT_FLOAT_EQ(HandsSpeed(), 1.f) << "the hands play while a note sounds";
    }
    tw.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(HandsSpeed(), 0.f) << "and stop once the last note has run out";
}

TEST_F(PianoTest, ChoosingATuneAgainOrAnotherStartsItsFirstNote) {
    const struct {
        const char* name;
        size_t chosen;
        const char* first;
    } cases[] = {{"the same tune again", 0, "DingDong_0"}, {"another tune", 1, "Birthday_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Piano* panel = Open({Tune(MelodyType::DingDong, 3), Tune(MelodyType::Birthday, 3)});
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->toneButtons.size(), 2u);
        EXPECT_TRUE(panel->toneButtons[0]->selected) << "the first tune is chosen at opening";
        EXPECT_EQ(Tap(*panel), "DingDong_0");
        tw.StepSeconds(1.1f);
        EXPECT_EQ(Tap(*panel), "DingDong_1");
        Click(*panel, c.chosen);
        tw.StepSeconds(1.1f);
        EXPECT_EQ(Tap(*panel), c.first);
        EXPECT_EQ(panel->toneButtons[1 - c.chosen]->selected, false);
        tw.world().DestroyImmediate(&panel->gameObject());
    }
}

// A locked tune shows its badge until a video pays for it, and the unlock is saved for good.
TEST_F(PianoTest, LockedTunesNeedAVideoOnceAndStayUnlocked) {
    const struct {
        const char* name;
        bool savedUnlock;
        bool earned;
        bool badgeAfter;
        const char* plays;
    } cases[] = {
        {"fresh install, video refused", false, false, true, "HotCrossBun_0"},
        {"fresh install, video paid", false, true, false, "TwinkleTwinkle_0"},
        {"unlocked before: no badge, no video", true, false, false, "TwinkleTwinkle_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserPrefs::SetValue(Melody::UnlockKey(MelodyType::TwinkleTwinkle), c.savedUnlock);
        const int askedBefore = VideosAsked(UI_Piano::kPlacement);
        UI_Piano* panel = Open({Tune(MelodyType::HotCrossBun, 2), Tune(MelodyType::TwinkleTwinkle, 2, true)});
        ASSERT_NE(panel, nullptr);
        SelectableButton* locked = panel->toneButtons[1].Get();
        EXPECT_EQ(locked->_adIcon->activeSelf(), !c.savedUnlock);
        Click(*panel, 1);
        if (!c.savedUnlock) {
            EXPECT_EQ(VideosAsked(UI_Piano::kPlacement), askedBefore + 1);
            AnswerVideo(c.earned);
        } else {
            EXPECT_EQ(VideosAsked(UI_Piano::kPlacement), askedBefore);
        }
        EXPECT_EQ(locked->_adIcon->activeSelf(), c.badgeAfter);
        EXPECT_EQ(UserPrefs::GetValue(Melody::UnlockKey(MelodyType::TwinkleTwinkle), false),
                  c.savedUnlock || c.earned);
        EXPECT_EQ(Tap(*panel), c.plays);
        tw.world().DestroyImmediate(&panel->gameObject());
    }
    EXPECT_EQ(Designed("Gameplay:Interaction:Piano:Rewarded:Claim"), 1);
}

// A first tune that is locked asks for its video at once; refused, no tune is chosen and the keys
// stay silent. A tune without notes gets no button.
TEST_F(PianoTest, NoChosenTuneKeepsTheKeysSilentAndEmptyTunesAreSkipped) {
    UserPrefs::SetValue(Melody::UnlockKey(MelodyType::Birthday), false);
    auto empty = Tune(MelodyType::DingDong, 0);
    UI_Piano* panel = Open({Tune(MelodyType::Birthday, 2, true), empty, Tune(MelodyType::HotCrossBun, 2)});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(tw.log().Saw("a melody without notes is skipped"));
    ASSERT_EQ(panel->toneButtons.size(), 2u);
    EXPECT_EQ(VideosAsked(UI_Piano::kPlacement), 1) << "the locked first tune asks at opening";
    AnswerVideo(false);
    EXPECT_EQ(panel->melody(), nullptr);
    EXPECT_EQ(Tap(*panel), "");
    EXPECT_FLOAT_EQ(HandsSpeed(), 0.f) << "the hands were never started";
    Click(*panel, 1);
    EXPECT_EQ(Tap(*panel), "HotCrossBun_0");
}

// The shipped tunes: six, each with notes, and some behind a video.
TEST_F(PianoTest, TheShippedPanelOffersSixTunesSomeLocked) {
    eng::SceneObject* made = eng::Resources::Instantiate("UI_Piano");
    ASSERT_NE(made, nullptr);
    auto* panel = made->GetComponent<UI_Piano>();
    std::vector<MelodyType> types;
    int locked = 0;
    for (const auto& m : panel->melodies) {
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->clips.empty()) << ToString(m->type);
        EXPECT_FALSE(m->rAd && types.empty()) << "the tune chosen at opening is free";
        types.push_back(m->type);
        locked += m->rAd ? 1 : 0;
    }
    EXPECT_EQ(types.size(), 6u);
    EXPECT_GT(locked, 0);
    EXPECT_LT(locked, 6);
}

}  // namespace
}  // namespace game::test
