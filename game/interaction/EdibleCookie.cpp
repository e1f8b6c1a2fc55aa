/*
 * Hides one piece per bite and shows them all again when the prop goes home. _bites is both the
 * number taken and the index of the next piece.
 */
#include "game/interaction/EdibleCookie.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void EdibleCookie::TakeBite() {
    // With three pieces the indices 0, 1 and 2 pass and a fourth call returns without a sound; an
    // empty list allows no bite.
    if (_bites >= totalBites()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, 1.f);
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
    if (eng::SceneObject* piece = bitePieces[static_cast<size_t>(_bites)].Get()) piece->SetActive(false);
    ++_bites;
}

void EdibleCookie::ResetObject() {
    GenericBasePickable::ResetObject();
    for (auto& piece : bitePieces)
        if (eng::SceneObject* o = piece.Get()) o->SetActive(true);
    _bites = 0;
}

void EdibleCookie::Reflect(eng::FieldTable<EdibleCookie>& f) {
    f.Add("sound", &EdibleCookie::sound, SoundEffect::CookieCrunch)
        .Add("particles", &EdibleCookie::particles)
        .Add("bitePieces", &EdibleCookie::bitePieces);
}

}  // namespace game
