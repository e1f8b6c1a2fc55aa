/*
 * A tap becomes a ray from the inspection camera, and a hit on a note not yet taken raises an
 * event, raises the count and starts the bar. The rest is a chain of tweens: the bar's completion
 * calls Filled, which starts the star and the confetti once the count has reached the total. A
 * cooldown blocks further taps after a successful one.
 */
#include "game/school/UI_CheatingNotes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/school/CheatingNote.h"
#include "game/school/InteractableRoomInspection.h"

namespace game {

namespace {
constexpr float kFillAfter = 1.f;
constexpr float kFillSeconds = 0.25f;
constexpr float kStarSeconds = 0.25f;
constexpr float kConfettiAfter = 1.5f;
}  // namespace

void UI_CheatingNotes::OnPointerDown(eng::PointerEventData& e) {
    TapAt(e.position);
}

void UI_CheatingNotes::TapAt(eng::Vector2 screen) {
    eng::Camera* c = cam.Get();
    if (!canInspect || !c) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(c->ScreenPointToRay({screen.x, screen.y, 0.f}), hit, kRayDistance,
                               static_cast<uint32_t>(raycastLayer)) ||
        !hit.collider)
        return;
    // The search goes up through the parents, so the collider may sit on a child of the note.
    CheatingNote* note = hit.collider->gameObject().GetComponentInParent<CheatingNote>();
    if (!note || note->taken) return;
    InteractableRoomInspection::OnNoteClicked.Raise(note);
    notesCollected += 1.f;
    eng::Ref<UI_CheatingNotes> self = this;
    if (eng::Image* bar = fillbar.Get()) {
        eng::Tween::Kill(*bar);
        // The second of 5 notes gives 0.4. A total of 0 counts as full and avoids the division.
        const float share = notesTotal > 0.f ? notesCollected / notesTotal : 1.f;
        // The bar moves 1 s after the tap and is done at 1.25 s, inside the 3 s cooldown. Filled
        // is reached only through this completion.
        eng::DOFillAmount(*bar, share, kFillSeconds).SetDelay(kFillAfter).SetTarget(*bar).OnComplete([self] {
            if (self) self->Filled();
        });
    }
    // Set only after a note was hit, so a missed tap costs no waiting time.
    canInspect = false;
    eng::Tween::DelayedCall(kTapCooldown, [self] {
        if (self) self->canInspect = true;
    }).SetTarget(*this);
}

void UI_CheatingNotes::Filled() {
    // Runs after each completed fill; with 4 of 5 notes it stops here.
    if (notesCollected < notesTotal) return;
    eng::Ref<UI_CheatingNotes> self = this;
    if (eng::Transform* s = star.Get())
        eng::DOScale(*s, 1.f, kStarSeconds).SetTarget(*s).OnComplete([self] {
            if (!self) return;
            if (eng::ParticleSystem* p = self->particles.Get()) p->Play();
        });
    // Timed from the full bar and not from the star, so confetti and sound come even when no star
    // is set.
    eng::Tween::DelayedCall(kConfettiAfter, [self] {
        if (!self) return;
        if (eng::ParticleSystem* p = self->confettiVfx.Get()) p->Play();
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    }).SetTarget(*this);
}

void UI_CheatingNotes::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_CheatingNotes::Reflect(eng::FieldTable<UI_CheatingNotes>& f) {
    using T = UI_CheatingNotes;
    f.Add("particles", &T::particles)
        .Add("confettiVfx", &T::confettiVfx)
        .Add("fillbar", &T::fillbar)
        .Add("star", &T::star)
        .Add("raycastLayer", &T::raycastLayer, 0);
}

}  // namespace game
