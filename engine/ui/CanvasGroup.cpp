/*
 * Combines the enabled groups on an object and its ancestors into one alpha, one interaction flag
 * and one raycast flag. The three static queries share a single upward walk and compute their
 * answer anew on each call. Enabling or disabling a group marks the UI structure as changed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// Walks the enabled groups from the object upward until one ignores its parents; `visit` returns false to
// stop.
template <class F>
void ForEachGroup(const SceneObject& object, F visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Acts only after the whole object is visited, so sibling groups on the same object
            // still count whatever their order.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float a = 1.f;
    ForEachGroup(object, [&](CanvasGroup& g) {
        // Groups of 0.5 and 0.5 on the path give 0.25, and no group at all gives 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    // The assigned value is also the return value, so the first group that forbids interaction
    // ends the walk.
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::OnEnable() {
    UISystem::MarkStructureChanged();
}
void CanvasGroup::OnDisable() {
    UISystem::MarkStructureChanged();
}

void CanvasGroup::Reflect(FieldTable<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha, 1.f);
    f.Add("interactable", &CanvasGroup::interactable, true);
    f.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts, true);
    f.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, false);
}

}  // namespace eng
