#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/MinorTransform.h"

namespace game {

/// An object and a pose to put it back into.
struct PropData {
    eng::Ref<eng::SceneObject> obj;
    /// World position, world rotation in Euler degrees, local scale.
    MinorTransform transformData;

    void Init(eng::Vector3 position, eng::Vector3 rotation, eng::Vector3 scale) {
        transformData = MinorTransform(position, rotation, scale);
    }
    void Reset() {
        eng::SceneObject* o = obj.Get();
        if (!o) return;
        o->transform().SetPositionAndRotation(transformData.position, eng::Euler(transformData.rotation));
        o->transform().SetLocalScale(transformData.scale);
    }
};

}  // namespace game
