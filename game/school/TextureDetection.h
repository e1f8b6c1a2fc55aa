#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/school/ActivityHaptics.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The duster under the finger: follows the pointed board spot smoothly and wipes where it touches the
/// board, with the wipe sound and the buzz while it does.
class TextureDetection : public eng::Behaviour {
public:
    /// The camera the finger is on; the player camera when not set.
    eng::Ref<eng::Camera> _cam;
    /// Follow rate per second.
    float _smoothSpeed = 20.f;
    /// Layers of the board collider.
    int targetLayer = 0;
    /// The depth the duster keeps, along the z of its parent (the set-up faces the board along +z).
    float zPosition = 0.f;
    /// Looping wipe sound, shown while wiping.
    eng::Ref<eng::SceneObject> eraseSound;
    eng::Ref<eng::Transform> _duster;
    /// A point in front of the duster; the wipe ray aims at it.
    eng::Ref<eng::Transform> _dusterForward;
    eng::Vector3 _dusterOffset{0.f};

    bool buzzing() const { return _hapticsRoutine.running(); }

    static void Reflect(eng::FieldTable<TextureDetection>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnBoardCompleted();
    void SetSound(bool on);
    void Follow(eng::Vector3 worldPoint);

    ActivityHaptics _hapticsRoutine;
};

}  // namespace game
