#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The crosshair, in its highlighted form while an interactable is targeted.
class CrosshairManager : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> defaultCrosshair;
    eng::Ref<eng::SceneObject> highlightCrosshair;

    void SetCrossHair(bool highlighted);
    void SetHighlightCrosshair();
    void SetDefaultCrosshair();

    static void Reflect(eng::FieldTable<CrosshairManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
