/*
 * Tests a chalkboard that takes its picture from a stored counter, lets itself be wiped and
 * completes once enough of it is clean. Each test shows the board first, because activation
 * prepares the surface. EraseAt works only while the static canErase is true, and the clean share
 * is reported in a later step, not by EraseAt itself. Recorders are local to a test and are
 * detached before they go out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/school/ChalkLayer.h"
#include "tests/game/school/SchoolTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

class EraseControllerTest : public SchoolTest {
public:
    EraseControllerTest() { BuildEraser(); }

    /// The board becomes active, as each run makes it.
    void ShowBoard() {
        // Switched off first, so that the board is activated anew even if it is already showing.
        board->SetActive(false);
        board->SetActive(true);
    }
    std::string Picture() const {
        auto* r = board->GetComponent<eng::MeshRenderer>();
        // The layer is named after its picture with " (chalk)" added, which tells the test which
        // picture was taken.
        return r->material()->mainTexture()->name;
    }
};

TEST_F(EraseControllerTest, Pictures_FollowEachOtherFromTheStoredCounter) {
    struct Case {
        int stored;
        const char* shown;
        int storedAfter;
    };
    // Three pictures: the counter wraps, and a negative one counts as the first.
    const Case cases[] = {{5, "Board/Chalk3", 3},
                          {3, "Board/Chalk1", 1},
                          {0, "Board/Chalk1", 1},
                          {-4, "Board/Chalk1", 1},
                          {1, "Board/Chalk2", 2}};
    // The number shown, which is also the one stored back, equals stored % 3 + 1 with negatives
    // taken as 0. For 5 the remainder is 2, giving Chalk3; for 3 it is 0, giving Chalk1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        eng::Preferences::SetInt(EraseController::kPictureKey, c.stored);
        ShowBoard();
        ASSERT_TRUE(surface->prepared());
        EXPECT_EQ(Picture(), std::string(c.shown) + " (chalk)");
        EXPECT_EQ(eng::Preferences::GetInt(EraseController::kPictureKey), c.storedAfter);
    }
    // The next run takes the picture after the last one.
    eng::Preferences::SetInt(EraseController::kPictureKey, 5);
    // Starting from 5, the first run shows Chalk3 and stores 3. The second reads 3, wraps to
    // Chalk1 and stores 1.
    ShowBoard();
    ShowBoard();
    EXPECT_EQ(Picture(), "Board/Chalk1 (chalk)");
    EXPECT_EQ(eng::Preferences::GetInt(EraseController::kPictureKey), 1);
}

TEST_F(EraseControllerTest, Count_CompletesFromTheThresholdAndClearsTheLastSpecks) {
    // Neighbouring counts on either side of the threshold: 4014 / 4096 is just under 0.98 and 4015
    // / 4096 just over it.
    for (int clean : {4014, 4015}) {
        SCOPED_TRACE(clean);
        ShowBoard();
        setup->SetActive(true);
        duster->SetActive(true);
        Recorder<float> progress;
        progress.Listen(EraseController::OnProgress);
        Recorder<> completed;
        completed.Listen(EraseController::OnCompleted);

        // Sample pixel i covers a 4 x 2 block of the 256 x 128 layer; the last 4096 - clean stay chalky.
        eng::Texture2D& layer = *surface->chalk().texture();
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                // Four columns and two rows of the layer share one sample. For x = 9 and y = 3,
                // with 64 samples to a row, this gives 1 * 64 + 2 = 66.
                int sample = (y / 2) * ChalkLayer::kSampleSize + x / 4;
                layer.SetPixel(x, y, {1.f, 1.f, 1.f, sample < clean ? 0.f : 0.6f});
            }
        EraseController::canErase = true;
        // A count is made only after a wipe, so one is needed here. This one lands where the
        // samples are clean already and leaves the share at clean / 4096.
        surface->EraseAt({0.05f, 0.05f});
        tw.StepSeconds(0.2f);

        ASSERT_EQ(progress.calls.size(), 1u);
        EXPECT_FLOAT_EQ(std::get<0>(progress.calls[0]), clean / 4096.f);
        bool done = clean == 4015;
        EXPECT_EQ(surface->completed(), done);
        EXPECT_EQ(completed.calls.size(), done ? 1u : 0u);
        EXPECT_EQ(EraseController::canErase, !done);
        // On completion the leftover chalk goes too, and the share rises from 4015 / 4096 to
        // exactly 1. Below the threshold the specks stay.
        EXPECT_EQ(ChalkLayer::CleanShare(layer.GetPixels()) == 1.f, done);
        EXPECT_EQ(duster->activeSelf(), !done);
        // The recorders live for one pass of the loop, so they are detached before the next pass
        // makes new ones.
        EraseController::OnProgress.DetachOwner(&progress);
        EraseController::OnCompleted.DetachOwner(&completed);
    }
}

TEST_F(EraseControllerTest, Wipe_OnlyWhileAllowedAndCountsOnlyAfterAWipe) {
    ShowBoard();
    Recorder<float> progress;
    progress.Listen(EraseController::OnProgress);
    // A copy of the pixels, taken before any wipe, against which both attempts are compared.
    const std::vector<eng::Color> before = surface->chalk().texture()->GetPixels();

    surface->EraseAt({0.5f, 0.5f});
    tw.StepSeconds(1.f);
    EXPECT_EQ(surface->chalk().texture()->GetPixels(), before) << "a wipe before the panel allows it";
    EXPECT_TRUE(progress.calls.empty()) << "no wiping, no progress";

    EraseController::canErase = true;
    surface->EraseAt({0.5f, 0.5f});
    EXPECT_NE(surface->chalk().texture()->GetPixels(), before);
    tw.StepSeconds(1.f);
    EXPECT_EQ(progress.calls.size(), 1u) << "one wipe, one count";
    EraseController::OnProgress.DetachOwner(&progress);
}

TEST_F(EraseControllerTest, WipeMaterial_IsAFreshCopyPerRunFreedWhenTheBoardGoes) {
    ShowBoard();
    // Held weakly, so that the test does not keep the material alive itself. expired() then shows
    // that the board has let go of it.
    std::weak_ptr<eng::Material> first = surface->wipeMaterial();
    ASSERT_FALSE(first.expired());
    EXPECT_NE(first.lock(), authoredWipe);
    EXPECT_FLOAT_EQ(first.lock()->GetFloat(EraseController::Radius), 0.0025f);
    EXPECT_FALSE(authoredWipe->HasProperty(EraseController::Radius))
        << "the authored material stays as authored";
    std::weak_ptr<eng::Texture2D> layer = surface->chalk().texture();

    board->SetActive(false);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(layer.expired()) << "the chalk layer goes with the board, not with the renderer";
    board->SetActive(true);
    EXPECT_NE(surface->wipeMaterial(), nullptr);
}

TEST_F(EraseControllerTest, EmptyPictureList_IsLoggedAndTheBoardCannotBeErased) {
    // Has to happen before the board is shown, because the picture is chosen on activation. Even
    // with canErase set, the wipe then leads to no completion.
    surface->textureMappings.clear();
    ShowBoard();
    EXPECT_FALSE(surface->prepared());
    EXPECT_TRUE(tw.log().Saw("textureMappings is empty"));
    EraseController::canErase = true;
    surface->EraseAt({0.5f, 0.5f});
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(surface->completed());
}

}  // namespace
}  // namespace game::test
