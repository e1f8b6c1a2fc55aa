/*
 * Enables or disables each listed mesh renderer on every update, by its distance from the camera.
 * The renderer list is derived from parentObjects, and adding or removing a parent rebuilds it
 * whole. Children added under a parent later are therefore picked up only by another rebuild.
 */
#include "game/framework/CameraDistanceCulling.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void CameraDistanceCulling::Reflect(eng::FieldTable<CameraDistanceCulling>& f) {
    f.Add("mainCamera", &CameraDistanceCulling::mainCamera)
        .Add("cullingDistance", &CameraDistanceCulling::cullingDistance, 50.f)
        .Add("parentObjects", &CameraDistanceCulling::parentObjects)
        .Add("meshRenderers", &CameraDistanceCulling::meshRenderers);
}

void CameraDistanceCulling::Awake() {
    // Scenes here are authored as text, so the list the editor would store is made on load instead.
    if (meshRenderers.empty()) RebuildRendererList();
}

void CameraDistanceCulling::Update() {
    eng::Camera* cam = mainCamera.Get();
    // Without a camera the renderers keep the state they last had.
    if (!cam) return;
    const eng::Vector3 eye = cam->transform().position();
    for (const auto& ref : meshRenderers)
        if (eng::MeshRenderer* r = ref.Get())
            r->SetEnabled(glm::distance(eye, r->transform().position()) <= cullingDistance);
}

// A parent already listed is not added twice, but the list is still rebuilt.
void CameraDistanceCulling::AddParentObject(eng::SceneObject* parent) {
    if (!parent) return;
    bool listed = std::any_of(parentObjects.begin(), parentObjects.end(),
                              [parent](const auto& p) { return p.Get() == parent; });
    if (!listed) parentObjects.emplace_back(parent);
    RebuildRendererList();
}

void CameraDistanceCulling::RemoveParentObject(eng::SceneObject* parent) {
    std::erase_if(parentObjects, [parent](const auto& p) { return p.Get() == parent; });
    RebuildRendererList();
}

// Starts from empty, so renderers listed by hand that are not under a parent are dropped.
void CameraDistanceCulling::RebuildRendererList() {
    meshRenderers.clear();
    for (const auto& p : parentObjects)
        if (eng::SceneObject* parent = p.Get())
            for (eng::MeshRenderer* r : parent->GetComponentsInChildren<eng::MeshRenderer>(true))
                meshRenderers.emplace_back(r);
}

}  // namespace game
