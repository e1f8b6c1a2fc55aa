#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Animator;
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The scene's selfie service: swaps the first-person view for a camera facing a full-body model of
/// the player, and back.
class SelfieMode : public eng::Behaviour {
public:
    /// Preference key of the once-only tutorial (spelled as shipped).
    static constexpr const char* SelfieTutorial = "SelfieTuturialDone";
    /// Toast shown when something stands too close to turn around for a photo.
    static constexpr const char* kBlockedMessage = "Cannot Take Selfie Here";
    static constexpr float kBlockedToastSeconds = 1.5f;
    /// The model stands this far below the root so its feet meet the floor.
    static constexpr float kModelDrop = 0.6f;

    static SelfieMode* Instance() { return s_instance.Get(); }
    /// True while selfie mode is on; other camera owners leave the view alone meanwhile.
    static inline bool isSelfieOpen = false;

    eng::Ref<eng::Camera> mainCamera, selfieCamera;
    eng::Ref<eng::Transform> player3d;
    eng::Ref<eng::Animator> playerAnim;
    eng::Ref<eng::Transform> player;
    /// Arms of the model; each pose sets their angles (x, y, z degrees) besides its animator state.
    eng::Ref<eng::Transform> leftArm, rightArm;

    void SetupSelfie();
    void CloseSelfie();
    /// False when the space in front of the player is taken.
    bool CanTakeSelfie() const;
    /// Cross-fades the model into the named pose and raises its arms to match.
    void PlayPose(const std::string& pose);
    /// 0 freezes the pose for the picture.
    void SetAnimatorSpeed(float speed);

    static void Reflect(eng::FieldTable<SelfieMode>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<SelfieMode> s_instance;
};

}  // namespace game
