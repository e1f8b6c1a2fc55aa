/*
 * Switches one outline between two looks: the main highlight, and an orange waypoint hint shown
 * while the player is near. The owner calls Remember before anything alters the outline, since the
 * stored width and colour are what both looks are built from. EnableWaypoint then starts a routine
 * that tests the distance at intervals, and DisableWaypoint stops it and restores the width.
 */
#include "game/interaction/HintOutline.h"

#include "engine/core/SceneObject.h"
#include "game/framework/GameManager.h"

namespace game {

void ShowMainOutline(eng::Outline& outline, float width, eng::Color color) {
    outline.SetEnabled(true);
    outline.outlineWidth = width;
    outline.outlineMode = eng::OutlineMode::OutlineVisible;
    outline.outlineColor = color;
}

void ShowHintOutline(eng::Outline& outline, float width, eng::Color color) {
    outline.SetEnabled(true);
    outline.outlineWidth = width;
    outline.outlineColor = color;
    outline.outlineMode = eng::OutlineMode::OutlineAll;
}

eng::Transform* PlayerRoot() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    auto* refs = gm->PlayerReferenceManager.Get();
    return refs ? &refs->transform() : nullptr;
}

bool PlayerWithin(const eng::Transform& target, float distance) {
    const eng::Transform* player = PlayerRoot();
    if (!player) return false;
    // The comparison is strict: at a limit of 30, a player exactly 30 units away is not within it.
    return glm::distance(player->position(), target.position()) < distance;
}

void HintOutline::Remember(const eng::Outline& outline) {
    _width = outline.outlineWidth;
    _mainColor = outline.outlineColor;
}

bool HintOutline::SetMain(const eng::Ref<eng::Outline>& outline, bool on) const {
    eng::Outline* o = outline.Get();
    if (!o) return false;
    if (on)
        ShowMainOutline(*o, _width, _mainColor);
    else
        o->SetEnabled(false);
    return true;
}

void HintOutline::EnableWaypoint(eng::Behaviour& owner, const eng::Ref<eng::Outline>& outline,
                                 const eng::Ref<eng::WaypointIndicator>& indicator, const bool& showingMain) {
    if (auto* w = indicator.Get()) w->SetEnabled(true);
    if (!outline) return;
    // Stopping the earlier check keeps two routines from driving the same outline.
    if (_check) owner.StopRoutine(_check);
    _check = owner.StartRoutine(Check(outline, owner.transform(), showingMain));
}

void HintOutline::DisableWaypoint(eng::Behaviour& owner, const eng::Ref<eng::Outline>& outline,
                                  const eng::Ref<eng::WaypointIndicator>& indicator) {
    // Without a running check the outline is left untouched, so a main highlight is not switched
    // off by a hint that was never started.
    if (_check) {
        owner.StopRoutine(_check);
        _check = {};
        if (eng::Outline* o = outline.Get()) {
            o->outlineWidth = _width;
            // When the style does not restore it, the hint colour stays on the disabled outline
            // until SetMain writes the authored one.
            if (_style.restoresColor) o->outlineColor = _mainColor;
            o->SetEnabled(false);
        }
    }
    if (auto* w = indicator.Get()) w->SetEnabled(false);
}

// The references are the owner's own fields, read afresh each turn; the owner's routine cannot outlive them.
eng::Routine HintOutline::Check(const eng::Ref<eng::Outline>& outline, const eng::Transform& target,
                                const bool& showingMain) const {
    while (true) {
        co_await eng::Seconds(kHintCheckInterval);
        eng::Outline* o = outline.Get();
        if (!o) co_return;
        // The main highlight owns the outline for now; the loop goes on so the hint can return
        // afterwards.
        if (showingMain) continue;
        // The factor applies to the remembered width, not the current one, so it does not build
        // up: width 2 with factor 1.5 gives 3 on each turn, never 4.5.
        if (PlayerWithin(target, kHintOutlineDistance))
            ShowHintOutline(*o, _style.widthFactor ? _width * *_style.widthFactor : o->outlineWidth,
                            kHintOutlineColor);
        else
            o->SetEnabled(false);
    }
}

}  // namespace game
