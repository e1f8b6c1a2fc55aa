/*
 * Checks where the baby is when a day begins and how the chair gives it up. The baby's
 * PositionSetter maps the text "2" to the chair, and the day number comes from a handler on
 * GetDayNum. On day 2 the baby ends up under the chair's drop point and the chair's collider is
 * off until the baby is picked up; on another day, or with no handler, the baby stays where it was
 * placed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/household/HouseholdTypes.h"
#include "game/household/InteractableBabyChair.h"
#include "game/interaction/PickableBaby.h"
#include "game/interaction/PositionSetter.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

class InteractableBabyChairTest : public InteractionTest {
public:
    InteractableBabyChairTest() { RegisterHouseholdTypes(); }
    // The day handler is attached with this fixture as its owner, so it is removed before the
    // fixture is gone.
    ~InteractableBabyChairTest() override { EventManager::Day::GetDayNum.DetachOwner(this); }
};

TEST_F(InteractableBabyChairTest, ADayStartsWithTheBabyInItsChairAndTheChairTakesItBackWhenPickedUp) {
    struct Case {
        const char* what;
        std::optional<int> day;
        bool seated;
    };
    const Case cases[] = {
        {"the chair's day", 2, true},
        {"a day without a holder", 1, false},
        {"nobody tells the day", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the handler of the previous case. The last case attaches none and would otherwise
        // still be told day 1.
        EventManager::Day::GetDayNum.DetachOwner(this);
        if (c.day) EventManager::Day::GetDayNum.Attach(this, [d = *c.day]() { return d; });
        eng::SceneObject* chairObject = world().CreateObject("BabyChair", nullptr);
        chairObject->AddComponent<eng::BoxCollider>();
        auto* chair = chairObject->AddComponent<InteractableBabyChair>();
        eng::SceneObject* seat = world().CreateObject("Seat", &chairObject->transform());
        seat->transform().SetLocalPosition({0.f, 0.9f, 0.f});
        chair->babyDropPoint = &seat->transform();
        chair->babyScale = {0.3f, 0.3f, 0.3f};

        const eng::Vector3 authored{3.f, 0.5f, 3.f};
        eng::SceneObject* babyObject = world().CreateObject("Baby", nullptr);
        // Inactive until its components and the day map are in place, so that activation finds
        // positionsData filled.
        babyObject->SetActive(false);
        babyObject->transform().SetPosition(authored);
        babyObject->AddComponent<eng::BoxCollider>();
        babyObject->AddComponent<eng::Rigidbody>();
        auto* baby = babyObject->AddComponent<PickableBaby>();
        baby->pickableData = std::make_shared<PickableItemData>();
        auto* setter = babyObject->AddComponent<PositionSetter>();
        setter->positionsData["2"] = chairObject;
        babyObject->SetActive(true);

        tw.StepSeconds(0.3f);
        auto* chairCollider = chairObject->GetComponent<eng::Collider>();
        if (c.seated) {
            EXPECT_EQ(baby->transform().parent(), &seat->transform());
            // A zero local offset puts the baby exactly on the seat, so its height comes from the
            // seat's 0.9 and its size from babyScale.
            EXPECT_EQ(baby->transform().localPosition(), eng::Vector3{0.f});
            EXPECT_EQ(baby->transform().localScale(), (eng::Vector3{0.3f, 0.3f, 0.3f}));
            EXPECT_FALSE(chairCollider->enabled()) << "the centre ray reaches the baby, not the chair";
            // The pick-up goes to the baby, not the chair, so this also shows that the chair
            // learns of it and restores its own collider.
            baby->OnPickUp(*MakeHand());
            EXPECT_TRUE(chairCollider->enabled()) << "the chair can be aimed at again";
        } else {
            EXPECT_EQ(baby->transform().parent(), nullptr);
            EXPECT_EQ(baby->transform().position(), authored);
            EXPECT_TRUE(chairCollider->enabled());
        }
        // Both objects are retired because the next case builds a new pair in the same world.
        babyObject->SetActive(false);
        chairObject->SetActive(false);
    }
}

}  // namespace
}  // namespace game::test
