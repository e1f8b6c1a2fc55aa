/*
 * Shows and hides the props of a character and drives the rig that poses its arm. EnableItem finds
 * the authored entry for a type, works on a copy and keeps that copy in _enabledItems, so that
 * DisableAllItems can stop its tween, drop its rig weight and hide its prop. The DisableNPCItems
 * event reaches this only while the component is enabled.
 */
#include "game/progression/AI_ItemRefrences.h"

#include <algorithm>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kRigRaise = 1.2f;
constexpr float kRigHold = 2.f;

eng::TweenHandle RigWeightTo(eng::Ref<eng::TwoBoneIKConstraint> rig, float to) {
    // Both lambdas hold the reference and test it on each call, because the rig may go away while
    // the tween runs.
    return eng::Tween::To<float>([rig] { return rig ? rig->weight : 0.f; },
                                 [rig](float w) {
                                     if (rig) rig->weight = w;
                                 },
                                 to, kRigRaise);
}

void ShowProp(const eng::Ref<eng::SceneObject>& item, bool on) {
    if (eng::SceneObject* o = item.Get()) o->SetActive(on);
}
}  // namespace

void AI_ItemRefrences::OnEnable() {
    eng::Hook(true, EventManager::Character::DisableNPCItems, this, &AI_ItemRefrences::DisableAllItems);
}

void AI_ItemRefrences::OnDisable() {
    eng::Hook(false, EventManager::Character::DisableNPCItems, this, &AI_ItemRefrences::DisableAllItems);
}

void AI_ItemRefrences::SetRigBuilder(bool on) {
    if (eng::RigBuilder* b = _rigBuilder.Get()) b->SetEnabled(on);
}

void AI_ItemRefrences::CleanUp(ItemData& data) {
    // Killed first, or a running sequence could raise the weight again after it is zeroed.
    data._seq.Kill();
    if (eng::TwoBoneIKConstraint* rig = data.rig.Get()) rig->weight = 0.f;
    ShowProp(data.item, false);
}

bool AI_ItemRefrences::EnableItem(game::ItemType type) {
    auto it = std::ranges::find(_itemsData, type, &ItemData::itemType);
    if (it == _itemsData.end()) return false;
    // A copy, so the running sequence belongs to the enabled entry and the authored one stays
    // untouched.
    ItemData data = *it;
    if (!data.rig) {
        ShowProp(data.item, true);
    } else if (data.animateUsingRig) {
        SetRigBuilder(true);
        ShowProp(data.item, true);
        auto item = data.item;
        auto rig = data.rig;
        // Raise for 1.2 s, hold for 2 s, hide the prop at 3.2 s, then lower for 1.2 s: 4.4 s in
        // all.
        data._seq = eng::Tween::Sequence();
        data._seq.Append(RigWeightTo(rig, 1.f))
            .AppendInterval(kRigHold)
            .AppendCallback([item] { ShowProp(item, false); })
            .Append(RigWeightTo(rig, 0.f))
            .OnComplete([item, rig] {
                if (rig) rig->weight = 0.f;
                ShowProp(item, false);
            });
    } else {
        // Held pose: the weight jumps straight to 1 and stays there until DisableAllItems.
        ShowProp(data.item, true);
        SetRigBuilder(true);
        data.rig->weight = 1.f;
    }
    _enabledItems.push_back(data);
    return true;
}

void AI_ItemRefrences::DisableAllItems() {
    for (ItemData& data : _enabledItems)
        CleanUp(data);
    SetRigBuilder(false);
    _enabledItems.clear();
}

void AI_ItemRefrences::ItemData::Reflect(eng::FieldTable<ItemData>& f) {
    f.Add("itemType", &ItemData::itemType, game::ItemType::None)
        .Add("item", &ItemData::item)
        .Add("rig", &ItemData::rig)
        .Add("animateUsingRig", &ItemData::animateUsingRig, false);
}

void AI_ItemRefrences::Reflect(eng::FieldTable<AI_ItemRefrences>& f) {
    f.Add("_rigBuilder", &AI_ItemRefrences::_rigBuilder).Add("_itemsData", &AI_ItemRefrences::_itemsData);
}

}  // namespace game
