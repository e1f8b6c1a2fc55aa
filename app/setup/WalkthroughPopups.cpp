#include "app/setup/WalkthroughPopups.h"

#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerSimulator.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/ExperienceController.h"
#include "game/progression/ExperienceUI.h"

namespace app {

namespace {

/// A panel and the button a player presses to get past it.
struct PopupAnswer {
    const char* panel;
    const char* button;
};

// Tried in order: the game's modal popups first, the end of the day last.
constexpr PopupAnswer kAnswers[] = {
    {"OverlayCanvas/SafeArea/UI_EmergencyTaskPopUp", "GiveUpBtn"},
    {"OverlayCanvas/SafeArea/UI_Popup_SpecialDeals", "CloseBtn"},
    {"OverlayCanvas/SafeArea/UI_PopupWhack", "CloseBtn"},
    {"OverlayCanvas/SafeArea/UI_PopupSpinWheel", "CloseBtn"},
    {"OverlayCanvas/SafeArea/UI_DailyRewards", "ClaimBtn"},
    {"ScreenSpaceCanvas/SafeArea/UI_Popup_RateUs", "CloseBtn"},
    {"ScreenSpaceCanvas/SafeArea/UI_XpRoad", "CloseBtn"},
    {"ScreenSpaceCanvas/SafeArea/UI_LevelComplete", "NextBtn"},
};

eng::SceneObject* ActiveDescendant(eng::Transform& root, const std::string& name) {
    for (eng::Transform* child : root.children()) {
        eng::SceneObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (o.name == name) return &o;
        if (eng::SceneObject* found = ActiveDescendant(*child, name)) return found;
    }
    return nullptr;
}

bool Pressable(eng::SceneObject& o) {
    eng::Button* button = o.GetComponent<eng::Button>();
    return !button || button->IsInteractable();
}

// The experience road's tutorial holds the game behind its overlay until the bar is tapped. Other
// HUD tutorials darken the screen with the same overlay; they are not the bar's to answer.
bool XpTutorialWaiting(eng::World& world) {
    if (game::UserPrefs::GetValue(game::ExperienceController::TutorialKey, false)) return false;
    game::ExperienceUI* xp = world.FindObjectOfType<game::ExperienceUI>();
    eng::SceneObject* overlay = xp ? xp->overlay.Get() : nullptr;
    if (!overlay || !overlay->activeInHierarchy()) return false;
    // The bar's own tutorial lifts it above the overlay; under someone else's it cannot be tapped.
    eng::SceneObject* bar = xp->xpBar.Get();
    const eng::Canvas* lifted = bar ? bar->GetComponent<eng::Canvas>() : nullptr;
    return lifted && lifted->overrideSorting;
}

bool BarTakesTaps(eng::World& world, const std::string& path) {
    eng::SceneObject* bar = world.Find(path);
    return bar && bar->activeInHierarchy() && eng::CanvasGroup::BlocksRaycasts(*bar) &&
           eng::CanvasGroup::AllowsInteraction(*bar);
}

}  // namespace

std::string AnswerPopup(eng::World& world, eng::PointerSimulator& input) {
    if (XpTutorialWaiting(world)) {
        const std::string bar = "ScreenSpaceCanvas/SafeArea/HUD/XpBar";
        // An activity that came up with the level-up hides the HUD: it is played first, the bar after.
        if (BarTakesTaps(world, bar)) return input.Press(bar) ? bar : std::string();
    }
    for (const PopupAnswer& answer : kAnswers) {
        eng::SceneObject* panel = world.Find(answer.panel);
        if (!panel || !panel->activeInHierarchy()) continue;
        eng::SceneObject* button = ActiveDescendant(panel->transform(), answer.button);
        // A panel still animating in has no button to press yet; it is answered on a later frame.
        if (!button || !Pressable(*button)) return {};
        const std::string path = button->transform().Path();
        return input.Press(path) ? path : std::string();
    }
    return {};
}

}  // namespace app
