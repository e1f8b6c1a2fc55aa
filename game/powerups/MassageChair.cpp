/*
 * Runs a timed rest in the chair: the start saves the view, takes the player's controls away and
 * schedules its own stop, and the stop glides the camera back. Cleanup waits for the end of that
 * glide. Two flags guard the sequence: _running spans start to cleanup, while _ending marks the
 * glide back.
 */
#include "game/powerups/MassageChair.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/InteractableItemsManager.h"
#include "game/minigames/PowerupDispatch.h"
#include "game/powerups/PowerupSupport.h"
#include "game/powerups/SceneCues.h"
#include "game/powerups/SeatedBody.h"

namespace game {

void MassageChair::OnEnable() {
    AttachPowerup(this, true);
}

void MassageChair::OnDisable() {
    DetachPowerup(this, true);
}

void MassageChair::StartPowerup(PowerupType type) {
    // A second start in the chair would remember the chair's view as the player's own.
    if (type != powerupType || _running) return;
    _running = true;
    _ending = false;
    eng::Camera* cam = PowerupFrame::PlayerCamera();
    // Must come before the glide to the chair, since this is the view that StopPowerup returns to.
    if (cam) _glide.Remember(cam->transform());
    _frame.TakeOut();
    if (InteractableItemsManager* stations = InteractableItemsManager::instance.Get())
        stations->DisableAllItemsOfType(powerupType);
    if (eng::Transform* view = _cameraStartPosition.Get()) _glide.To(*view, kCameraSeconds);
    if (eng::Transform* seat = _characterPosition.Get()) _character = SeatedBody::Seat(*seat, "Relax", 0.05f);
    if (eng::ParticleSystem* sleep = _sleepParticles.Get()) sleep->Play();
    Invoke(&MassageChair::StartVoice, kVoiceAfter);
    if (eng::AudioSource* machine = _machineAudio.Get()) machine->Play();
    // The cast picks the overload without parameters. The stop comes 4 s after the start, and the
    // glide back takes another 0.5 s.
    Invoke(static_cast<void (MassageChair::*)()>(&MassageChair::StopPowerup), kRelaxSeconds);
}

void MassageChair::StartVoice() {
    if (eng::AudioSource* voice = _characterAudio.Get()) voice->Play();
}

void MassageChair::StopPowerup(PowerupType type) {
    if (type == powerupType) StopPowerup();
}

void MassageChair::StopPowerup() {
    // The timer and a call from outside can both ask for the stop; the first one wins and the
    // other does nothing.
    if (!_running || _ending) return;
    _ending = true;
    // Drops the timer when the stop came early, so that it cannot cut short a later session.
    CancelInvoke(static_cast<void (MassageChair::*)()>(&MassageChair::StopPowerup));
    PlayParticles(ParticleType::ConfettiCircle);
    EnableWithDelay(powerupType, kStationsBackAfter);
    if (eng::AudioSource* machine = _machineAudio.Get()) machine->Stop();
    // The chair may be gone by the time the glide ends, so the callback checks a reference instead
    // of using this.
    eng::Ref<MassageChair> self(this);
    _glide.Back(kCameraSeconds, [self] {
        if (MassageChair* chair = self.Get()) chair->OnCameraBack();
    });
}

void MassageChair::OnCameraBack() {
    if (eng::ParticleSystem* sleep = _sleepParticles.Get()) sleep->Stop();
    SeatedBody::PutAway(_character.Get());
    _character = nullptr;
    _frame.Restore();
    // Cleared only here, so a start during the glide back is still refused.
    _running = false;
    _ending = false;
}

void MassageChair::Reflect(eng::FieldTable<MassageChair>& f) {
    f.Add("powerupType", &MassageChair::powerupType, PowerupType::MassageChair)
        .Add("_characterPosition", &MassageChair::_characterPosition)
        .Add("_cameraStartPosition", &MassageChair::_cameraStartPosition)
        .Add("_sleepParticles", &MassageChair::_sleepParticles)
        .Add("_characterAudio", &MassageChair::_characterAudio)
        .Add("_machineAudio", &MassageChair::_machineAudio);
}

}  // namespace game
