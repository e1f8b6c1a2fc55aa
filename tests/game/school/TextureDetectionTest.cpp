#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// The player camera looks along +z at the board 5 m ahead; the duster keeps 0.1 m in front of it.
class TextureDetectionTest : public SchoolTest {
public:
    TextureDetectionTest() {
        eng::Screen::Reset();
        BuildEraser();
        sound = Child(setup, "EraseSound", false);
        detection->eraseSound = sound;
        board->SetActive(true);
        setup->SetActive(true);
        duster->SetActive(true);
        EraseController::canErase = true;
        tw.Step();
    }

    eng::Vector2 Centre() const { return {eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f}; }
    /// Transparent pixels of the chalk layer.
    int Wiped() const {
        int n = 0;
        for (const eng::Color& c : surface->chalk().texture()->GetPixels())
            n += c.a == 0.f;
        return n;
    }

    eng::SceneObject* sound = nullptr;
};

TEST_F(TextureDetectionTest, HeldFinger_WipesUnderTheDusterUntilLiftedThenSoundAndBuzzStop) {
    tw.input().Drag(Centre(), Centre(), 1.f);
    tw.StepSeconds(0.5f);  // the duster has caught up with the finger
    const int wiped = Wiped();
    EXPECT_GT(wiped, 0);
    EXPECT_TRUE(sound->activeSelf());
    EXPECT_TRUE(detection->buzzing());
    EXPECT_LT(Gap(duster->transform().position(), {0.f, 1.6f, 4.9f}), 0.05f)
        << "the duster keeps its depth in front of the board";
    // The same disc again: nothing more to clear, but the wipe, its sound and the buzz go on.
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Wiped(), wiped);
    EXPECT_TRUE(detection->buzzing());

    tw.StepUntilInputDone();
    tw.Step();
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_FALSE(detection->buzzing());
    const size_t buzzes = eng::Device::haptics().size();
    tw.StepSeconds(0.5f);
    EXPECT_EQ(eng::Device::haptics().size(), buzzes);
}

TEST_F(TextureDetectionTest, FingerOffTheBoard_MovesAndWipesNothing) {
    const eng::Vector3 before = duster->transform().position();
    tw.input().Drag({10.f, 10.f}, {10.f, 10.f}, 0.3f);
    tw.StepUntilInputDone();
    EXPECT_EQ(Wiped(), 0);
    EXPECT_EQ(duster->transform().position(), before);
    EXPECT_FALSE(sound->activeSelf());
}

}  // namespace
}  // namespace game::test
