/*
 * Opens an area in one of two ways and switches its registered renderers. Unlock either frees
 * doors and removes blockers at once, or starts UnlockShow, a routine that takes hands, input and
 * view from the player, does the same work between two waits, and then hands control back.
 * _showPlaying keeps the two paths from overlapping, and the saved unlock flag keeps a finished
 * show from playing again. Renderers come and go by registration and follow isOn.
 */
#include "game/player/Area.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UserPrefs.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/SelfieMode.h"

namespace game {

namespace {
// Each half of the show: the camera looks at the blockers, then at the opening door.
constexpr float kShowStepSeconds = 2.f;

PlayerInteractionHandler* Hands() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    return refs ? refs->playerInteractionHandler.Get() : nullptr;
}
}  // namespace

void Area::Unlock(bool animate) {
    // The show needs all four conditions. On a later load the saved flag is already set, so even
    // Unlock(true) takes the quiet path below, which frees the doors and hides the blockers again
    // in the freshly loaded scene.
    if (animate && !UserPrefs::IsAreaUnlocked(areaName) && unlockCamera && !_showPlaying) {
        StartRoutine(UnlockShow());
        return;
    }
    // A show already under way finishes the job itself.
    if (_showPlaying) return;
    for (auto& door : doors)
        if (Interactable_SingleDoor* d = door.Get()) d->isUnlocked = true;
    RemoveBlockers();
    UserPrefs::SetAreaUnlocked(areaName);
}

void Area::RemoveBlockers() {
    for (auto& item : lockedItems)
        if (eng::SceneObject* o = item.Get()) o->SetActive(false);
}

eng::Routine Area::UnlockShow() {
    _showPlaying = true;
    // Kept as a Ref across the waits, because the object may be destroyed meanwhile; each use
    // fetches the pointer again and skips a null.
    eng::Ref<PlayerInteractionHandler> hands = Hands();
    if (auto* h = hands.Get()) h->DisableHands();
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::UI::HideInteractionUI.Raise();
    EventManager::UI::HideBottomButtons.Raise();
    eng::Ref<eng::Camera> playerCamera = hands ? hands->CameraRefrence() : nullptr;
    if (auto* c = playerCamera.Get()) c->SetEnabled(false);
    if (auto* cam = unlockCamera.Get()) cam->SetActive(true);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.f);

    co_await eng::Seconds(kShowStepSeconds);
    RemoveBlockers();
    for (auto& door : doors)
        if (Interactable_SingleDoor* d = door.Get()) {
            d->isUnlocked = true;
            d->Open();
        }

    co_await eng::Seconds(kShowStepSeconds);
    // Saved only after both waits: if the game closes 3 seconds into the 4, the area is still
    // unsaved and the next Unlock(true) plays the show from the beginning.
    UserPrefs::SetAreaUnlocked(areaName);
    if (auto* cam = unlockCamera.Get()) cam->SetActive(false);
    EventManager::UI::ShowBottomButtons.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
    // A selfie taken meanwhile owns the view and input; closing it gives them back.
    if (!SelfieMode::isSelfieOpen) {
        if (auto* c = playerCamera.Get()) c->SetEnabled(true);
        EventManager::InputEvents::EnableInput.Raise();
        if (auto* h = hands.Get()) h->EnableHands();
    }
    _showPlaying = false;
}

void Area::RegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers) {
    if (area != areaName) return;
    for (eng::Renderer* r : renderers) {
        if (!r) continue;
        const eng::Ref<eng::Renderer> ref(r);
        // A renderer already listed is skipped, so none is held twice and its enabled state is
        // left alone.
        if (std::ranges::find(meshRenderers, ref) != meshRenderers.end()) continue;
        meshRenderers.push_back(ref);
        // A newcomer takes the area's current state at once. TurnOn and TurnOff return early when
        // nothing changes, so they would not correct it later.
        r->SetEnabled(isOn);
    }
}

void Area::UnRegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers) {
    if (area != areaName) return;
    for (eng::Renderer* r : renderers)
        std::erase(meshRenderers, eng::Ref<eng::Renderer>(r));
    // Renderers destroyed with their props leave with them.
    std::erase_if(meshRenderers, [](const auto& ref) { return !ref; });
}

void Area::TurnOn() {
    if (isOn) return;
    isOn = true;
    for (auto& r : meshRenderers)
        if (eng::Renderer* m = r.Get()) m->SetEnabled(true);
}

void Area::TurnOff() {
    if (!isOn) return;
    isOn = false;
    for (auto& r : meshRenderers)
        if (eng::Renderer* m = r.Get()) m->SetEnabled(false);
}

void Area::Reflect(eng::FieldTable<Area>& f) {
    f.Add("interactables", &Area::interactables)
        .Add("pickups", &Area::pickups)
        .Add("idleInteractions", &Area::idleInteractions)
        .Add("environment", &Area::environment)
        .Add("areaName", &Area::areaName, AreaName::LivingRoom_1)
        .Add("adjacentAreas", &Area::adjacentAreas)
        .Add("isOn", &Area::isOn, true)
        .Add("doors", &Area::doors)
        .Add("lockedItems", &Area::lockedItems)
        .Add("lockedTxt", &Area::lockedTxt)
        .Add("unlockCamera", &Area::unlockCamera)
        .Add("unlockDay", &Area::unlockDay, 1);
}

}  // namespace game
