/*
 * Instantiates the demo props prefab and checks what the asset sets up: the item kinds, which
 * pickables can be thrown and whether the table takes the book or the mug. It then puts the mug in
 * a hand and on the table, and checks the use event and the mug's new parent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "game/interaction/InteractableTable.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

class DemoPropsTest : public InteractionTest {};

TEST_F(DemoPropsTest, DemoProps_TheMugCanBeCarriedToTheTableAndUsedThere) {
    Recorder<ItemType, InteractionTarget> uses;
    // Listening starts before the prefab is loaded, so the count of one at the end also rules out
    // a use event raised by loading or by the pickup.
    uses.Listen(EventManager::Interactions::ItemUseEvent);
    eng::SceneObject* root = eng::Resources::Instantiate("Props/DemoProps");
    ASSERT_NE(root, nullptr);
    tw.Step();
    auto* mug = root->transform().Find("Mug")->gameObject().GetComponent<GenericBaseChangeable>();
    auto* book = root->transform().Find("Book")->gameObject().GetComponent<GenericBasePickable>();
    auto* ball = root->transform().Find("Ball")->gameObject().GetComponent<GenericBasePickable>();
    auto* table = root->transform().Find("Table")->gameObject().GetComponent<InteractableTable>();
    // A child without its component ends the test here, before the pointers are used below.
    ASSERT_TRUE(mug && book && ball && table);
    EXPECT_EQ(mug->ItemType(), ItemType::EmptyMug);
    EXPECT_EQ(book->ItemType(), ItemType::Book);
    EXPECT_EQ(ball->ItemType(), ItemType::BeachBall);
    EXPECT_TRUE(ball->CanThrow());
    EXPECT_FALSE(book->CanThrow());
    EXPECT_FALSE(table->CanInteract(book));

    eng::Transform* hand = MakeHand();
    mug->OnPickUp(*hand);
    tw.Step();
    ASSERT_TRUE(table->CanInteract(mug));
    table->Interact(mug);
    ASSERT_EQ(uses.calls.size(), 1u);
    EXPECT_EQ(uses.calls[0], std::make_tuple(ItemType::EmptyMug, InteractionTarget::DiningTable));
    EXPECT_EQ(mug->transform().parent(), root->transform().Find("Table/MugPlace"));
}

}  // namespace
}  // namespace game::test
