#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

/// Switches the listed mesh renderers off while they are farther than `cullingDistance` from the camera.
class CameraDistanceCulling : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> mainCamera;
    float cullingDistance = 50.f;
    std::vector<eng::Ref<eng::SceneObject>> parentObjects;
    /// Normally built from the parents when the scene is prepared; rebuilt at start when left empty.
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers;

    void AddParentObject(eng::SceneObject* parent);
    void RemoveParentObject(eng::SceneObject* parent);
    /// Every mesh renderer under the parents, active or not.
    void RebuildRendererList();

    static void Reflect(eng::FieldTable<CameraDistanceCulling>& f);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
