/*
 * Checks the book-sorting shelf from its row arithmetic up to a whole run. OpenShelf loads the
 * library, raises the shelf's task, interacts and waits until the panel is up; the task has to
 * come before the interaction. Tests then drag a book or set an order with Arrange, and read the
 * result from sibling indexes, the panel's bar, the recorded sounds and the hub events. The
 * layout, steadiness and no-shelf tests need no library and build their own small data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/school/BookDrag.h"
#include "game/school/HorizontalLayout3D.h"
#include "game/school/InteractableBooksOrganizer.h"
#include "game/school/UI_BooksOrganization.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

class BookShelfTest : public SchoolTest {
public:
    BookShelfTest() {
        EventManager::UI::OpenPanel.Attach(this, [](UIPanels panel, CanvasType) -> eng::SceneObject* {
            return eng::Resources::Instantiate(NameOf(panel));
        });
        // Sounds are kept by name in the order played, so a test can count how often a success was
        // given.
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(ToString(s)); });
    }
    // The handler writes into `sounds`, so it is detached here, before the fixture's members are
    // destroyed.
    ~BookShelfTest() override { EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this); }

    /// The library's shelf, armed by its task and walked into, with its panel up.
    InteractableBooksOrganizer* OpenShelf() {
        eng::SceneObject* lib = eng::Resources::Instantiate("Level/Library");
        // EXPECT is used because ASSERT needs a function returning void. A missing shelf therefore
        // comes back as nullptr, and callers have to ASSERT on the result.
        EXPECT_NE(lib, nullptr);
        tw.Step();
        auto* shelf = lib ? lib->GetComponentInChildren<InteractableBooksOrganizer>(true) : nullptr;
        EXPECT_NE(shelf, nullptr);
        if (!shelf) return nullptr;
        EventManager::Tasks::OnTaskActivated.Raise(MakeTask(TaskMiniGameType::None, shelf->interactableType));
        shelf->Interact(nullptr);
        // Long enough for the opening to finish, after which the tests find the panel up and the
        // raycaster on.
        tw.StepSeconds(1.3f);
        return shelf;
    }

    /// Puts the books in this order of their indexes in `books` and lays the row out at once.
    static void Arrange(InteractableBooksOrganizer& shelf, const std::vector<int>& order) {
        for (int at = 0; at < static_cast<int>(order.size()); ++at)
            shelf.books[static_cast<size_t>(order[static_cast<size_t>(at)])]->transform().SetSiblingIndex(at);
        // A slide still running would pull its book away from the place Refresh is about to give
        // it.
        for (const auto& b : shelf.books)
            eng::Tween::Kill(b->transform());
        shelf.layout->Refresh();
    }

    int Seen(const std::string& what) const { return static_cast<int>(std::ranges::count(order.seen, what)); }

    // Records from the fixture's construction on, so the events of opening the shelf are counted
    // too.
    HubOrder order;
    std::vector<std::string> sounds;
};

struct LayoutCase {
    const char* name;
    LayoutAxis axis;
    LayoutAlignment alignment;
    LayoutSortMode sort;
    /// Box lengths along the axis, 0 for a child without a box collider; a negative length is an inactive
    /// child of that length.
    std::vector<float> lengths;
    std::vector<const char*> names;
    /// Each child's expected position on the axis (a child without a box keeps its 7).
    std::vector<float> expected;
};

// Each case builds a row of children with boxes of given lengths, refreshes the layout once and
// compares the positions along its axis.
TEST_F(BookShelfTest, Layout_LinesChildrenUpByTheirBoxLengths) {
    // Spacing 0.2 and paddings 0.1: two boxes of 1 and 2 make a row 3.4 long.
    const LayoutCase cases[] = {
        {"centre",
         LayoutAxis::X,
         LayoutAlignment::Center,
         LayoutSortMode::ByHierarchy,
         {1, 2},
         {"A", "B"},
         {-1.1f, 0.6f}},
        {"start",
         LayoutAxis::X,
         LayoutAlignment::Start,
         LayoutSortMode::ByHierarchy,
         {1, 2},
         {"A", "B"},
         {0.6f, 2.3f}},
        {"end",
         LayoutAxis::Y,
         LayoutAlignment::End,
         LayoutSortMode::ByHierarchy,
         {1, 2},
         {"A", "B"},
         {-2.8f, -1.1f}},
        {"no box between",
         LayoutAxis::Z,
         LayoutAlignment::Center,
         LayoutSortMode::ByHierarchy,
         {1, 0, 2},
         {"A", "N", "B"},
         {-1.1f, 7.f, 0.6f}},
        // The spacing after the last box still counts when a box-less child follows it.
        {"no box last",
         LayoutAxis::Z,
         LayoutAlignment::Center,
         LayoutSortMode::ByHierarchy,
         {1, 2, 0},
         {"A", "B", "N"},
         {-1.2f, 0.5f, 7.f}},
        {"inactive skipped",
         LayoutAxis::X,
         LayoutAlignment::Start,
         LayoutSortMode::ByHierarchy,
         {1, -5, 2},
         {"A", "I", "B"},
         {0.6f, 7.f, 2.3f}},
        {"by name",
         LayoutAxis::X,
         LayoutAlignment::Start,
         LayoutSortMode::ByName,
         {2, 1},
         {"B", "A"},
         {2.3f, 0.6f}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* row = world().CreateObject("Row", nullptr);
        std::vector<eng::SceneObject*> kids;
        for (size_t i = 0; i < c.lengths.size(); ++i) {
            eng::SceneObject* kid = world().CreateObject(c.names[i], &row->transform());
            // 7 on each axis marks a coordinate the layout did not touch, since no case places a
            // box there.
            eng::Vector3 p{7.f};
            kid->transform().SetLocalPosition(p);
            const float len = std::fabs(c.lengths[i]);
            if (len > 0.f) {
                // The sides across the axis are 0.3, a length no case uses, so measuring along the
                // wrong axis would shift the row.
                eng::Vector3 size{0.3f};
                size[static_cast<int>(c.axis)] = len;
                kid->AddComponent<eng::BoxCollider>()->size = size;
            }
            // The inactive child keeps its box of length 5; it is skipped for being inactive, not
            // for lacking a box.
            if (c.lengths[i] < 0.f) kid->SetActive(false);
            kids.push_back(kid);
        }
        auto* layout = row->AddComponent<HorizontalLayout3D>();
        layout->axis = c.axis;
        layout->alignment = c.alignment;
        layout->sortMode = c.sort;
        layout->Refresh();
        for (size_t i = 0; i < kids.size(); ++i) {
            const eng::Vector3 p = kids[i]->transform().localPosition();
            EXPECT_NEAR(p[static_cast<int>(c.axis)], c.expected[i], 1e-4f) << c.names[i];
            // Looks at the next axis round, where index 2 wraps to 0.
            EXPECT_FLOAT_EQ(p[(static_cast<int>(c.axis) + 1) % 3], 7.f) << "the other coordinates stay";
        }
        world().DestroyImmediate(row);
    }
}

TEST_F(BookShelfTest, Slot_FrontEndAndBetweenNeighboursInTheDirectionOfTheMove) {
    auto* shelf = OpenShelf();
    ASSERT_TRUE(shelf && shelf->books.size() == 5u);
    tw.StepSeconds(0.3f);
    const float p0 = shelf->GetChildPosX(0), p1 = shelf->GetChildPosX(1), p4 = shelf->GetChildPosX(4);
    // The probes below only make sense if positions rise with the index: `between` must lie above
    // book 0 and below book 1.
    ASSERT_LT(p0, p1);
    const float between = (p0 + p1) / 2.f;
    struct Case {
        const char* name;
        int i;
        float pos;
        int dir;
        bool expected;
    };
    // The gap between books 0 and 1 belongs to index 0 when moving up and to index 1 when moving
    // down, so one position never fits both for the same direction. Beyond either end of the row
    // the direction of the move does not decide: before the first book, index 0 is accepted both
    // ways.
    const Case cases[] = {
        {"before the first", 0, p0 - 0.01f, -1, true},
        {"before the first, moving up", 0, p0 - 0.01f, 1, true},
        {"after the last", 4, p4 + 0.01f, 1, true},
        {"between, moving up into the lower slot", 0, between, 1, true},
        {"between, moving down into the upper slot", 1, between, -1, true},
        {"between, moving up into the upper slot", 1, between, 1, false},
        {"between, moving down into the lower slot", 0, between, -1, false},
        {"past the neighbour", 1, p4, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shelf->CanPlace(c.i, c.pos, c.dir), c.expected) << c.name;
}

TEST_F(BookShelfTest, Slot_DraggingPastTheFirstOrLastBookTakesTheFrontOrTheEnd) {
    auto* shelf = OpenShelf();
    ASSERT_TRUE(shelf);
    tw.StepSeconds(0.3f);
    BookDrag* third = shelf->books[2].Get();
    ASSERT_EQ(third->transform().GetSiblingIndex(), 2);
    // Seen through the shelf camera the row runs across the screen; the finger goes past each end.
    eng::Camera* cam = shelf->shelfCamera.Get();
    eng::Transform& row = shelf->layout->transform();
    // Turns a place along the row into the screen point a finger would touch, keeping the book's
    // own x. It goes through the shelf camera, so the drag has to find its way back from screen to
    // row.
    auto screenAt = [&](float localZ) {
        eng::Vector3 w = row.TransformPoint({third->transform().localPosition().x, 0.1f, localZ});
        eng::Vector3 s = cam->WorldToScreenPoint(w);
        return eng::Vector2{s.x, s.y};
    };
    third->BeginDrag();
    third->DragTo(screenAt(shelf->GetChildPosX(0) - 0.02f));
    EXPECT_EQ(third->transform().GetSiblingIndex(), 0);
    // Lets the books slide to their new places, because the next target is read from the last
    // book's position.
    tw.StepSeconds(0.3f);
    third->BeginDrag();
    third->DragTo(screenAt(shelf->GetChildPosX(4) + 0.02f));
    EXPECT_EQ(third->transform().GetSiblingIndex(), 4);
    EXPECT_NEAR(third->transform().localPosition().x, 0.f, 1e-4f) << "the book slides along the row only";
}

TEST_F(BookShelfTest, Slot_WithoutAShelfListeningABookStaysWhereItIs) {
    eng::SceneObject* row = world().CreateObject("Row", nullptr);
    std::vector<BookDrag*> books;
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* b = world().CreateObject("Book", &row->transform());
        b->transform().SetLocalPosition({0.f, 0.f, 0.1f * float(i)});
        books.push_back(b->AddComponent<BookDrag>());
    }
    books[2]->BeginDrag();
    // -1 lies before the first book, where a listening shelf would give index 0. With nobody to
    // ask, the book keeps index 2 and its z of 0.1 * 2.
    books[2]->TryPlace(-1.f);
    EXPECT_EQ(books[2]->transform().GetSiblingIndex(), 2);
    EXPECT_FLOAT_EQ(books[2]->lastPosZ, 0.2f) << "a move that found no slot changes nothing";
}

// A row is steady if it never falls or never rises. Equal neighbours break neither rule, and with
// fewer than two heights there is nothing to break.
TEST_F(BookShelfTest, Completion_HeightsThatRiseOrFallSteadily) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        bool sorted;
    };
    const Case cases[] = {
        {"rising", {0.1f, 0.2f, 0.3f}, true},
        {"falling", {0.3f, 0.2f, 0.1f}, true},
        {"equal neighbours", {0.1f, 0.2f, 0.2f, 0.3f}, true},
        {"all equal", {0.2f, 0.2f}, true},
        {"none", {}, true},
        {"one", {0.4f}, true},
        {"up then down", {0.1f, 0.3f, 0.2f}, false},
        {"down then up", {0.3f, 0.1f, 0.2f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InteractableBooksOrganizer::IsSteady(c.heights), c.sorted) << c.name;
}

TEST_F(BookShelfTest, Run_ADescendingRowCompletesAtTheNextDropAndHandsBackThreeSecondsLater) {
    auto* shelf = OpenShelf();
    ASSERT_TRUE(shelf && shelf->uiPanel);
    EXPECT_TRUE(shelf->raycaster->enabled());
    EXPECT_EQ(Seen("ItemUse BooksOrganization_Start"), 1);
    eng::SceneObject* hint = shelf->uiPanel->tutorial.Get();
    ASSERT_TRUE(hint && hint->activeSelf());
    // Books 1..5 stand 0.30, 0.22, 0.34, 0.18, 0.26 high: a drop that leaves the row unordered.
    BookDrag* first = shelf->books[0].Get();
    // Book 0, 0.30 high, stands first, while its place is fourth in rising order and second in
    // falling order. This drop therefore gives no success sound, which the count of one Success2
    // further down relies on.
    first->EndDrag();
    EXPECT_FALSE(hint->activeSelf()) << "the first reported move takes the hint away";
    EXPECT_EQ(std::ranges::count(sounds, "Success3"), 0);
    // Tallest first: every book at its descending place, whatever the ascending counts say.
    Arrange(*shelf, {2, 0, 4, 1, 3});
    first->EndDrag();
    EXPECT_EQ(std::ranges::count(sounds, "Success2"), 1) << "the dropped book stands at its descending place";
    EXPECT_EQ(std::ranges::count(sounds, "Success3"), 1);
    tw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(shelf->uiPanel->fillbar->fillAmount(), 1.f);
    EXPECT_FALSE(shelf->raycaster->enabled());
    // 0.3 + 2.6 is 2.9 seconds after the drop, still too early; the 0.2 stepped next makes 3.1, so
    // the hand-back is caught on both sides of three seconds.
    tw.StepSeconds(2.6f);
    EXPECT_EQ(Seen("ItemUse BooksOrganization_End"), 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Seen("ItemUse BooksOrganization_End"), 1);
    EXPECT_EQ(Seen("EnableInput"), 1);
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(shelf->shelfCamera->enabled());
    EXPECT_EQ(first->transform().GetSiblingIndex(), 1) << "the books keep their finished order";
}

TEST_F(BookShelfTest, Run_ProgressCountsTheBetterOfTheTwoOrders) {
    auto* shelf = OpenShelf();
    ASSERT_TRUE(shelf && shelf->uiPanel);
    // The shortest two at their ascending places, none at its descending place.
    Arrange(*shelf, {3, 1, 0, 2, 4});
    EXPECT_FALSE(shelf->IsSorted());
    // No book is dropped here: the bar follows the row as time passes.
    tw.StepSeconds(0.3f);
    EXPECT_NEAR(shelf->uiPanel->fillbar->fillAmount(), 2.f / 5.f, 1e-4f);
}

}  // namespace
}  // namespace game::test
