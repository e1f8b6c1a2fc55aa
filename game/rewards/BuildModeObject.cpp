/*
 * Shows the chosen variant in one furniture slot. Start records the authored scales and calls
 * SetStatus, which reads the saved states; afterwards each OnPurchase for one of the slot's keys
 * runs SetStatus again, so the state must be saved before that event is raised.
 */
#include "game/rewards/BuildModeObject.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/rewards/BuildItemState.h"

namespace game {

void BuildModeSlotItem::Reflect(eng::FieldTable<BuildModeSlotItem>& f) {
    f.Add("key", &BuildModeSlotItem::key, BuildItemType::NONE).Add("model", &BuildModeSlotItem::model);
}

void BuildModeObject::Start() {
    _fullScales.clear();
    for (const BuildModeSlotItem& item : items) {
        // An empty model still adds an entry, which keeps _fullScales aligned with items by index.
        eng::SceneObject* model = item.model.Get();
        _fullScales.push_back(model ? model->transform().localScale() : eng::Vector3{1.f});
    }
    SetStatus();
}

void BuildModeObject::OnEnable() {
    EventManager::BuildMode::OnPurchase.Attach(this, &BuildModeObject::OnSelect);
}

void BuildModeObject::OnDisable() {
    EventManager::BuildMode::OnPurchase.Detach(this, &BuildModeObject::OnSelect);
}

void BuildModeObject::SetStatus() {
    bool shown = false;
    for (size_t i = 0; i < items.size(); ++i) {
        eng::SceneObject* model = items[i].model.Get();
        if (!model) continue;
        eng::Transform& t = model->transform();
        // A pop may still be running. Killing it and restoring the full scale keeps a half-grown
        // size from sticking.
        eng::Tween::Kill(t);
        // Before Start has filled the scales, the current scale stands in.
        const eng::Vector3 full = i < _fullScales.size() ? _fullScales[i] : t.localScale();
        t.SetLocalScale(full);
        if (BuildItemState::Get(items[i].key) != ItemState::Selected) {
            model->SetActive(false);
            continue;
        }
        shown = true;
        model->SetActive(true);
        // A model authored at scale 2 starts at 1 and grows to 2, briefly overshooting because of
        // OutBack.
        t.SetLocalScale(full * 0.5f);
        eng::DOScale(t, full, kPopSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    }
    if (shown || items.empty()) return;
    if (eng::SceneObject* first = items.front().model.Get()) first->SetActive(true);
}

void BuildModeObject::OnSelect(BuildItemType key) {
    const bool mine = std::ranges::any_of(items, [key](const BuildModeSlotItem& i) { return i.key == key; });
    // Without this test a purchase for another slot would replay the pop here.
    if (mine) SetStatus();
}

void BuildModeObject::Reflect(eng::FieldTable<BuildModeObject>& f) {
    f.Add("items", &BuildModeObject::items)
        .Add("categoryType", &BuildModeObject::categoryType, BuildModeCategoryType::Piano);
}

}  // namespace game
