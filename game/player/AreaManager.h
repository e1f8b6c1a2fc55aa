#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/AreaName.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/player/Area.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Opens the home's areas by day and answers whether an area is open; optionally switches the
/// areas' renderers by where the player is.
class AreaManager : public eng::Behaviour {
public:
    /// Every area a caller may ask about, each named by its own `areaName`.
    std::vector<eng::Ref<Area>> allAreas;
    AreaName currArea = AreaName::BabyRoom;

    // The static entries other code reaches the areas through.
    static inline auto& CheckAreaUnlocked = AreaItemHooks::CheckAreaUnlocked;
    static inline auto& Initialize = AreaItemHooks::Initialize;
    static inline auto& GetCurrentArea = AreaItemHooks::GetCurrentArea;
    static inline eng::Event<Area*> SetTempArea{"AreaManager.SetTempArea"};
    static inline eng::Query<Area*()> GetTempArea{"AreaManager.GetTempArea"};
    /// Gates the renderer switching; nothing turns it on.
    static inline bool optimizationEnabled = false;

    /// Unlocks every area whose day has come, with its show when it was never shown.
    void OnNewDayStart();
    /// The same pass without any show.
    void SetupUnlocking();
    bool CheckAreaUnlocking(AreaName area);
    void Init(AreaName area);
    void OnAreaEnter(AreaName area);
    AreaName CurrentArea() const { return currArea; }
    void SetTemp(Area* area) { _tempArea = area; }
    Area* GetTemp() { return _tempArea.Get(); }
    Area* Find(AreaName area) const;

    static void Reflect(eng::FieldTable<AreaManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Bind(bool on);
    void SwitchTo(AreaName area);
    void UnlockDue(bool animate);
    eng::Ref<Area> _tempArea;
    /// The manager the item hooks lead to.
    static inline eng::Ref<AreaManager> s_hooked;
};

}  // namespace game
