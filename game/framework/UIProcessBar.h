#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Image.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The world-space progress bar a timed appliance shows above itself while it works.
class UIProcessBar : public eng::Behaviour {
public:
    /// A child of this object, so hiding it keeps the bar listening.
    eng::Ref<eng::SceneObject> processBar;
    eng::Ref<eng::Image> fillBar;
    eng::Vector3 offset{0.f, 0.4f, 0.f};
    /// The main camera, taken when the bar becomes active.
    eng::Ref<eng::Transform> mainCam;

    /// Fills from 0 over `duration` seconds of game time above `position`; a new call restarts it.
    void ShowProcessBar(eng::Vector3 position, float duration);

    static void Reflect(eng::FieldTable<UIProcessBar>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::TweenHandle _fill;
};

}  // namespace game
