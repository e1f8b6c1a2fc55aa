#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulator.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

/// A world with a 1080 x 1920 screen, an event system and a pointer simulator stepped frame by frame.
class UiTest : public ::testing::Test {
public:
    UiTest() {
        RegisterUiTypes();
        InputState::Instance().Reset();
        Screen::SetResolution(1080, 1920);
        events = tw.world().CreateObject("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiTest() override { InputState::Instance().Reset(); }

    /// One frame: simulated input fed, then the world runs.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            InputState& in = InputState::Instance();
            in.BeginFrame(tw.frameSeconds);
            sim.Tick(tw.frameSeconds);
            in.Commit();
            tw.Step(1);
        }
    }
    void RunUntilIdle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && sim.busy(); ++i)
            Frame();
        Frame();
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                       RenderMode mode = RenderMode::ScreenSpaceOverlay, Camera* camera = nullptr) {
        SceneObject* o = tw.world().CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = mode;
        c->worldCamera = Ref<Camera>(camera);
        c->sortingOrder = sortingOrder;
        o->AddComponent<GraphicRaycaster>();
        c->UpdateRootPlacement();
        return c;
    }
    /// A child rect with the given anchors (both at `anchor` unless `anchorMax` is given), position, size,
    /// pivot.
    RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                            Vector2 anchor = Vector2{0.5f}, Vector2 pivot = Vector2{0.5f}) {
        SceneObject* o = tw.world().CreateObject(name, &parent);
        RectTransform& rt = RectTransform::Ensure(*o);
        rt.Set(anchor, anchor, position, size, pivot);
        return rt;
    }
    Image* MakeImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        RectTransform& rt = MakeRect(name, parent, position, size);
        return rt.gameObject().AddComponent<Image>();
    }
    /// The name of the top-most object under a screen point, or "" for nothing.
    std::string TopAt(Vector2 p) {
        PointerEventData d;
        d.position = p;
        std::vector<RaycastResult> hits;
        events->RaycastAll(d, hits);
        return hits.empty() ? "" : hits.front().gameObject->name;
    }

    TestWorld tw;
    PointerSimulator sim{tw.world()};
    EventSystem* events = nullptr;
};

}  // namespace eng::test
