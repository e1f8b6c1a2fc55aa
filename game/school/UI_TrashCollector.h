#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/school/TouchLookAround.h"

namespace eng {
class Camera;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The grabber-stick panel: the finger look of the duty's own camera, the crosshair with its closing aim
/// ring, and the aim probe that grabs a piece or throws it into the can.
class UI_TrashCollector : public eng::Behaviour {
public:
    static constexpr float kAimDistance = 15.f;
    static constexpr float kProbeRadius = 0.15f;

    eng::Ref<eng::Image> crosshair;
    /// The aim ring.
    eng::Ref<eng::Transform> hint;
    eng::Ref<eng::SceneObject> tutorial;
    /// The progress the duty fills: its group, bar and star.
    eng::Ref<eng::SceneObject> fillUI;
    eng::Ref<eng::Image> fillbar;
    eng::Ref<eng::Transform> star;
    std::string trashString = "Trash";
    std::string trashCan = "TrashCan";
    /// Layers the aim sees; every one but the player's own body unless set.
    int raycastLayer = -1;

    eng::Ref<eng::SceneObject> heldItem;
    eng::Ref<eng::Transform> hitItem;
    eng::Vector3 targetHintScale{0.f};

    TouchLookAround& look() { return _look; }

    /// Takes `cam` as the turned camera and enables the look.
    void Init(eng::Camera& cam);
    void EnableMovement();
    void DisableMovement();
    void ShowProgress(bool on);
    /// What the aim does with the object under it: grab, throw or nothing.
    void CheckInteraction();
    void Interact() {}
    void Close();

    static void Reflect(eng::FieldTable<UI_TrashCollector>& f);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Probe();
    uint32_t Mask() const;

    TouchLookAround _look;
    eng::Ref<eng::Camera> _trashCam;
};

}  // namespace game
