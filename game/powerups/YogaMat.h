#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/AreaName.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/CameraGlide.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The yoga-mat power-up: the home shows the yoga area, the player sits on the mat under a narrower
/// view, breathes through the exercise and talks at its end; then area, view and stations come back.
class YogaMat : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kFade = 0.7f;
    static constexpr float kMoveAfter = 0.4f;
    static constexpr float kFovDivisor = 1.3f;
    static constexpr float kBreathingVolume = 0.7f;
    static constexpr float kEndVoiceAfter = 1.5f;
    static constexpr float kEndFadeAfter = 4.f;
    static constexpr float kReturnAfter = 4.4f;
    static constexpr float kStationsBackAfter = 15.f;

    PowerupType powerupType = PowerupType::Yoga;
    float _duration = 15.f;
    eng::Ref<eng::Transform> _characterPosition;
    eng::Ref<eng::Transform> _cameraPosition;
    float _transitionDuration = 0.7f;
    std::shared_ptr<eng::AudioClip> _beginAudio;
    std::shared_ptr<eng::AudioClip> _breathingAudio;
    std::shared_ptr<eng::AudioClip> _endAudio;
    AreaName yogaArea = AreaName::BedRoom1_Area1;
    /// The area the home returns to; kept from the last exercise when nobody answers.
    AreaName _lastArea = AreaName::LivingRoom_1;
    float _camFov = 60.f;

    void StartPowerup(PowerupType type) override;
    /// Nothing stops the exercise from outside: it ends by itself.
    void StopPowerup(PowerupType) override {}
    void StartYoga();
    void EndYoga();
    bool running() const { return _running; }

    static void Reflect(eng::FieldTable<YogaMat>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    void Return();
    void OnCameraBack();

    PowerupFrame _frame{
        {.input = true, .screenCanvas = true, .waypoints = true, .hands = true, .family = true}};
    CameraGlide _glide;
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::Transform> _character;
    bool _running = false;
};

}  // namespace game
