#include "game/household/UI_Piano.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/household/InteractablePiano3d.h"
#include "game/progression/AudioClipField.h"

namespace game {

void UI_Piano::OnEnable() {
    for (size_t i = 0; i < keys.size(); ++i)
        if (eng::Button* key = keys[i].Get())
            key->onClick.AddListener(this, [this, i] { PlayNote(static_cast<int>(i)); });
    if (eng::Button* b = melodyButton.Get()) b->onClick.AddListener(this, &UI_Piano::PlayMelody);
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, &UI_Piano::Close);
}

void UI_Piano::OnDisable() {
    for (const auto& key : keys)
        if (eng::Button* b = key.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = melodyButton.Get()) b->onClick.RemoveListener(this, &UI_Piano::PlayMelody);
    if (eng::Button* b = closeButton.Get()) b->onClick.RemoveListener(this, &UI_Piano::Close);
}

void UI_Piano::Init(InteractablePiano3d* piano) {
    _piano = eng::Ref<InteractablePiano3d>(piano);
}

void UI_Piano::PlayNote(int key) {
    if (key < 0 || key >= static_cast<int>(notes.size())) return;
    if (auto clip = notes[static_cast<size_t>(key)])
        EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, kNoteVolume);
    InteractablePiano3d* piano = _piano.Get();
    if (!piano) return;
    if (eng::ParticleSystem* puff = piano->pianoParticle.Get()) puff->Play();
    StartRoutine(HandsFor(kNoteSeconds));
}

// The hands run while any note still sounds, and stop after the last one.
eng::Routine UI_Piano::HandsFor(float seconds) {
    ++_handMoves;
    if (InteractablePiano3d* piano = _piano.Get())
        if (eng::Animator* anim = piano->playerAnim.Get()) anim->speed = 1.f;
    co_await eng::RealSeconds(seconds);
    if (--_handMoves > 0) co_return;
    if (InteractablePiano3d* piano = _piano.Get())
        if (eng::Animator* anim = piano->playerAnim.Get()) anim->speed = 0.f;
}

void UI_Piano::PlayMelody() {
    if (_playingMelody) return;
    _playingMelody = true;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    StartRoutine(Melody());
}

eng::Routine UI_Piano::Melody() {
    for (int key : melody) {
        PlayNote(key);
        co_await eng::RealSeconds(kMelodyStep);
    }
    _playingMelody = false;
}

void UI_Piano::Close() {
    if (_closed) return;
    _closed = true;
    if (InteractablePiano3d* piano = _piano.Get()) piano->LeavePiano();
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_Piano::Reflect(eng::FieldTable<UI_Piano>& f) {
    f.Add("notes", &UI_Piano::notes)
        .Add("keys", &UI_Piano::keys)
        .Add("melody", &UI_Piano::melody)
        .Add("melodyButton", &UI_Piano::melodyButton)
        .Add("closeButton", &UI_Piano::closeButton);
}

}  // namespace game
