/*
 * Runs the UI tween shortcuts against real components and checks the values they leave behind.
 * Each test starts its tweens, steps the world part of the way, looks at or disturbs the targets,
 * then steps past the end. Time advances through the test world directly rather than Frame(), as
 * no pointer input is involved.
 */
#include "engine/time/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class UiTweens : public UiTest {
public:
    Canvas* hud = MakeCanvas("Hud");
};

TEST_F(UiTweens, ShortcutsDriveTheirComponentsToTheEnd) {
    Image* img = MakeImage("Bar", hud->transform(), Vector2{0.f}, Vector2{100.f});
    RectTransform& rt = img->rectTransform();
    auto* group = rt.gameObject().AddComponent<CanvasGroup>();
    RectTransform& label = MakeRect("Label", hud->transform(), Vector2{0.f}, Vector2{100.f});
    auto* text = label.gameObject().AddComponent<Text>();
    // Six tweens of equal length run together, several on the same object, so none may cancel or
    // overwrite another.
    DOFillAmount(*img, 0.25f, 0.5f);
    DOFade(*img, 0.f, 0.5f);
    DOFade(*group, 0.5f, 0.5f);
    DOAnchorPos(rt, {100.f, -50.f}, 0.5f);
    DOSizeDelta(rt, {300.f, 40.f}, 0.5f);
    DOCounter(*text, 0, 250, 0.5f, [](int v) { return std::to_string(v) + " coins"; });
    tw.StepSeconds(0.25f);
    // Halfway through, the fill must lie strictly between its start of 1 and its target, which
    // rules out a tween that jumps straight to the end.
    EXPECT_GT(img->fillAmount(), 0.25f);
    EXPECT_LT(img->fillAmount(), 1.f);
    // The total of 0.65 s passes the 0.5 s duration, so exact targets are expected, whatever the
    // easing.
    tw.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(img->color.a, 0.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{100.f, -50.f}));
    EXPECT_EQ(rt.sizeDelta(), (Vector2{300.f, 40.f}));
    EXPECT_EQ(text->text(), "250 coins");
}

TEST_F(UiTweens, SingleAxisAnchorTweensLeaveTheOtherAxisToOthers) {
    RectTransform& a = MakeRect("A", hud->transform(), Vector2{10.f, 20.f}, Vector2{100.f});
    RectTransform& b = MakeRect("B", hud->transform(), Vector2{10.f, 20.f}, Vector2{100.f});
    DOAnchorPosX(a, 110.f, 0.5f);
    DOAnchorPosY(b, -80.f, 0.5f);
    tw.StepSeconds(0.25f);
    // Moved mid-tween by someone else: the tween must keep that, not restore its start.
    a.SetAnchoredPosition({a.anchoredPosition().x, 5.f});
    // The mirror case: x is changed while y is tweened, so both axes are covered.
    b.SetAnchoredPosition({7.f, b.anchoredPosition().y});
    tw.StepSeconds(0.4f);
    EXPECT_EQ(a.anchoredPosition(), (Vector2{110.f, 5.f}));
    EXPECT_EQ(b.anchoredPosition(), (Vector2{7.f, -80.f}));
}

TEST_F(UiTweens, TweenOfADestroyedComponentStops) {
    RectTransform& label = MakeRect("Label", hud->transform(), Vector2{0.f}, Vector2{100.f});
    auto* text = label.gameObject().AddComponent<Text>();
    DOText(*text, "Hello there", 1.f);
    tw.StepSeconds(0.2f);
    // Freed on the spot, with about 0.8 s of the tween left to run. The longer step that follows
    // gives it every chance to write to the text.
    tw.world().DestroyImmediate(&label.gameObject());
    tw.StepSeconds(1.f);  // must not touch the freed text
    SUCCEED();
}

}  // namespace
}  // namespace eng::test
