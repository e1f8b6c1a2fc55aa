/*
 * Plays the clip list one note per accepted tap: IdleInteraction checks the delay, asks RandomTune
 * for the clip at currentNote, raises it as a one-shot sound, then advances the counter and
 * restarts the delay.
 */
#include "game/household/InteractablePiano.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kNoteVolume = 0.8f;
}

void InteractablePiano::IdleInteraction(IPickable* pickable) {
    if (eng::Time::time() - lastPlayTime < playDelay) return;
    BaseInteractable::IdleInteraction(pickable);
    if (eng::ParticleSystem* puff = pianoParticle.Get()) puff->Play();
    if (auto clip = RandomTune()) EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, kNoteVolume);
    ++currentNote;
    lastPlayTime = eng::Time::time();
}

std::shared_ptr<eng::AudioClip> InteractablePiano::RandomTune() const {
    if (clips.empty()) return nullptr;
    const int count = static_cast<int>(clips.size());
    // currentNote grows without being wrapped, so it is reduced here. Adding count before the
    // second modulo keeps a negative stored value in range: with 5 clips, -1 stays -1, becomes 4
    // and picks the last clip.
    return clips[static_cast<size_t>(((currentNote % count) + count) % count)];
}

void InteractablePiano::Reflect(eng::FieldTable<InteractablePiano>& f) {
    f.Add("clips", &InteractablePiano::clips)
        .Add("currentNote", &InteractablePiano::currentNote, 0)
        .Add("playDelay", &InteractablePiano::playDelay, 0.3f)
        .Add("pianoParticle", &InteractablePiano::pianoParticle)
        .Add("categoryType", &InteractablePiano::categoryType, BuildModeCategoryType::Piano);
}

}  // namespace game
