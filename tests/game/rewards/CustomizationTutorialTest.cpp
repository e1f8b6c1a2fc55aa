/*
 * Leads the customization tutorial through its course in a test world and judges it by the
 * analytics events it sends, the controls it raises and the flag it saves. The events run Begin,
 * Start:1 at the HUD button, Start:2 at a category tab, Start:3 at an item, Start:4 at the close
 * button, then Finish. A test makes the manager, starts the tutorial, lets its opening delay run
 * out and opens the panel, because the later steps build on the earlier ones. Further tests take
 * the short course with nothing to free, repeated presses, and the freed item after a restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/CategoryTabUI.h"
#include "game/rewards/UI_TutorialCustomization.h"
#include "tests/game/rewards/CustomizationPanelTestSupport.h"

namespace game::test {
namespace {

// Counts the input and movement events, so a test can tell whether the player got control back,
// and keeps the raw pointers that StartTutorial fills in. Those objects belong to the test world,
// so the pointers are good only while it lives.
class CustomizationTutorialTest : public CustomizationPanelTest {
public:
    CustomizationTutorialTest() {
        EventManager::InputEvents::DisableInput.Attach(this, [this] { ++inputOff; });
        EventManager::InputEvents::EnableInput.Attach(this, [this] { ++inputOn; });
        EventManager::InputEvents::DisableMovement.Attach(this, [this] { ++movementOff; });
        EventManager::InputEvents::EnableMovement.Attach(this, [this] { ++movementOn; });
    }
    // The events outlive the fixture and the handlers capture `this`, so one left attached would
    // write into a destroyed object when a later test raises its event. The camera handler comes
    // from StartTutorial, not from the constructor.
    ~CustomizationTutorialTest() override {
        EventManager::InputEvents::DisableInput.DetachOwner(this);
        EventManager::InputEvents::EnableInput.DetachOwner(this);
        EventManager::InputEvents::DisableMovement.DetachOwner(this);
        EventManager::InputEvents::EnableMovement.DetachOwner(this);
        EventManager::UI::GetUICamera.DetachOwner(this);
    }

    /// Starts the tutorial as the HUD does at a day start, aimed at a stand-in for its button.
    UI_TutorialCustomization* StartTutorial() {
        // The camera has to exist first, because the tutorial template is instantiated beneath its
        // transform.
        camera = world().CreateObject("UICamera")->AddComponent<eng::Camera>();
        EventManager::UI::GetUICamera.Attach(this, [this] { return camera; });
        eng::SceneObject* b = world().CreateObject("CustomizationBtn");
        // Anchored by its top-left corner, as the HUD's top row is.
        b->AddComponent<eng::RectTransform>()->Set({0.f, 1.f}, {0.f, 1.f}, {0.f, 0.f}, {2.f, 2.f},
                                                   {0.f, 1.f});
        hudButton = b->AddComponent<eng::Button>();
        // With the pivot in the top-left corner of a 2 by 2 rectangle, (-2, 3) places that corner,
        // so the middle lies at (-1, 2).
        b->transform().SetPosition({-2.f, 3.f, 10.f});
        eng::SceneObject* o =
            eng::Resources::Instantiate(UI_TutorialCustomization::TemplateName, &camera->transform());
        tutorial = o ? o->GetComponent<UI_TutorialCustomization>() : nullptr;
        if (!tutorial) return nullptr;
        tutorial->Open();
        // Read before the lift below, which lays the lone button out as a screen of its own.
        hudMiddle = static_cast<eng::RectTransform&>(b->transform()).GetWorldCenter();
        hudPivot = b->transform().position();
        // Nothing is pointed at until these 2.5 s and a 0.2 s pause are over, which is why the
        // tests step 3 s before they expect Start:1.
        tutorial->MoveNext(2.5f, b->transform());
        tutorial->AddOverriddenCanvas(hudButton);
        return tutorial;
    }
    // Keeps only the tutorial's own events and cuts off their shared prefix, so
    // "Gameplay:Tutorial:Customization:Start:1" becomes "Start:1" and events from elsewhere can't
    // upset a comparison.
    std::vector<std::string> TutorialEvents() const {
        std::vector<std::string> out;
        for (const auto& e : design)
            if (e.rfind("Gameplay:Tutorial:Customization:", 0) == 0)
                out.push_back(e.substr(std::string("Gameplay:Tutorial:Customization:").size()));
        return out;
    }
    // A control counts as raised only if its own canvas overrides sorting with order 2. A null
    // component or one without a canvas gives false, so a check for "not lifted" also passes on
    // those.
    static bool Lifted(eng::Component* c) {
        auto* canvas = c ? c->gameObject().GetComponent<eng::Canvas>() : nullptr;
        return canvas && canvas->overrideSorting && canvas->sortingOrder == 2;
    }
    eng::Button* Tab(size_t i) const { return panel->categoryTabs[i]->tabButton.Get(); }

    eng::Camera* camera = nullptr;
    eng::Button* hudButton = nullptr;
    eng::Vector3 hudMiddle{0.f}, hudPivot{0.f};
    UI_TutorialCustomization* tutorial = nullptr;
    int inputOff = 0, inputOn = 0, movementOff = 0, movementOn = 0;
};

using Events = std::vector<std::string>;

TEST_F(CustomizationTutorialTest, HappyPath_LeadsFromTheHudToAFreedItemAndBackAndIsSaved) {
    MakeManager();
    ASSERT_NE(StartTutorial(), nullptr);
    // The highlight sits on the button's middle, not on its corner pivot.
    const auto onScreen = [this](eng::Vector3 world) { return camera->WorldToViewportPoint(world); };
    // Both points are compared in viewport space, so the highlight may lie at another depth than
    // the button and still match.
    const eng::Vector3 aimed = onScreen(tutorial->_placeholder->position());
    const eng::Vector3 middle = onScreen(hudMiddle);
    EXPECT_NEAR(aimed.x, middle.x, 1e-4f);
    EXPECT_NEAR(aimed.y, middle.y, 1e-4f);
    // Shows that the middle and the pivot are apart on screen; if they fell together, the two
    // checks above would prove nothing.
    EXPECT_GT(std::abs(aimed.x - onScreen(hudPivot).x), 1e-3f);
    EXPECT_EQ(inputOff, 1);
    EXPECT_EQ(movementOff, 1);
    EXPECT_TRUE(Lifted(hudButton));
    tw.StepSeconds(0.6f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin"}));
    // The HUD button is pointed at once the 2.5 s delay and the 0.2 s pause are over.
    tw.StepSeconds(1.9f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin"}));
    // So far 0.6 + 1.9 = 2.5 s have passed, which covers the delay but not the pause. Another 0.4
    // s makes 2.9 s, past the 2.7 s mark.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1"}));
    ASSERT_NE(tutorial->_buttonGraphicRaycaster.Get(), nullptr);
    EXPECT_TRUE(tutorial->_buttonGraphicRaycaster->enabled());

    // Game time stands still behind the panel; the tutorial runs on real time.
    eng::Time::SetTimeScale(0.f);
    ASSERT_NE(OpenPanel(), nullptr);
    // Opening the panel is what frees the item, and it does so by changing the unlock type on the
    // item object itself.
    EXPECT_EQ(manager->allCharacters[0]->categories[1]->items[1]->unlockType, UnlockType::Free);
    EXPECT_TRUE(Lifted(Tab(1)));
    tw.Step();
    EXPECT_FALSE(Lifted(hudButton));
    tw.StepSeconds(1.2f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2"}));

    Press(Tab(1));
    ASSERT_NE(Item(1), nullptr);
    EXPECT_TRUE(Lifted(Item(1)->container.Get()));
    tw.StepSeconds(1.2f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3"}));

    // The freed item costs nothing: one click wears it.
    const int balance = UserPrefs::totalCash();
    Press(Item(1)->container.Get());
    EXPECT_EQ(Stored("H1"), ItemState::Selected);
    EXPECT_EQ(UserPrefs::totalCash(), balance);
    EXPECT_TRUE(Lifted(panel->closeBtn.Get()));
    tw.StepSeconds(1.2f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3", "Start:4"}));
    // Wearing the item doesn't complete the tutorial. It can still be shown again until the panel
    // is closed.
    EXPECT_TRUE(UI_TutorialCustomization::CanShow());

    Press(panel->closeBtn.Get());
    // Finish and the saved flag are expected within 0.25 s of the close, while the tutorial's
    // object gets another 0.6 s to switch itself off.
    tw.StepSeconds(0.25f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3", "Start:4", "Finish"}));
    EXPECT_TRUE(tw.log().Saw("Zelk >> Tutorial : Complete"));
    EXPECT_FALSE(UI_TutorialCustomization::CanShow());
    EXPECT_EQ(UserPrefs::GetValue(UI_TutorialCustomization::PrefKey, 0), 1);
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(movementOn, 1);
    // Movement must come back exactly once, but input may be enabled by more than one step, so
    // only a lower bound is checked.
    EXPECT_GE(inputOn, 1);
}

// No Locked item past the first of each category from the second one on: C1 is locked but in the first
// category, H0 is locked but first in its own, H1 is owned.
TEST_F(CustomizationTutorialTest, AbortPath_FreesNothingAndTheFirstCloseEndsTheTutorial) {
    MakeManager({MakeCharacter(
        CharacterType::Teacher,
        {MakeCategory(CategoryType::Clothes,
                      {MakeItem("C0", CustomizationItems::Default),
                       MakeItem("C1", CustomizationItems::Costume_Pink, UnlockType::Coin, 50)}),
         MakeCategory(CategoryType::Hair,
                      {MakeItem("H0", CustomizationItems::Baby_Hair_Black, UnlockType::Coin, 9),
                       MakeItem("H1", CustomizationItems::Default)})})});
    UtilityClass::SetItemState("H1", ItemState::Unlocked);
    ASSERT_NE(StartTutorial(), nullptr);
    tw.StepSeconds(3.f);
    ASSERT_EQ(TutorialEvents(), Events({"Begin", "Start:1"}));
    ASSERT_NE(OpenPanel(), nullptr);
    tw.Step();
    // With nothing to free, the tab and item steps are left out and the close button is pointed at
    // straight away.
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:4"}));
    EXPECT_EQ(manager->allCharacters[0]->categories[0]->items[1]->unlockType, UnlockType::Coin);
    EXPECT_EQ(manager->allCharacters[0]->categories[1]->items[0]->unlockType, UnlockType::Coin);
    // 2 s is longer than the 1.2 s in which a step reports itself elsewhere, so a leftover tab
    // step would have had time to show up as Start:2.
    tw.StepSeconds(2.f);
    Press(panel->closeBtn.Get());
    tw.StepSeconds(0.25f);
    // The step routine that was still waiting took no part: the end phase took the advance.
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:4", "Finish"}));
    EXPECT_FALSE(UI_TutorialCustomization::CanShow());
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(movementOn, 1);
}

TEST_F(CustomizationTutorialTest, TheTabAndItemHooksActOncePerManager) {
    MakeManager();
    ASSERT_NE(StartTutorial(), nullptr);
    tw.StepSeconds(3.f);
    ASSERT_NE(OpenPanel(), nullptr);
    tw.StepSeconds(1.2f);
    Press(Tab(1));
    tw.StepSeconds(1.2f);
    ASSERT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3"}));
    // Skin has no freed item: a second pointing would abort to the end phase.
    Press(Tab(2));
    tw.StepSeconds(1.2f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3"}));
    Press(Tab(1));
    Press(Item(1)->container.Get());
    tw.StepSeconds(1.2f);
    // The item hook was used up by the first pick. A second pick must neither raise the item just
    // pressed nor send Start:4 again.
    Press(Item(0)->container.Get());
    tw.StepSeconds(1.2f);
    EXPECT_EQ(TutorialEvents(), Events({"Begin", "Start:1", "Start:2", "Start:3", "Start:4"}));
    EXPECT_FALSE(Lifted(Item(0)->container.Get()));
    EXPECT_TRUE(Lifted(panel->closeBtn.Get()));
}

TEST_F(CustomizationTutorialTest, TheFreedItemHasItsAuthoredUnlockAfterARestartAndStaysOwned) {
    auto teacher = eng::AssetDatabase::Load<CharacterCustomizationSO>("Customization/Characters/Teacher");
    ASSERT_NE(teacher, nullptr);
    // The id and the unlock type are copied before the panel opens, because freeing the item
    // alters the loaded asset that `teacher` points to.
    const std::string freedId = teacher->categories[1]->items[1]->itemId;
    const UnlockType authored = teacher->categories[1]->items[1]->unlockType;
    // An item that is free as authored would make the check after the restart pass without proving
    // anything.
    ASSERT_NE(authored, UnlockType::Free);
    MakeManager({teacher});
    ASSERT_NE(StartTutorial(), nullptr);
    tw.StepSeconds(3.f);
    ASSERT_NE(OpenPanel(), nullptr);
    ASSERT_EQ(teacher->categories[1]->items[1]->unlockType, UnlockType::Free);
    Press(Tab(1));
    Press(Item(1)->container.Get());
    ASSERT_EQ(Stored(freedId), ItemState::Selected);

    // A restart: the assets and the store are read again.
    eng::AssetDatabase::Clear();
    UtilityClass::saveData.reset();
    UtilityClass::LoadData();
    auto reloaded = eng::AssetDatabase::Load<CharacterCustomizationSO>("Customization/Characters/Teacher");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->categories[1]->items[1]->itemId, freedId);
    EXPECT_EQ(reloaded->categories[1]->items[1]->unlockType, authored);
    EXPECT_EQ(Stored(freedId), ItemState::Selected);
}

}  // namespace
}  // namespace game::test
