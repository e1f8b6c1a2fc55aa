/*
 * Checks the toast that shows short messages and the manager that starts particle systems by type.
 * The toast is read through its canvas groups' alpha, 1 for shown and 0 for hidden, while the
 * world is stepped past or short of the hide time. The particle test stops its systems first, so
 * any that play were started by the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/ParticlesManager.h"
#include "game/framework/Toast.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

class ToastTest : public ServicesTest {
public:
    // Goes through current(), which makes the toast if there is none, so it cannot be used to
    // check that no toast exists.
    static float Alpha() { return Toast::current()->_canvasGroupToast->alpha; }
};

TEST_F(ToastTest, Current_IsMadeFromItsTemplateOnceAndStartsHidden) {
    // Has to come before the first call of current(), which creates the object.
    EXPECT_EQ(tw.world().FindObjectOfType<Toast>(), nullptr);
    Toast* toast = Toast::current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Toast::current(), toast);
    EXPECT_EQ(toast->_canvasGroupToast->alpha, 0.f);
    EXPECT_EQ(toast->_canvasGroupLayer->alpha, 0.f);
    EXPECT_FALSE(toast->isActivityIndicatorEnabled());
    ASSERT_TRUE(LoadNextScene());
    EXPECT_EQ(Toast::current(), toast) << "kept across scenes";
}

TEST_F(ToastTest, Show_HidesOnRealTimeAfterTheLastMessageEvenWhilePaused) {
    // At scale 0 game time stands still, so the message can only disappear if the timer counts
    // real time.
    for (float scale : {1.f, 0.f}) {
        eng::Time::SetTimeScale(scale);
        Toast::current()->Show("Area Locked", 1.5f, true);
        EXPECT_EQ(Toast::current()->toast_Text->text(), "Area Locked");
        EXPECT_EQ(Alpha(), 1.f);
        tw.StepSeconds(1.f);
        Toast::current()->Show("Out Of Cash", 1.5f, true);
        EXPECT_EQ(Toast::current()->toast_Text->text(), "Out Of Cash");
        // Now 2 s after the first message, whose 1.5 s have passed, but only 1 s after the second.
        // The next 0.6 s bring the second to 1.6 s.
        tw.StepSeconds(1.f);
        EXPECT_EQ(Alpha(), 1.f) << "the second message restarted the timer; scale " << scale;
        tw.StepSeconds(0.6f);
        EXPECT_EQ(Alpha(), 0.f) << "1.5 s after the second message; scale " << scale;
    }
}

TEST_F(ToastTest, Hide_CancelsThePendingHideSoItCannotCutTheNextMessageShort) {
    Toast* toast = Toast::current();
    // Left pending, this message's hide would come at 1.5 s. The second message appears at 1.2 s
    // and is checked at 2.2 s, before its own end at 2.7 s.
    toast->Show("Drop Item To Interact", 1.5f, false);
    tw.StepSeconds(1.f);
    toast->Hide();
    EXPECT_EQ(Alpha(), 0.f);
    tw.StepSeconds(0.2f);
    toast->Show("Area Locked", 1.5f, false);
    tw.StepSeconds(1.f);
    EXPECT_EQ(Alpha(), 1.f);
}

TEST_F(ToastTest, UnlockLayer_ShowsItsMessageAndStays) {
    Toast* toast = Toast::current();
    // This overload takes no duration and uses the layer's canvas group, so no timer ends it.
    toast->Show("New Outfit Unlocked", true);
    EXPECT_EQ(toast->layer_Text->text(), "New Outfit Unlocked");
    EXPECT_EQ(toast->_canvasGroupLayer->alpha, 1.f);
    EXPECT_TRUE(toast->layerUnlockMessage->activeSelf());
    tw.StepSeconds(5.f);
    EXPECT_EQ(toast->_canvasGroupLayer->alpha, 1.f);
    toast->ShowActivityIndicator();
    EXPECT_TRUE(toast->isActivityIndicatorEnabled());
    toast->HideActivityIndicator();
    EXPECT_FALSE(toast->isActivityIndicatorEnabled());
}

TEST_F(ToastTest, Particles_PlayEverySystemOfTheTypeAndNothingForNone) {
    auto system = [&](const char* name) {
        auto* ps = tw.world().CreateObject(name)->AddComponent<eng::ParticleSystem>();
        // Stopped so that isPlaying below reports only what the manager started.
        ps->Stop();
        return ps;
    };
    eng::ParticleSystem* confettiA = system("ConfettiA");
    eng::ParticleSystem* confettiB = system("ConfettiB");
    eng::ParticleSystem* sparks = system("Sparks");
    eng::ParticleSystem* unnamed = system("Unnamed");
    auto* pm = tw.world().CreateObject("Particles")->AddComponent<ParticlesManager>();
    // The two confetti rows are kept apart, so stopping at the first match would miss the second.
    // The None row has a real system, which must stay silent even when None is asked for.
    pm->_particles = {{ParticleType::ConfettiCircle, confettiA},
                      {ParticleType::Sparks, sparks},
                      {ParticleType::ConfettiCircle, confettiB},
                      {ParticleType::None, unnamed}};
    tw.Step();

    ParticlesManager::Instance()->Play(ParticleType::None);
    // Sushi has no row here, so this must start nothing.
    ParticlesManager::Instance()->Play(ParticleType::Sushi);
    for (auto* ps : {confettiA, confettiB, sparks, unnamed})
        EXPECT_FALSE(ps->isPlaying()) << ps->name();
    ParticlesManager::Instance()->Play(ParticleType::ConfettiCircle);
    EXPECT_TRUE(confettiA->isPlaying());
    EXPECT_TRUE(confettiB->isPlaying());
    EXPECT_FALSE(sparks->isPlaying());
}

}  // namespace
}  // namespace game::test
