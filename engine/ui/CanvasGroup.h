#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

template <class C>
class FieldTable;

/// Alpha, interactivity and touch blocking for a whole subtree of UI.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    /// Off: touches pass through everything below it to whatever lies behind.
    bool blocksRaycasts = true;
    /// Groups above this one stop counting.
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups on the object and its ancestors.
    static float AlphaFor(const SceneObject& object);
    /// False when an enabled group on the object or an ancestor is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    /// False when an enabled group on the object or an ancestor does not block raycasts.
    static bool BlocksRaycasts(const SceneObject& object);

    static void Reflect(FieldTable<CanvasGroup>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
