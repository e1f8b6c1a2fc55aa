/*
 * Drives toggles, a slider, scroll views, a dropdown and buttons under a canvas group with
 * simulated touches, then checks their state and what their listeners heard. Each test builds its
 * controls under a fresh canvas and attaches listeners that count or record. A simulated press or
 * drag only queues input: frames have to run, by Frame or RunUntilIdle, before the result can be
 * checked. Setters called directly, such as those of the slider, take effect without a frame.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {
namespace {

class Controls : public UiTest {
public:
    // The initializer runs after the UiTest base has been constructed, so MakeCanvas can be used
    // here. Googletest makes a new fixture for every test, so no controls carry over.
    Canvas* hud = MakeCanvas("Hud");
};

TEST_F(Controls, ToggleGroupKeepsOneOnAndTellsListeners) {
    auto* group = MakeRect("Group", hud->transform(), Vector2{0.f}, Vector2{10.f})
                      .gameObject()
                      .AddComponent<ToggleGroup>();
    Toggle* t[3];
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres 300 apart with boxes of 100 do not overlap, so a press on one toggle cannot hit
        // another.
        Image* img = MakeImage("T" + std::to_string(i), hud->transform(), Vector2{0.f, 300.f * float(i)},
                               Vector2{100.f});
        t[i] = img->gameObject().AddComponent<Toggle>();
        t[i]->SetGroup(group);
        t[i]->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    Frame();  // the group's Start turns the first one on
    EXPECT_TRUE(t[0]->isOn());
    // Drops whatever the group's start-up reported, so the list below holds only the effects of
    // the press. The toggle losing its state reports before the one gaining it.
    changes.clear();
    sim.Press("Hud/T2");
    RunUntilIdle();
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // Tapping the one that is on cannot leave the group empty.
    sim.Press("Hud/T2");
    RunUntilIdle();
    EXPECT_TRUE(t[2]->isOn());
    // The same tap that was refused above now turns the last toggle off, because the group is
    // allowed to be empty.
    group->allowSwitchOff = true;
    sim.Press("Hud/T2");
    RunUntilIdle();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, SliderClampsRoundsAndFollowsTheFinger) {
    RectTransform& area = MakeRect("Slider", hud->transform(), Vector2{0.f}, Vector2{400.f, 40.f});
    // The image gives touches something to hit across the whole slider area.
    area.gameObject().AddComponent<Image>();
    RectTransform& fill = MakeRect("Fill", area, Vector2{0.f}, Vector2{0.f});
    auto* s = area.gameObject().AddComponent<Slider>();
    s->fillRect = Ref<RectTransform>(&fill);
    s->SetMaxValue(10.f);
    s->SetWholeNumbers(true);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // Values are rounded and clamped before listeners hear them: 3.4 arrives as 3, and 42 as the
    // maximum, 10.
    s->SetValue(3.4f);
    EXPECT_EQ(s->value(), 3.f);
    s->SetValue(42.f);
    EXPECT_EQ(s->value(), 10.f);
    // Changes the value and the fill, 5 / 10 = 0.5 of the width, but adds nothing to the heard
    // list.
    s->SetValueWithoutNotify(5.f);
    EXPECT_EQ(heard, (std::vector<float>{3.f, 10.f}));
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.5f);
    // The slider spans x 340..740; a quarter of the way along is 3 of 10 after rounding (2.5 rounds up).
    sim.Drag({440.f, 960.f}, {640.f, 960.f}, 0.1f);
    Frame();
    EXPECT_EQ(s->value(), 3.f);
    RunUntilIdle();
    // The drag ends 300 px along the 400 px slider, which is 7.5 of 10 and rounds up to 8.
    EXPECT_EQ(s->value(), 8.f);
}

TEST_F(Controls, ScrollRectDragsContentAndStopsAtItsEdgeWhenClamped) {
    RectTransform& view = MakeRect("Scroll", hud->transform(), Vector2{0.f}, Vector2{400.f, 400.f});
    view.gameObject().AddComponent<Image>();
    // The content is 1200 tall in a window of 400, which leaves 800 to scroll. It hangs from the
    // top, so an anchored y of 0 shows its top edge and reads as a normalized position of 1.
    RectTransform& content = MakeRect("Content", view, Vector2{0.f}, Vector2{400.f, 1200.f},
                                      Vector2{0.5f, 1.f}, Vector2{0.5f, 1.f});
    content.SetAnchoredPosition({0.f, 0.f});
    auto* sr = view.gameObject().AddComponent<ScrollRect>();
    sr->content = Ref<RectTransform>(&content);
    sr->horizontal = false;
    sr->movementType = MovementType::Clamped;
    // Without inertia the content stops with the finger, so the final offset can be worked out
    // exactly.
    sr->inertia = false;
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.f, 1e-4f);
    // 200 px over 12 frames: the content follows from the frame the drag began, one step past the press.
    sim.Drag({540.f, 860.f}, {540.f, 1060.f}, 0.2f);
    RunUntilIdle();
    // One of the twelve steps is lost to starting the drag: 200 - 16.7 = 183.3 px, a normalized
    // position of about 0.77.
    EXPECT_NEAR(content.anchoredPosition().y, 200.f - 200.f / 12.f, 0.5f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.f - (200.f - 200.f / 12.f) / 800.f, 1e-3f);
    // Each drag of 400 px moves the content by about 367 px, so two more would bring it to roughly
    // 917, beyond the limit.
    for (int i = 0; i < 2; ++i) {
        sim.Drag({540.f, 760.f}, {540.f, 1160.f}, 0.2f);
        RunUntilIdle();
    }
    // 800 is as far as 1200 of content goes in a 400 window.
    EXPECT_NEAR(content.anchoredPosition().y, 800.f, 0.5f);
    sr->SetVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(content.anchoredPosition().y, 0.f, 1e-3f);
}

TEST_F(Controls, ScrollDragTakesOverFromAButtonInside) {
    RectTransform& view = MakeRect("Scroll", hud->transform(), Vector2{0.f}, Vector2{400.f, 400.f});
    view.gameObject().AddComponent<Image>();
    RectTransform& content = MakeRect("Content", view, Vector2{0.f}, Vector2{400.f, 1200.f});
    auto* sr = view.gameObject().AddComponent<ScrollRect>();
    sr->content = Ref<RectTransform>(&content);
    RectTransform& item = MakeRect("Item", content, Vector2{0.f}, Vector2{300.f, 100.f});
    item.gameObject().AddComponent<Image>();
    auto* b = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The content follows the finger, so the button may still lie under it at release. The click
    // must be dropped because the press turned into a drag, not merely because the finger left the
    // button.
    sim.Drag({540.f, 960.f}, {540.f, 1100.f}, 0.2f);
    RunUntilIdle();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPointerDown());
}

TEST_F(Controls, DropdownOpensAListAndPicksAnItem) {
    Image* img = MakeImage("Quality", hud->transform(), Vector2{0.f}, Vector2{300.f, 60.f});
    auto* dd = img->gameObject().AddComponent<Dropdown>();
    RectTransform& caption = MakeRect("Caption", img->rectTransform(), Vector2{0.f}, Vector2{280.f, 50.f});
    auto* label = caption.gameObject().AddComponent<Text>();
    // Keeps the caption, which covers most of the dropdown's image, from being the target of the
    // touch itself.
    label->raycastTarget = false;
    dd->captionText = Ref<Text>(label);
    dd->AddOptions({"Low", "Medium", "High"});
    int picked = -1;
    dd->onValueChanged.AddListener([&](int v) { picked = v; });
    EXPECT_EQ(label->text(), "Low");
    // The list exists only while the dropdown is open, so the test stops here if the press finds
    // nothing; the item path below would have no object behind it.
    ASSERT_TRUE(sim.Press("Hud/Quality"));
    RunUntilIdle();
    ASSERT_TRUE(dd->isExpanded());
    EXPECT_EQ(sim.TextOf("Hud/Quality/Dropdown List/Item 2"), "High");
    // Items are numbered from 0, so item 2 is the third option. Picking it reports the index,
    // updates the caption, closes the list and removes its object from the scene.
    ASSERT_TRUE(sim.Press("Hud/Quality/Dropdown List/Item 2"));
    RunUntilIdle();
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(label->text(), "High");
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(tw.Find("Hud/Quality/Dropdown List"), nullptr);
}

TEST_F(Controls, CanvasGroupThatIsNotInteractableDisablesItsButtons) {
    RectTransform& panel = MakeRect("Panel", hud->transform(), Vector2{0.f}, Vector2{400.f});
    auto* group = panel.gameObject().AddComponent<CanvasGroup>();
    Image* img = MakeImage("Ok", panel, Vector2{0.f}, Vector2{200.f});
    auto* b = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // Only the group on the parent changes; the button's own setting is left alone. The button
    // still follows the group, showing as disabled and ignoring the press, and works again once
    // the group does.
    group->interactable = false;
    sim.Press("Hud/Panel/Ok");
    RunUntilIdle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    group->interactable = true;
    sim.Press("Hud/Panel/Ok");
    RunUntilIdle();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
