/*
 * Exercises the ring light's livestream, the piano played by tapping and the piano the player sits
 * down at. The fixture turns panel requests and one-shot clips into text entries in the shared
 * event list, which the tests search or compare. Objects are made inactive, given their key and
 * then activated. No panel is really created, so the tests end a stream or a sitting by calling
 * the object directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/framework/GameManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/UserPrefs.h"
#include "game/household/InteractablePiano.h"
#include "game/household/InteractablePiano3d.h"
#include "game/household/InteractableRingLight.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

class RingLightAndPianoTest : public ToolChoreTest {
public:
    RingLightAndPianoTest() {
        // This flag is shared by the whole program, so it is reset before and after each test to
        // keep one test's finished day out of the next.
        GameManager::isDayCompleted = false;
        // The request is noted and answered with null, so the objects must cope with getting no
        // panel.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            Note("Open " + std::string(eng::EnumName(panel)));
            return nullptr;
        });
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip> clip, float) {
                Note("Note " + (clip ? clip->name : ""));
            });
    }
    ~RingLightAndPianoTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
        // Attached by a test, not by the constructor. It is removed here because the last case
        // leaves its answer in place.
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        GameManager::isDayCompleted = false;
    }

    // The collider, key and idle flag are in place before activation, and the step lets the start
    // code run before the test uses the object.
    template <class T>
    T* Make(const char* name, InteractionTarget type) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        o->AddComponent<eng::BoxCollider>();
        T* t = o->AddComponent<T>();
        t->interactableType = type;
        t->hasIdleAction = true;
        o->SetActive(true);
        tw.Step();
        return t;
    }

    // Finds an entry anywhere in the list, whatever its order or count, so clear the list first if
    // older entries could match.
    bool Saw(const std::string& what) const { return std::ranges::find(events, what) != events.end(); }
};

// The stream is offered only while the onboarding has not been completed (or nobody says it has).
TEST_F(RingLightAndPianoTest, TheLivestreamStartsUnlessTheOnboardingIsDone) {
    struct Case {
        const char* what;
        std::optional<bool> completed;
        bool streams;
    };
    const Case cases[] = {
        {"no tutorial answers", std::nullopt, true},
        {"the tutorial still runs", false, true},
        {"the tutorial is done", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the answer of the case before, so that a case without a value really has nobody
        // answering.
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        if (c.completed) {
            // Copied into the handler, which stays attached after this block and, for the last
            // case, after the table itself is gone.
            const bool done = *c.completed;
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [done] { return done; });
        }
        auto* light = Make<InteractableRingLight>("RingLight", InteractionTarget::RingLight);
        events.clear();
        light->Interact(nullptr);
        EXPECT_EQ(light->streaming(), c.streams);
        EXPECT_EQ(Saw("Open UI_Livestream"), c.streams);
        EXPECT_EQ(Saw("Lock"), c.streams);
        if (c.streams) {
            light->EndLivestream();
            tw.StepSeconds(1.f);
            EXPECT_TRUE(Saw("Use RingLight RingLight"));
            EXPECT_TRUE(Saw("Unlock"));
            EXPECT_FALSE(light->streaming());
        }
        EXPECT_EQ(Saw("Use RingLight RingLight"), c.streams) << "only a finished stream is reported";
        // Removed at once, so the next case has only its own light.
        world().DestroyImmediate(&light->gameObject());
    }
}

// Taps at these game times: those within 0.3 s of the last note are dropped, and no note is skipped.
TEST_F(RingLightAndPianoTest, PianoTapsWithinThreeTenthsOfASecondOfTheLastNoteAreIgnored) {
    auto* piano = Make<InteractablePiano>("Piano", InteractionTarget::Piano);
    for (const char* n : {"n0", "n1", "n2"})
        piano->clips.push_back(eng::AudioClip::Load(n));
    struct Tap {
        float at;
        const char* plays;
    };
    // Dropped taps do not restart the wait: 0.35 plays because the last note was at 0, though a
    // tap came at 0.25. The tap at 0.6 is only 0.25 after that note and is dropped; 0.7 plays the
    // third clip and 1.1 wraps round to the first.
    const Tap taps[] = {{0.0f, "n0"},    {0.1f, nullptr}, {0.25f, nullptr}, {0.35f, "n1"},
                        {0.6f, nullptr}, {0.7f, "n2"},    {1.1f, "n0"},     {1.2f, nullptr}};
    const float start = eng::Time::time();
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.at);
        // A tap lands on the first step at or after its time. The listed gaps stay at least 0.05 s
        // away from the 0.3 s limit to leave room for that.
        while (eng::Time::time() - start < t.at)
            tw.Step();
        events.clear();
        piano->Interact(nullptr);
        EXPECT_EQ(events, t.plays ? std::vector<std::string>{std::string("Note ") + t.plays}
                                  : std::vector<std::string>{});
    }
    EXPECT_EQ(piano->GetCategoryType(), BuildModeCategoryType::Piano);
}

// A run killed while seated comes back with the player's music volume, never with 0.
TEST_F(RingLightAndPianoTest, SittingAtThePianoSilencesTheMusicWithoutTouchingTheSavedVolume) {
    UserPrefs::SetMusicVolume(0.8f);
    auto* sounds = world().CreateObject("Sounds")->AddComponent<SoundManager>();
    auto* piano = Make<InteractablePiano3d>("Piano3d", InteractionTarget::RingLight);
    piano->Interact(nullptr);
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(piano->seated());
    EXPECT_TRUE(sounds->musicMuted());
    // The silence comes from a separate mute, so the stored volume keeps its value while the
    // player is seated.
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f);
    EXPECT_TRUE(Saw("Open UI_Piano"));

    piano->LeavePiano();
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(sounds->musicMuted());
    EXPECT_FLOAT_EQ(UserPrefs::musicVolume(), 0.8f);
    // The report names the piano whatever the object's own key.
    EXPECT_EQ(std::ranges::count(events, std::string("Use Piano Piano")), 1);

    // Torn down while seated, the bus is given back too.
    piano->Interact(nullptr);
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(sounds->musicMuted());
    // LeavePiano is not called here, so the teardown has to lift the mute itself.
    world().DestroyImmediate(&piano->gameObject());
    EXPECT_FALSE(sounds->musicMuted());
}

TEST_F(RingLightAndPianoTest, TheSitDownPianoDoesNothingOnceTheDayIsOver) {
    auto* piano = Make<InteractablePiano3d>("Piano3d", InteractionTarget::Piano);
    // Set after the piano has started, so it is the use itself that must check the flag.
    GameManager::isDayCompleted = true;
    events.clear();
    piano->Interact(nullptr);
    // The same wait after which the other test finds the player seated, so a delayed sit-down
    // would be noticed.
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(piano->seated());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace game::test
