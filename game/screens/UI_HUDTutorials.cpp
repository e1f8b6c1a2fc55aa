/*
 * Runs the HUD's tutorial spotlights. A tutorial shows the overlay, lifts one button by giving it
 * a canvas with its own sorting plus a raycaster, and after a short delay raises the pointer
 * event. The lift is undone by RemoveSpotlight, called from the press handlers of the interaction
 * and selfie buttons and from CompleteBuildModeTutorial.
 */
#include "engine/core/World.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UserPrefs.h"
#include "game/screens/UI_HUD.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

/// How long the tutorial pointer waits, in real time, after a button is lifted.
constexpr float kPointerDelay = 0.2f;
constexpr int kSpotlightSortingOrder = 1;
const eng::Vector2 kInteractionPointerViewport{0.85f, 0.2f};

// Reuses a canvas already on the button, so lifting the same button twice does not add a second
// one.
eng::Canvas& CanvasOn(eng::SceneObject& button) {
    eng::Canvas* canvas = button.GetComponent<eng::Canvas>();
    return canvas ? *canvas : *button.AddComponent<eng::Canvas>();
}

}  // namespace

void UI_HUD::AddSpotlight(eng::SceneObject& button) {
    eng::Canvas& canvas = CanvasOn(button);
    // With overrideSorting on, the canvas draws by its own order instead of its parent's. The
    // raycaster is added alongside so the lifted button can take presses.
    canvas.overrideSorting = true;
    canvas.sortingOrder = kSpotlightSortingOrder;
    if (!button.GetComponent<eng::GraphicRaycaster>()) button.AddComponent<eng::GraphicRaycaster>();
}

bool UI_HUD::RemoveSpotlight(eng::SceneObject& button) {
    eng::GraphicRaycaster* raycaster = button.GetComponent<eng::GraphicRaycaster>();
    eng::Canvas* canvas = button.GetComponent<eng::Canvas>();
    // The raycaster goes before the canvas it works with. A lone canvas or raycaster is destroyed
    // too, but the result is true only if both were found, which callers read as "this button was
    // spotlit".
    if (raycaster) eng::World::Current().Destroy(raycaster);
    if (canvas) eng::World::Current().Destroy(canvas);
    return raycaster && canvas;
}

void UI_HUD::ShowOverlay(bool show) {
    if (eng::Image* image = overlay.Get()) image->gameObject().SetActive(show);
}

// The final true makes the delay ignore the time scale, so the pointer still appears while the
// game is paused. A HUD that is gone by then drops the call.
void UI_HUD::AfterPointerDelay(std::function<void(UI_HUD&)> fn) {
    eng::Ref<UI_HUD> self(this);
    eng::Tween::DelayedCall(
        kPointerDelay,
        [self, fn] {
            if (UI_HUD* hud = self.Get()) fn(*hud);
        },
        true)
        .SetTarget(*this);
}

// Takes a pointer to the member rather than the button, so the delayed part reads the field afresh
// and skips a button that has vanished meanwhile. The design event is logged even when there is no
// button.
void UI_HUD::SpotlightTutorialButton(eng::Ref<eng::Button> UI_HUD::*button, const char* designEvent) {
    if (eng::Button* b = (this->*button).Get()) {
        AddSpotlight(b->gameObject());
        AfterPointerDelay([button](UI_HUD& hud) {
            if (eng::Button* target = (hud.*button).Get())
                EventManager::TutorialOnboarding::ShowPointer.Raise(&target->transform());
        });
    }
    ZelkCoreSDK::LogDesignEvent(designEvent);
}

void UI_HUD::StartSelfieTutorial() {
    // A player with no selfies left gets one, so the tutorial press leads straight into selfie
    // mode instead of a rewarded ad. Any other count is kept.
    if (UserPrefs::GetValue(RemainingSelfiesKey, SelfiesPerRefill) == 0)
        UserPrefs::SetValue(RemainingSelfiesKey, 1);
    UserPrefs::SetValue(SelfieTutorialKey, 0);
    SetButtonActive(ObjectOf(selfieBtn.Get()), true);
    ShowOverlay(true);
    UpdateSelfieUI();
    PopUpManager::SetPopUpDisabled(true);
    eng::WaypointIndicator::HideAll();
    SpotlightTutorialButton(&UI_HUD::selfieBtn, "Gameplay:UI:SelfieMode:Tutorial:Start");
}

void UI_HUD::StartBuildModeTutorial() {
    SetButtonActive(ObjectOf(buildModeBtnGeneric.Get()), true);
    ShowOverlay(true);
    SpotlightTutorialButton(&UI_HUD::buildModeBtnGeneric, "Gameplay:UI:BuildMode:Tutorial:Start");
}

void UI_HUD::CompleteBuildModeTutorial() {
    ShowOverlay(false);
    // The result is ignored because the overlay has already been hidden unconditionally.
    if (eng::Button* button = buildModeBtnGeneric.Get()) RemoveSpotlight(button->gameObject());
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Tutorial:Complete");
}

void UI_HUD::ShowInteractionTutorial() {
    ShowOverlay(true);
    PopUpManager::SetPopUpDisabled(true);
    eng::WaypointIndicator::HideAll();
    ButtonPointerDownListener* button = interactionButton.Get();
    if (!button) return;
    // Only the plain canvas is added now; the sorting and raycaster follow with the pointer, when
    // AddSpotlight finds this canvas and reuses it.
    CanvasOn(button->gameObject());
    AfterPointerDelay([](UI_HUD& hud) {
        EventManager::TutorialOnboarding::ShowPointer3D.Raise(kInteractionPointerViewport);
        if (ButtonPointerDownListener* b = hud.interactionButton.Get()) AddSpotlight(b->gameObject());
    });
}

}  // namespace game
