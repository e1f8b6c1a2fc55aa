/*
 * Checks the components that trim rendering and feedback to suit distance and memory, along with
 * the frame-rate label. A test builds cameras and components, fills in their fields and then steps
 * the world, since the set-up under test happens when a component starts. Low memory comes in two
 * ways: as a state read through a hook the fixture installs, and as a warning raised on the
 * device. The hook and the haptics hold are static, so the fixture sets them up and clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/framework/CameraDistanceCulling.h"
#include "game/framework/FPSSettings.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/LayerCulling.h"
#include "game/framework/LowMemoryState.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/VibrationManager.h"
#include "game/framework/ZandorQualitySettings.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

// These serve both as bit positions in a camera's mask and as indexes into its cull distances, so
// they must agree with the layer names in the settings: Pickable is 10 and Character 12.
constexpr int kDefault = 0, kUi = 5, kPickable = 10, kCharacter = 12;

class RenderingAdjustmentsTest : public ::testing::Test {
public:
    RenderingAdjustmentsTest() {
        eng::RegisterRenderTypes();
        RegisterFrameworkTypes();
        // The lambda reads the member at each call, so a test can set lowMemory after
        // construction, as long as it does so before the component starts.
        LowMemoryState::isLowMemory = [this] { return lowMemory; };
        VibrationManager::lowMemoryOff = false;
    }
    ~RenderingAdjustmentsTest() override {
        // The hook captured this fixture, so it must not outlive it.
        LowMemoryState::isLowMemory = nullptr;
        VibrationManager::lowMemoryOff = false;
    }

    eng::Camera& AddCamera(const char* name, int mask) {
        auto* c = tw.world().CreateObject(name)->AddComponent<eng::Camera>();
        c->cullingMask = mask;
        return *c;
    }
    // The fields are filled in after the component is added, so a test has to step the world
    // before it checks what start-up did. The first camera becomes the main one; an empty list
    // leaves it null, which the missing-camera test relies on.
    LayerCulling& AddCulling(std::vector<eng::Camera*> cams, std::vector<LayerCullingSettings> settings) {
        auto* lc = tw.world().CreateObject("Culling")->AddComponent<LayerCulling>();
        for (eng::Camera* c : cams)
            lc->cameras.emplace_back(c);
        lc->mainCamera = cams.empty() ? nullptr : cams.front();
        lc->layerCullingSettings = std::move(settings);
        return *lc;
    }

    bool lowMemory = false;
    eng::test::TestWorld tw;
};

TEST_F(RenderingAdjustmentsTest, LayerCulling_EachCameraKeepsItsOwnMaskAndGetsTheListedDistances) {
    // The two masks are complements: everything but layer 5, and layer 5 alone. A change that
    // added the listed layers to each mask would show up on the UI camera.
    eng::Camera& world = AddCamera("World", ~(1 << kUi));
    eng::Camera& ui = AddCamera("UI", 1 << kUi);
    AddCulling({&world, &ui}, {{"Pickable", 30.f}, {"Character", 60.f}});
    tw.Step();

    // Listing a layer sets how far it is drawn; the UI camera must not start drawing the world.
    EXPECT_EQ(world.cullingMask, ~(1 << kUi));
    EXPECT_EQ(ui.cullingMask, 1 << kUi);
    for (eng::Camera* c : {&world, &ui}) {
        EXPECT_FLOAT_EQ(c->layerCullDistances[kPickable], 30.f);
        EXPECT_FLOAT_EQ(c->layerCullDistances[kCharacter], 60.f);
        EXPECT_FLOAT_EQ(c->layerCullDistances[kDefault], 100.f) << "unlisted layers keep the default";
        EXPECT_TRUE(c->layerCullSpherical);
        EXPECT_FLOAT_EQ(c->fieldOfView, 60.f) << "the view narrows only on low memory";
    }
}

TEST_F(RenderingAdjustmentsTest, LayerCulling_InvalidNameWarnsPerCameraAndChangesNothingElse) {
    eng::Camera& a = AddCamera("A", -1);
    eng::Camera& b = AddCamera("B", -1);
    // The bad name comes first, so the Pickable distance also proves that the rest of the list is
    // still processed. One bad name on two cameras makes two warnings.
    AddCulling({&a, &b}, {{"NoSuchLayer", 5.f}, {"Pickable", 30.f}});
    tw.Step();
    EXPECT_EQ(tw.log().Count("Invalid layer name: NoSuchLayer"), 2);
    for (eng::Camera* c : {&a, &b}) {
        EXPECT_FLOAT_EQ(c->layerCullDistances[kPickable], 30.f);
        EXPECT_EQ(c->cullingMask, -1);
    }

    AddCulling({}, {});
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("No Main Camera found! Please assign one."));
}

TEST_F(RenderingAdjustmentsTest, LayerCulling_LowMemoryScalesTheConfiguredDistancesOnce) {
    eng::Camera& cam = AddCamera("World", -1);
    LayerCulling& lc = AddCulling({&cam}, {{"Pickable", 30.f}});
    tw.Step();
    ASSERT_FLOAT_EQ(cam.layerCullDistances[kPickable], 30.f);

    // The low distance is 30 * 0.8 = 24. Warning twice shows it is worked out from the configured
    // 30 each time; scaling the current value again would give 19.2. The unlisted layer stays at
    // 100.
    for (int i = 0; i < 2; ++i) {
        eng::Device::RaiseLowMemory();
        tw.Step();
        EXPECT_FLOAT_EQ(cam.layerCullDistances[kPickable], 24.f) << "warning " << i + 1;
        EXPECT_FLOAT_EQ(cam.layerCullDistances[kDefault], 100.f);
        EXPECT_FLOAT_EQ(cam.fieldOfView, 55.f);
    }
    lc.ApplyCulling();
    EXPECT_FLOAT_EQ(cam.layerCullDistances[kPickable], 24.f) << "applying again does not compound";
}

TEST_F(RenderingAdjustmentsTest, LayerCulling_StartOnALowMemoryDeviceAppliesTheLowSetUp) {
    // Set before the component starts, and no warning is raised, so start-up itself has to ask for
    // the memory state.
    lowMemory = true;
    eng::Camera& cam = AddCamera("World", -1);
    LayerCulling& lc = AddCulling({&cam}, {{"Pickable", 30.f}});
    tw.Step();
    EXPECT_TRUE(lc._isOnLowMemory);
    EXPECT_FLOAT_EQ(cam.layerCullDistances[kPickable], 24.f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, 55.f);
}

TEST_F(RenderingAdjustmentsTest, LayerCulling_ToggleSwitchesTheDistancesOffAndOn) {
    eng::Camera& cam = AddCamera("World", 1 << kPickable);
    LayerCulling& lc = AddCulling({&cam}, {{"Pickable", 30.f}});
    tw.Step();
    lc.ToggleCulling(false);
    EXPECT_FALSE(lc.enableCulling);
    EXPECT_FLOAT_EQ(cam.layerCullDistances[kPickable], 0.f) << "drawn out to the far plane";
    EXPECT_FALSE(cam.layerCullSpherical);
    // At 80 m the point is beyond the listed 30, so it is drawn with culling off and dropped once
    // culling is back on.
    EXPECT_TRUE(cam.WouldDraw(kPickable, {0.f, 0.f, 80.f}));
    lc.ToggleCulling(true);
    EXPECT_FLOAT_EQ(cam.layerCullDistances[kPickable], 30.f);
    EXPECT_FALSE(cam.WouldDraw(kPickable, {0.f, 0.f, 80.f}));
    EXPECT_EQ(cam.cullingMask, 1 << kPickable);
}

TEST_F(RenderingAdjustmentsTest, LayerCulling_DisabledCamerasComeBackOnlyIfTheyWereOn) {
    eng::Camera& on = AddCamera("On", -1);
    eng::Camera& off = AddCamera("Off", -1);
    // Already off before the call, so it is not recorded: the list holds only the camera that the
    // call switched off, and enabling goes by that list.
    off.SetEnabled(false);
    LayerCulling& lc = AddCulling({&on, &off}, {});
    lc.DisableAllCameras();
    EXPECT_FALSE(on.enabled());
    EXPECT_EQ(lc.disabledCameras.size(), 1u);
    lc.EnableCameras();
    EXPECT_TRUE(on.enabled());
    EXPECT_FALSE(off.enabled());
    EXPECT_TRUE(lc.disabledCameras.empty());
}

TEST_F(RenderingAdjustmentsTest, CameraDistanceCulling_KeepsRenderersUpToTheDistanceInclusive) {
    eng::Camera& cam = AddCamera("Cam", -1);
    eng::SceneObject* parent = tw.world().CreateObject("Props");
    // The camera is left at the origin, so z is the distance. 50 and 50.01 sit on either side of
    // the limit, which the test leaves at the component's own default.
    struct Case {
        float z;
        bool on;
    } cases[] = {{10.f, true}, {50.f, true}, {50.01f, false}, {200.f, false}};
    std::vector<eng::MeshRenderer*> renderers;
    for (const Case& c : cases) {
        eng::SceneObject* o = tw.world().CreateObject("Prop");
        o->transform().SetParent(&parent->transform());
        o->transform().SetPosition({0.f, 0.f, c.z});
        o->AddComponent<eng::MeshFilter>()->SetPrimitive("Cube");
        renderers.push_back(o->AddComponent<eng::MeshRenderer>());
    }
    // The renderer at 200 is on an inactive object: it must still be listed and have its enabled
    // flag cleared.
    renderers.back()->gameObject().SetActive(false);
    auto* dc = tw.world().CreateObject("Culler")->AddComponent<CameraDistanceCulling>();
    dc->mainCamera = &cam;
    dc->AddParentObject(parent);
    EXPECT_EQ(dc->meshRenderers.size(), 4u) << "inactive children are listed too";
    tw.Step();
    for (size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(renderers[i]->enabled(), cases[i].on) << "at " << cases[i].z;

    dc->RemoveParentObject(parent);
    EXPECT_TRUE(dc->meshRenderers.empty());
}

TEST_F(RenderingAdjustmentsTest, QualitySettings_LowMemoryHoldsHapticsOffWithoutWritingTheSetting) {
    // The stored choice is on and memory is low before the component starts. Haptics must read as
    // off while the preference stays on, so the hold has to be kept apart from the stored value.
    UserPrefs::SetIsHaptics(true);
    lowMemory = true;
    tw.world().CreateObject("Quality")->AddComponent<Zandor::QualitySettings>();
    tw.Step();
    EXPECT_FALSE(VibrationManager::HapticsOn());
    EXPECT_TRUE(UserPrefs::isHaptics()) << "the player's stored choice stays";
}

TEST_F(RenderingAdjustmentsTest, FPSSettings_ShowsTheWholeFramesPerSecond) {
    eng::RegisterUiTypes();
    eng::SceneObject* o = tw.world().CreateObject("Fps");
    auto* text = o->AddComponent<eng::Text>();
    auto* fps = o->AddComponent<FPSSettings>();
    fps->fpsTxt = text;
    // 1 / 0.03 is 33.3 frames per second, of which the label shows 33.
    tw.frameSeconds = 0.03f;
    tw.Step(2);
    EXPECT_EQ(fps->avgFrameRate, 33) << "the whole part of 33.3";
    EXPECT_EQ(text->text(), "33 FPS");
}

}  // namespace
}  // namespace game::test
