#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/CameraGlide.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The television power-up: the player is seated on the sofa, the camera glides to the screen and a
/// programme plays with the player's reactions; then the view comes back and the stations follow.
class Television : public eng::Behaviour, public IPowerup {
public:
    static constexpr float kFade = 0.7f;
    /// Under the dark screen of the fade.
    static constexpr float kMoveAfter = 0.4f;
    static constexpr float kReactionEvery = 2.5f;
    static constexpr int kReactions = 3;
    static constexpr float kReactionVolume = 0.7f;
    /// The camera reaches the picture this long before the end.
    static constexpr float kMovieLead = 5.f;
    static constexpr float kMovieMove = 1.f;
    static constexpr float kStationsBackAfter = 15.f;

    PowerupType powerupType = PowerupType::Television;
    float _duration = 20.f;
    eng::Ref<eng::Transform> _characterPosition;
    eng::Ref<eng::Transform> _cameraPosition;
    eng::Ref<eng::Transform> _moviePosition;
    float _transitionDuration = 0.7f;
    std::shared_ptr<eng::AudioClip> _beginAudio;
    std::shared_ptr<eng::AudioClip> _endAudio;
    std::vector<std::shared_ptr<eng::AudioClip>> _randomResponses;
    eng::Ref<eng::SceneObject> _tvPicture;

    void StartPowerup(PowerupType type) override;
    /// Nothing stops a programme from outside: it ends by itself.
    void StopPowerup(PowerupType) override {}
    void StartMovie(float duration);
    void EndMovie();
    /// From the start until the player has the view back.
    bool running() const { return _running; }

    static void Reflect(eng::FieldTable<Television>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    void OnCameraAtScreen();
    void PlayNextReaction();
    void OnCameraBack();

    PowerupFrame _frame{
        {.input = true, .screenCanvas = true, .waypoints = true, .hands = true, .family = true}};
    CameraGlide _glide;
    eng::Ref<eng::Transform> _character;
    size_t _nextResponse = 0;
    bool _running = false;
};

}  // namespace game
