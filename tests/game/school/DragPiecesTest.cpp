/*
 * Tests the three kinds of draggable piece, brush, paper sheet and jigsaw block, apart from the
 * activities that own them. The fixture lays out a desk and a camera and listens on the hooks the
 * pieces call, while each test attaches the check or sorter it wants to play. Pieces are built by
 * the helpers and driven by hand through BeginDrag, Follow and Drop. Outcomes are read from the
 * piece's position and lock and from the recorded haptics, sounds and hints.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/JigsawBlock.h"
#include "game/school/SortingBrush.h"
#include "game/school/SortingPaper.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// A desk whose top is at y 0 on the surfaces' layer, a camera looking straight down on it, and counts of
/// the pieces' haptics, sounds and hints.
class DragPiecesTest : public SchoolTest {
public:
    DragPiecesTest() {
        eng::SceneObject* desk = world().CreateObject("Desk", nullptr);
        desk->SetLayer(eng::Layers::NameToLayer("InteractableLayer"));
        // The box is 0.1 thick, so a centre at -0.05 brings its top to y 0.
        desk->transform().SetPosition({0.f, -0.05f, 0.f});
        desk->AddComponent<eng::BoxCollider>()->size = {3.f, 0.1f, 3.f};
        eng::SceneObject* c = world().CreateObject("DeskCam", nullptr);
        c->transform().SetPosition({0.f, 2.f, 0.f});
        c->transform().SetEulerAngles({90.f, 0.f, 0.f});
        deskCam = c->AddComponent<eng::Camera>();
        // Stays off: the tests and the pieces use it to convert between screen and world.
        deskCam->SetEnabled(false);
        using E = EventManager;
        E::Haptics::PlayHaptic.Attach(this, [this](GameHaptic h) { haptics.push_back(h); });
        E::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) { sounds.push_back(s); });
        // The three hooks feed one counter, which is enough because a test that reads it handles
        // one piece at a time and resets it first.
        InteractableBrushSort::OnBrushDrag.Attach(this, [this] { ++hints; });
        InteractableJigsaw::OnBlockDrag.Attach(this, [this] { ++hints; });
        InteractablePaperSort::OnPaperDrag.Attach(this, [this] { ++hints; });
    }
    ~DragPiecesTest() override {
        EventManager::Haptics::PlayHaptic.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
    }

    // The position is local to `parent`, and so a world position when there is none.
    eng::Transform* Empty(const char* name, eng::Vector3 at, eng::Transform* parent = nullptr) {
        eng::SceneObject* o = world().CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        return &o->transform();
    }

    // Builds an unlocked brush whose place is at the origin of the desk, turned by nothing. `at`
    // is a world position, so its z is directly the distance from the place's line.
    SortingBrush* Brush(eng::Vector3 at) {
        eng::SceneObject* o = world().CreateObject("Brush", nullptr);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = {0.3f, 0.02f, 0.04f};
        SortingBrush* b = o->AddComponent<SortingBrush>();
        b->col = box;
        b->cam = deskCam;
        b->targetPos = Empty("Place", {0.f, 0.002f, 0.f});
        b->starPos = b->targetPos;
        return b;
    }

    // The sheet is 0.004 thick, so it rests with its centre 0.002 above whatever it lies on.
    // `targetIndex` is the stack height at which it belongs; tests that want it to stay unsorted
    // pass one it cannot reach.
    SortingPaper* Sheet(eng::Vector3 at, int targetIndex) {
        eng::SceneObject* o = world().CreateObject("Sheet", nullptr);
        o->SetLayer(eng::Layers::NameToLayer("InteractableProps"));
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = {0.18f, 0.004f, 0.24f};
        SortingPaper* s = o->AddComponent<SortingPaper>();
        s->col = box;
        s->cam = deskCam;
        s->targetIndex = targetIndex;
        // The layer number becomes a mask with that one bit set, the layer the desk lies on.
        s->raycastLayer = 1 << eng::Layers::NameToLayer("InteractableLayer");
        s->targetPos = Empty("Pile", {0.f, 0.f, 0.f});
        return s;
    }

    /// An upright board facing +x (its parent turned), the block 0.03 off its face.
    JigsawBlock* Block(eng::Vector3 local) {
        // Each call makes a new board and points `board` at it, so a test that wants to remove a
        // board must do so before calling again.
        board = Empty("Board", {0.f, 1.f, 0.f});
        // With this turn the board's depth runs along world x. Comparing places in world axes
        // would mistake depth for a sideways offset.
        board->SetEulerAngles({0.f, 90.f, 0.f});
        eng::SceneObject* face = world().CreateObject("Face", board);
        face->SetLayer(eng::Layers::NameToLayer("InteractableLayer"));
        // Centre -0.01 plus half the thickness puts the front of the face at local z 0, so a
        // block's local z is its distance from the face.
        face->transform().SetLocalPosition({0.f, 0.f, -0.01f});
        face->AddComponent<eng::BoxCollider>()->size = {1.f, 1.f, 0.02f};
        eng::SceneObject* o = world().CreateObject("Block", board);
        o->transform().SetLocalPosition(local);
        o->AddComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.02f};
        JigsawBlock* b = o->AddComponent<JigsawBlock>();
        b->cam = deskCam;
        // Half the block's thickness of 0.02, so a block at its place touches the face with its
        // back.
        b->targetPos = Empty("Target", {0.f, 0.f, 0.01f}, board);
        b->starPos = b->targetPos;
        return b;
    }

    int Count(SoundEffect s) const { return static_cast<int>(std::ranges::count(sounds, s)); }
    int Count(GameHaptic h) const { return static_cast<int>(std::ranges::count(haptics, h)); }

    eng::Camera* deskCam = nullptr;
    eng::Transform* board = nullptr;
    std::vector<GameHaptic> haptics;
    std::vector<SoundEffect> sounds;
    int hints = 0;
};

// A brush snaps when its z lies strictly within 0.03 of its place's, wherever it lies along x.
TEST_F(DragPiecesTest, Brush_SnapsOnlyWithinItsPlacesLine) {
    struct Case {
        const char* what;
        eng::Vector3 at;
        bool snaps;
    } cases[] = {
        {"on its place", {0.f, 0.002f, 0.f}, true},
        {"just inside the line", {0.f, 0.002f, 0.0299f}, true},
        {"just inside, the other side", {0.f, 0.002f, -0.0299f}, true},
        {"on the boundary", {0.f, 0.002f, 0.03f}, false},
        {"beyond the line", {0.f, 0.002f, 0.05f}, false},
        {"far along x, on the line", {0.9f, 0.002f, 0.01f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        haptics.clear();
        SortingBrush* b = Brush(c.at);
        // Gives the snap a turn to undo; a brush that snaps must end at 0 degrees.
        b->transform().SetEulerAngles({0.f, 25.f, 0.f});
        tw.Step();
        // No drop is made: a step and this question are enough to lock a brush that lies on its
        // line.
        EXPECT_EQ(b->IsSorted(), c.snaps);
        EXPECT_EQ(b->isLocked, c.snaps);
        EXPECT_EQ(Count(GameHaptic::Success), c.snaps ? 1 : 0);
        // Covers the snap's movement and turn. The haptic was already counted before this wait,
        // the sound is due only at the end of the turn.
        tw.StepSeconds(0.35f);
        EXPECT_EQ(Count(SoundEffect::Success2), c.snaps ? 1 : 0) << "when the turn ends";
        if (c.snaps) {
            EXPECT_LT(Gap(b->transform().position(), b->targetPos->position()), 1e-3f);
            EXPECT_NEAR(b->transform().eulerAngles().y, 0.f, 0.5f);
        } else {
            EXPECT_LT(Gap(b->transform().position(), c.at), 1e-4f);
        }
        world().Destroy(&b->gameObject());
    }
}

TEST_F(DragPiecesTest, Brush_FollowsTheFingerAboveTheDeskAndSettlesOnIt) {
    SortingBrush* b = Brush({-0.5f, 0.002f, 0.4f});
    b->transform().SetEulerAngles({0.f, 20.f, 0.f});
    tw.Step();
    // A point on the desk's top. The brush must keep this x while only its height is raised.
    const eng::Vector3 aim{0.3f, 0.f, -0.2f};
    const eng::Vector3 screen = deskCam->WorldToScreenPoint(aim);
    b->Follow({screen.x, screen.y});
    EXPECT_NEAR(b->transform().position().y, SortingBrush::kFollowLift, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, aim.x, 1e-3f);
    // The place is at the origin, so the distance is the length of the turn point's own x and z.
    // The starting turn of 20 degrees is scaled by it: at a distance of 0.5, for instance, 10
    // degrees would be left, and the brush straightens as it comes closer.
    const float d = glm::length(eng::Vector2{aim.x + SortingBrush::kTurnPointOffset, aim.z});
    EXPECT_NEAR(b->transform().localEulerAngles().y, 20.f * d, 0.05f)
        << "turned by its distance to the place";
    int checks = 0;
    InteractableBrushSort::CheckSorting.Attach(this, [&] { ++checks; });
    // At z -0.2 the brush is far outside the 0.03 line, so its new height comes from landing and
    // not from a snap.
    b->Drop();
    EXPECT_NEAR(b->transform().position().y, 0.002f, 1e-3f);
    EXPECT_EQ(checks, 1);
    // Nothing under it within the settling box's reach: no check, left where the drag left it.
    b->transform().SetPosition({5.f, 0.5f, 5.f});
    b->Drop();
    EXPECT_EQ(checks, 1);
    EXPECT_FLOAT_EQ(b->transform().position().y, 0.5f);
}

// What a locked piece still does when touched: the brush nothing, the block and the sheet the drag-start
// haptic and their hint; none of them moves.
TEST_F(DragPiecesTest, LockedPiece_IgnoresTheDragButSomeStillGiveTheirTouch) {
    // Wraps a piece's three drag steps as plain functions, so that three unrelated classes can go
    // through the same loop.
    struct Piece {
        std::function<void()> begin;
        std::function<void(eng::Vector2)> follow;
        std::function<void()> drop;
        eng::Transform* t;
    };
    struct Case {
        const char* what;
        // Called inside the loop, after the counters are reset, so the piece is counted from its
        // creation on.
        std::function<Piece()> make;
        bool touchGiven;
    } cases[] = {
        {"brush",
         [&] {
             SortingBrush* b = Brush({0.4f, 0.3f, 0.4f});
             b->isLocked = true;
             return Piece{[b] { b->BeginDrag(); }, [b](eng::Vector2 s) { b->Follow(s); }, [b] { b->Drop(); },
                          &b->transform()};
         },
         false},
        {"jigsaw block",
         [&] {
             JigsawBlock* b = Block({0.3f, 0.2f, 0.2f});
             b->isLocked = true;
             return Piece{[b] { b->BeginDrag(); }, [b](eng::Vector2 s) { b->Follow(s); }, [b] { b->Drop(); },
                          &b->transform()};
         },
         true},
        {"sheet",
         [&] {
             SortingPaper* s = Sheet({0.4f, 0.3f, 0.4f}, 0);
             tw.Step();
             s->movementLocked = true;
             return Piece{[s] { s->BeginDrag(); }, [s](eng::Vector2 p) { s->Follow(p); }, [s] { s->Drop(); },
                          &s->transform()};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        haptics.clear();
        hints = 0;
        Piece p = c.make();
        const eng::Vector3 before = p.t->position();
        p.begin();
        // On the far side of the desk from where the brush and the sheet start, so a lock that let
        // the drag through would show as a clear move.
        const eng::Vector3 s = deskCam->WorldToScreenPoint({-0.3f, 0.f, -0.3f});
        p.follow({s.x, s.y});
        p.drop();
        EXPECT_EQ(Count(GameHaptic::LightImpact), c.touchGiven ? 1 : 0);
        EXPECT_EQ(hints, c.touchGiven ? 1 : 0);
        EXPECT_LT(Gap(p.t->position(), before), 1e-5f);
    }
}

// A sheet's stack height is that of the sheet it lands on plus one, whatever that sheet last had, or 0 on
// the desk; a drop over nothing changes neither height nor index.
TEST_F(DragPiecesTest, Sheet_TakesItsStackHeightFromWhatItLandsOn) {
    struct Case {
        const char* what;
        int under;  // -1: the desk itself
        int expected;
    } cases[] = {
        {"onto the desk", -1, 0}, {"onto a sheet of height 0", 0, 1}, {"onto a sheet last at 2", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortingPaper* below = nullptr;
        if (c.under >= 0) {
            below = Sheet({0.f, 0.002f, 0.f}, 9);
            // Set by hand: the lower sheet's height is taken as it was last recorded, even though
            // this one lies directly on the desk.
            below->currentIndex = c.under;
        }
        // 7 is none of the expected heights, so the sheet is not sorted on landing and no lock
        // interferes.
        SortingPaper* s = Sheet({0.02f, SortingPaper::kFollowLift, 0.01f}, 7);
        // An old height that the landing has to replace, whichever case runs.
        s->currentIndex = 5;
        tw.Step();
        s->Drop();
        EXPECT_EQ(s->currentIndex, c.expected);
        // The top of what lies below: 0.004 for a sheet, 0 for the desk. Half a thickness more
        // gives the centre, 0.006 or 0.002.
        const float top = below ? 0.004f : 0.f;
        EXPECT_NEAR(s->transform().position().y, top + 0.002f, 1e-3f);
        EXPECT_FALSE(s->isSorted());
        world().Destroy(&s->gameObject());
        if (below) world().Destroy(&below->gameObject());
        // Runs a frame after the removal, so the next case starts without these sheets under its
        // landing place.
        tw.Step();
    }
    // Off the desk's edge. Its own target is 0, so wrongly counting this as a landing on the desk
    // would change the 4.
    SortingPaper* s = Sheet({5.f, 0.5f, 5.f}, 0);
    s->currentIndex = 4;
    tw.Step();
    s->Drop();
    EXPECT_EQ(s->currentIndex, 4);
    EXPECT_FLOAT_EQ(s->transform().position().y, 0.5f);
}

// A sheet at its own height locks only when a sorter is there and accepts it.
TEST_F(DragPiecesTest, Sheet_LocksOnlyWhenTheSorterAcceptsIt) {
    struct Case {
        const char* what;
        std::optional<bool> answer;  // none: no sorter attached
        bool locks;
    } cases[] = {{"no sorter listening", std::nullopt, false},
                 {"the sorter refuses", false, false},
                 {"the sorter accepts", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        haptics.clear();
        int asked = 0, checks = 0;
        if (c.answer) {
            // The answer is copied into the handler, while `asked` is shared so the test can count
            // the questions.
            InteractablePaperSort::CanPlacePaper.Attach(this, [&, a = *c.answer](SortingPaper*) {
                ++asked;
                return a;
            });
            InteractablePaperSort::CheckSorting.Attach(this, [&] {
                ++checks;
                return false;
            });
        }
        // Height 0 on the bare desk is right for this sheet in each case, so only the sorter's
        // answer decides whether it locks.
        SortingPaper* s = Sheet({0.f, SortingPaper::kFollowLift, 0.f}, 0);
        tw.Step();
        s->Drop();
        EXPECT_EQ(s->isSorted(), c.locks);
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        // The completion check follows an accepted sheet only; a refused one does not ask for it.
        EXPECT_EQ(checks, c.locks ? 1 : 0);
        EXPECT_EQ(Count(SoundEffect::Success2), c.locks ? 1 : 0);
        EXPECT_EQ(Count(GameHaptic::Success), c.locks ? 1 : 0);
        // The handlers refer to counters that end with this pass of the loop, so they have to go
        // before the next. In the case without a sorter nothing was attached and detaching simply
        // has no effect.
        InteractablePaperSort::CanPlacePaper.DetachOwner(this);
        InteractablePaperSort::CheckSorting.DetachOwner(this);
        world().Destroy(&s->gameObject());
        tw.Step();
    }
}

// The block compares its place in the board's own plane: depth along the board's normal does not count.
TEST_F(DragPiecesTest, Block_IsAtItsPlaceWithinReachInTheBoardsPlane) {
    struct Case {
        eng::Vector3 local;
        // The reach is a distance in the plane, strictly below 0.03. Offsets of 0.02 and 0.02 make
        // 0.0283 and count; 0.025 and 0.02 make 0.0320 and do not, though each alone is below the
        // limit.
        bool sorted;
    } cases[] = {{{0.f, 0.f, 0.4f}, true},    {{0.0299f, 0.f, 0.03f}, true}, {{0.03f, 0.f, 0.03f}, false},
                 {{0.02f, 0.02f, 0.f}, true}, {{0.025f, 0.02f, 0.f}, false}, {{0.f, -0.0299f, 0.2f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::ToString(c.local));
        JigsawBlock* b = Block(c.local);
        EXPECT_EQ(b->IsSorted(), c.sorted);
        // Asking a block only answers; unlike the brush, it does not lock.
        EXPECT_FALSE(b->isLocked) << "the test places nothing";
        world().Destroy(&board->gameObject());
        tw.Step();
    }
}

TEST_F(DragPiecesTest, Block_DroppedNearItsPlaceLandsOnTheBoardAndSnaps) {
    // 0.02 and 0.01 off make a distance of about 0.022, inside the reach of 0.03, and 0.03 off the
    // face leaves it a short way to land.
    JigsawBlock* b = Block({0.02f, -0.01f, 0.03f});
    tw.Step();
    int checks = 0;
    InteractableJigsaw::CheckCompletion.Attach(this, [&] { ++checks; });
    b->Drop();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(b->isLocked);
    // Counted before time is stepped: the block's sound comes with the drop, while its slide to
    // the place still has to run.
    EXPECT_EQ(Count(SoundEffect::Success2), 1);
    tw.StepSeconds(0.35f);
    EXPECT_LT(Gap(b->transform().position(), b->targetPos->position()), 1e-3f);
    // Away from its place it lands and stays unlocked; with nothing behind it, it stays afloat unchecked.
    JigsawBlock* far = Block({0.3f, 0.3f, 0.05f});
    tw.Step();
    far->Drop();
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(far->isLocked);
    EXPECT_NEAR(far->transform().localPosition().z, JigsawBlock::kFloat, 1e-3f);
    // Two units in front of the face, too far for the drop to find the board.
    far->transform().SetLocalPosition({0.3f, 0.3f, 2.f});
    far->Drop();
    EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace game::test
