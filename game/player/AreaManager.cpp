/*
 * Opens the listed areas whose unlockDay has come, at start and whenever a day starts, and answers
 * lock queries by the same comparison. Bind attaches or detaches the handlers as a set and points
 * the global item hooks at this manager, so that props can register renderers with their areas.
 * With optimizationEnabled set, SwitchTo also keeps renderers on just for the player's area and
 * its adjacent ones.
 */
#include "game/player/AreaManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/framework/SavedDay.h"

namespace game {

void AreaManager::OnEnable() {
    Bind(true);
}

void AreaManager::OnDisable() {
    Bind(false);
}

void AreaManager::Start() {
    // The scene authors every area shut; a later day's load opens what earlier days opened, and an
    // area whose day came while the game was closed gets its show now.
    UnlockDue(true);
}

void AreaManager::Bind(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Day::StartDay, this, &AreaManager::OnNewDayStart);
    eng::Hook(on, CheckAreaUnlocked, this, &AreaManager::CheckAreaUnlocking);
    // Read on both attach and detach, so the flag has to keep its value between OnEnable and
    // OnDisable for these handlers to be removed again.
    if (optimizationEnabled) {
        eng::Hook(on, E::Areas::OnAreaEnter, this, &AreaManager::OnAreaEnter);
        eng::Hook(on, Initialize, this, &AreaManager::Init);
        eng::Hook(on, GetCurrentArea, this, &AreaManager::CurrentArea);
        eng::Hook(on, SetTempArea, this, &AreaManager::SetTemp);
        eng::Hook(on, GetTempArea, this, &AreaManager::GetTemp);
    }
    // Props reach the areas through the item hooks; a hook outliving this manager does nothing.
    if (on) {
        eng::Ref<AreaManager> self(this);
        AreaItemHooks::registerItem = [self](AreaName a, const std::vector<eng::Renderer*>& r) {
            if (AreaManager* m = self.Get())
                for (auto& area : m->allAreas)
                    if (Area* x = area.Get(); x && x->isActiveAndEnabled()) x->RegisterItem(a, r);
        };
        AreaItemHooks::unRegisterItem = [self](AreaName a, const std::vector<eng::Renderer*>& r) {
            if (AreaManager* m = self.Get())
                for (auto& area : m->allAreas)
                    if (Area* x = area.Get(); x && x->isActiveAndEnabled()) x->UnRegisterItem(a, r);
        };
        // Marks which manager owns the hooks; Bind(false) checks this before clearing them.
        s_hooked = self;
    } else if (s_hooked.Get() == this || !s_hooked) {
        // A scene's new manager may have hooked itself before the old one went away.
        AreaItemHooks::registerItem = nullptr;
        AreaItemHooks::unRegisterItem = nullptr;
        s_hooked = nullptr;
    }
}

void AreaManager::UnlockDue(bool animate) {
    // On day 3, areas with unlockDay 1, 2 and 3 go to Unlock and one with 4 stays shut. Areas
    // opened earlier go through again on each pass, and Area::Unlock skips the show for those
    // already saved.
    const int day = SavedDayNumber();
    for (auto& ref : allAreas)
        if (Area* a = ref.Get(); a && a->unlockDay <= day) a->Unlock(animate);
}

void AreaManager::OnNewDayStart() {
    UnlockDue(true);
}

void AreaManager::SetupUnlocking() {
    UnlockDue(false);
}

Area* AreaManager::Find(AreaName area) const {
    for (auto& ref : allAreas)
        if (Area* a = ref.Get(); a && a->areaName == area) return a;
    return nullptr;
}

bool AreaManager::CheckAreaUnlocking(AreaName area) {
    Area* a = Find(area);
    if (!a) {
        eng::Log::Error("{}: area {} is not in allAreas; it reads as locked", transform().Path(),
                        game::ToString(area));
        return false;
    }
    // Compares days instead of reading the saved flag, so an area counts as open from its day on,
    // even while its show is still playing.
    return SavedDayNumber() >= a->unlockDay;
}

void AreaManager::Init(AreaName area) {
    // Switches even when the area equals currArea, unlike OnAreaEnter, so that the first pass
    // brings the areas' renderers into line.
    currArea = area;
    SwitchTo(area);
}

void AreaManager::OnAreaEnter(AreaName area) {
    if (area != currArea) SwitchTo(area);
}

void AreaManager::SwitchTo(AreaName area) {
    currArea = area;
    // Null when no live area has this name; nothing is near then, and every live area is turned
    // off.
    const Area* current = Find(area);
    for (auto& ref : allAreas) {
        Area* x = ref.Get();
        if (!x) continue;
        const bool near =
            x->areaName == area || (current && std::ranges::find(current->adjacentAreas, x->areaName) !=
                                                   current->adjacentAreas.end());
        if (near)
            x->TurnOn();
        else
            x->TurnOff();
    }
}

void AreaManager::Reflect(eng::FieldTable<AreaManager>& f) {
    f.Add("allAreas", &AreaManager::allAreas).Add("currArea", &AreaManager::currArea, AreaName::BabyRoom);
}

}  // namespace game
