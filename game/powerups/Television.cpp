/*
 * Plays the television scene as a chain of timed steps, each of which schedules the next.
 * StartPowerup takes the player out of play and seats the body, Begin moves the camera to the
 * screen, OnCameraAtScreen starts the programme, and EndMovie leads the camera back to
 * OnCameraBack, which undoes the start. _running spans the whole chain, so a break in it would
 * leave the player out of play. With the default times it lasts about 22.5 s: 0.4 + 0.7 before the
 * programme, 20 for it and 0.7 + 0.7 after.
 */
#include "game/powerups/Television.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/SceneCues.h"
#include "game/powerups/SeatedBody.h"
#include "game/progression/AudioClipField.h"

namespace game {

void Television::OnEnable() {
    AttachPowerup(this, true);
}

void Television::OnDisable() {
    DetachPowerup(this, true);
}

void Television::StartPowerup(PowerupType type) {
    // A second start while the programme runs would remember the moved camera as the player's own.
    if (type != powerupType || _running) return;
    _running = true;
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(PowerupType::Television);
    _frame.TakeOut();
    // Remembered before the first glide, because EndMovie later sends the camera back to this
    // pose.
    if (eng::Camera* cam = PowerupFrame::PlayerCamera()) _glide.Remember(cam->transform());
    // Without a seat marker _character stays null, which PutAway accepts at the end.
    if (eng::Transform* seat = _characterPosition.Get())
        _character = SeatedBody::Seat(*seat, "WatchTV", 0.1f);
    EventManager::UI::DoFadeAnim.RaiseIfHeard(kFade);
    eng::Ref<Television> self(this);
    eng::Tween::DelayedCall(kMoveAfter, [self] {
        if (Television* tv = self.Get()) tv->Begin();
    });
}

void Television::Begin() {
    PlayClip(_beginAudio, 1.f);
    if (eng::SceneObject* picture = _tvPicture.Get()) picture->SetActive(true);
    eng::Ref<Television> self(this);
    auto atScreen = [self] {
        if (Television* tv = self.Get()) tv->OnCameraAtScreen();
    };
    // With no view marker the next step runs at once; otherwise the programme would never start or
    // end and _running would stay set.
    if (eng::Transform* view = _cameraPosition.Get())
        _glide.To(*view, _transitionDuration, atScreen);
    else
        atScreen();
}

void Television::OnCameraAtScreen() {
    StartMovie(_duration);
    // A 20 s programme passes 15 s as the wait before the move to the picture. One shorter than 5
    // s gets 0 instead of a negative wait.
    if (eng::Transform* movie = _moviePosition.Get())
        _glide.To(*movie, kMovieMove, {}, std::max(0.f, _duration - kMovieLead));
}

void Television::StartMovie(float duration) {
    eng::Ref<Television> self(this);
    // Reactions are due 2.5, 5 and 7.5 s after the programme starts. They do not depend on the
    // duration, so it has to exceed 7.5 s to contain all three.
    for (int i = 1; i <= kReactions; ++i)
        eng::Tween::DelayedCall(kReactionEvery * static_cast<float>(i), [self] {
            if (Television* tv = self.Get()) tv->PlayNextReaction();
        });
    Invoke(&Television::EndMovie, duration);
}

// Takes the clips in turn and keeps its place between programmes: with four clips the first
// programme plays 0, 1 and 2, and the next begins at 3. The empty check also prevents a modulo by
// zero.
void Television::PlayNextReaction() {
    if (_randomResponses.empty()) return;
    PlayClip(_randomResponses[_nextResponse % _randomResponses.size()], kReactionVolume);
    _nextResponse = (_nextResponse + 1) % _randomResponses.size();
}

void Television::EndMovie() {
    PlayClip(_endAudio, 1.f);
    EventManager::UI::DoFadeAnim.RaiseIfHeard(kFade);
    eng::Ref<Television> self(this);
    // The way back waits for the length of the fade, so the camera does not leave the screen as
    // soon as the programme ends.
    eng::Tween::DelayedCall(kFade, [self] {
        Television* tv = self.Get();
        if (!tv) return;
        tv->_glide.Back(tv->_transitionDuration, [self] {
            if (Television* back = self.Get()) back->OnCameraBack();
        });
    });
}

// Undoes the start once the camera is back. The stations have their own delay of 15 s and return
// after the player has control again.
void Television::OnCameraBack() {
    if (eng::SceneObject* picture = _tvPicture.Get()) picture->SetActive(false);
    SeatedBody::PutAway(_character.Get());
    _character = nullptr;
    EnableWithDelay(PowerupType::Television, kStationsBackAfter);
    _frame.Restore();
    // Cleared last, so a new start is refused until the body is away and the frame restored.
    _running = false;
}

// The default duration, transition time and type match the header's initialisers and should change
// with them.
void Television::Reflect(eng::FieldTable<Television>& f) {
    f.Add("powerupType", &Television::powerupType, PowerupType::Television)
        .Add("_duration", &Television::_duration, 20.f)
        .Add("_characterPosition", &Television::_characterPosition)
        .Add("_cameraPosition", &Television::_cameraPosition)
        .Add("_moviePosition", &Television::_moviePosition)
        .Add("_transitionDuration", &Television::_transitionDuration, 0.7f)
        .Add("_beginAudio", &Television::_beginAudio)
        .Add("_endAudio", &Television::_endAudio)
        .Add("_randomResponses", &Television::_randomResponses)
        .Add("_tvPicture", &Television::_tvPicture);
}

}  // namespace game
