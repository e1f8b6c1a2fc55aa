/*
 * Lets the player drag pencils into a sharpener one at a time and lays each in the next place. The
 * duty object handles arming, the panel and the end of a run, and calls back to show the test and
 * to reset it. Each frame of dragging ends in TrySnap; from there a chain of tween callbacks
 * carries the pencil through the move into the mouth, the grinding, the showing and the laying
 * down. _hitTransform names the pencil throughout that chain, and _canDrag stays false until it is
 * laid down, so no second pencil can enter before then.
 */
#include "game/school/InteractablePencilSharpNew.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/progression/Task.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_PencilSharp.h"

namespace game {

using namespace PuzzleDutyParts;

namespace {
void Collidable(eng::Transform& t, bool on) {
    if (eng::Collider* c = t.gameObject().GetComponent<eng::Collider>()) c->SetEnabled(on);
}
}  // namespace

void InteractablePencilSharpNew::PencilData::Reflect(eng::FieldTable<PencilData>& f) {
    // The original position, rotation and scale are not registered, because Start reads them from
    // the pencil itself.
    f.Add("pencil", &PencilData::pencil)
        .Add("color", &PencilData::color, PencilColor::Red)
        .Add("tipCylinder", &PencilData::tipCylinder)
        .Add("tipScaleSpeed", &PencilData::tipScaleSpeed, 0.f)
        .Add("originalParent", &PencilData::originalParent);
}

void InteractablePencilSharpNew::Awake() {
    BaseInteractable::Awake();
    _duty.Arm(Parts(), false);
    _duty.SetReset([this] { ResetAll(); });
}

void InteractablePencilSharpNew::Start() {
    // Placements are recorded in world space before any drag can move a pencil; ResetAll puts
    // position and rotation back from them.
    for (PencilData& d : pencilData) {
        eng::Transform* p = d.pencil.Get();
        if (!p) continue;
        d.originalPosition = p->position();
        d.originalRotation = p->rotation();
        d.originalScale = p->localScale();
    }
    BaseInteractable::Start();
}

void InteractablePencilSharpNew::OnEnable() {
    _duty.Listen(true, [this] { return AsSharpener(); });
}

void InteractablePencilSharpNew::OnDisable() {
    _duty.Listen(false, nullptr);
}

PencilSharpDuty::Sharpener InteractablePencilSharpNew::AsSharpener() {
    PencilSharpDuty::Sharpener s{Parts(), testType, true, nullptr, nullptr};
    s.prepare = [this](bool fromEmergency) { PrepareTest(fromEmergency); };
    return s;
}

void InteractablePencilSharpNew::OnTriggerEnter(eng::Collider& other) {
    if (_duty.armed() && !_duty.running() && IsPlayer(other)) Interact(nullptr);
}

void InteractablePencilSharpNew::IdleInteraction(IPickable* pickable) {
    if (_duty.running()) return;
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    PrepareTest(false);
}

void InteractablePencilSharpNew::PrepareTest(bool fromEmergency) {
    _duty.Prepare(Parts(), fromEmergency, [this] { ShowTest(); });
}

void InteractablePencilSharpNew::ShowTest() {
    _canDrag = true;
    if (UI_PencilSharp* p = _duty.panel()) p->ShowTest();
}

void InteractablePencilSharpNew::Update() {
    // Touches are ignored while a pencil is being ground or laid down. A finger lifted then would
    // otherwise reach EndDrag, which clears _hitTransform and would cut the callback chain short.
    if (!_canDrag) return;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch t = eng::Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Began)
            StartDrag(t.position);
        else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled)
            EndDrag();
    }
    eng::Transform* held = _hitTransform.Get();
    if (!_isDragging || !held) return;
    const eng::Vector3 w = GetMouseWorldPosition();
    const eng::Vector3 p = held->position();
    // World x is kept, so the pencil slides only in the y-z plane. If it was grabbed at y 1.00
    // with the finger at 0.98, the offset is 0.02, and a finger at 1.10 puts it at 1.12.
    held->SetPosition({p.x, w.y + _offset.y, w.z + _offset.z});
    TrySnap();
}

bool InteractablePencilSharpNew::TrySnap() {
    eng::Transform* held = _hitTransform.Get();
    eng::Transform* mouth = sharpTargetTransform.Get();
    if (!held || !mouth) return false;
    const eng::Vector3 a = mouth->position(), b = held->position();
    // Both distances must lie inside the window: 0.015 off in y and 0.05 in z snaps, while 0.09 in
    // z does not.
    if (std::fabs(a.y - b.y) >= kSnapY || std::fabs(a.z - b.z) >= kSnapZ) return false;
    _isDragging = false;
    _canDrag = false;
    StartSharp(*held);
    // With its collider off, a finished pencil can't be picked up again by the ray; ResetAll turns
    // it back on.
    Collidable(*held, false);
    return true;
}

void InteractablePencilSharpNew::StartDrag(eng::Vector2 screen) {
    if (UI_PencilSharp* p = _duty.panel()) p->HideTutorial();
    eng::Camera* cam = testCamera.Get();
    if (!cam) return;
    eng::RaycastHit hit;
    const eng::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.f});
    if (!eng::Physics::Raycast(ray, hit, kPickReach, static_cast<uint32_t>(dragLayer)) || !hit.collider)
        return;
    // The collider must sit on the very transform listed in pencilData, since GetPencilData
    // compares pointers. Without a match the shavings are red and the original parent is not
    // restored after grinding.
    eng::Transform& t = hit.collider->transform();
    _pencilOriginalPos = t.position();
    _hitTransform = &t;
    _isDragging = true;
    // The depth must be set before the offset, because GetMouseWorldPosition needs it to turn the
    // touch into a world point. The offset keeps the pencil from jumping to the finger when it is
    // grabbed.
    _dragDepth = cam->WorldToScreenPoint(t.position()).z;
    _offset = t.position() - GetMouseWorldPosition();
}

// A touch has no depth of its own, so the point is taken at the depth stored when the pencil was
// grabbed. Without a camera or a touch the result is the held pencil's position, or the origin
// when nothing is held.
eng::Vector3 InteractablePencilSharpNew::GetMouseWorldPosition() const {
    eng::Camera* cam = testCamera.Get();
    if (cam && eng::Input::touchCount() > 0) {
        const eng::Touch t = eng::Input::GetTouch(0);
        return cam->ScreenToWorldPoint({t.position.x, t.position.y, _dragDepth});
    }
    if (eng::Transform* held = _hitTransform.Get()) return held->position();
    return eng::Vector3{0.f};
}

void InteractablePencilSharpNew::EndDrag() {
    if (eng::Transform* held = _hitTransform.Get()) {
        eng::DOMove(*held, _pencilOriginalPos, kReturnSeconds);
        _hitTransform = nullptr;
    }
    _isDragging = false;
}

void InteractablePencilSharpNew::StartSharp(eng::Transform& pencil) {
    eng::Transform* mouth = sharpTargetTransform.Get();
    if (!mouth) return;
    eng::Ref<InteractablePencilSharpNew> self = this;
    eng::DOMove(pencil, mouth->position(), kIntoMouthSeconds).OnComplete([self] {
        if (self) self->Sharping();
    });
    eng::DORotate(pencil, mouth->eulerAngles(), kIntoMouthSeconds);
}

void InteractablePencilSharpNew::Sharping() {
    eng::Transform* held = _hitTransform.Get();
    if (!held) return;
    const PencilColor color = GetPencilColor(held);
    // As a child of the sharpener the pencil shakes along with it; SharpPencilComplete hands it
    // back to its original parent.
    held->SetParent(sharpener.Get(), true);
    if (eng::AudioSource* s = _sound.Get()) s->Play();
    if (eng::Transform* body = sharpener.Get()) {
        eng::Ref<InteractablePencilSharpNew> self = this;
        // The loops set the grinding time: 15 of them at the default 0.3 seconds make 4.5 seconds
        // before SharpPencilComplete runs.
        _shakeTween = eng::DOShakePosition(*body, shakeDuration, shakeStrength, 10, 90.f, true)
                          .SetLoops(kShakeLoops, eng::LoopType::Yoyo)
                          .OnComplete([self] {
                              if (self) self->SharpPencilComplete();
                          });
    }
    // The first shaving falls at once and the others follow in steps of 0.3 seconds, so the sixth
    // drops after 1.5 seconds, well within the default grinding time.
    for (int i = 0; i < kShavings; ++i) {
        if (i == 0) {
            DropShaving(color);
            continue;
        }
        eng::Ref<InteractablePencilSharpNew> self = this;
        eng::Tween::DelayedCall(
            kShavingGap * float(i),
            [self, color] {
                if (self) self->DropShaving(color);
            },
            false)
            .SetTarget(*this);
    }
    Play(sharpParticle);
    _haptics.Start(*this, kHapticStep);
    // Without a sharpener there is no shake to complete, so the next step is called directly. It
    // has to come last, because it stops the particles and haptics started just above.
    if (!sharpener) SharpPencilComplete();
}

void InteractablePencilSharpNew::DropShaving(PencilColor color) {
    const eng::TemplateRef& templ = color == PencilColor::Blue ? blueSharpTrash : redSharpTrash;
    eng::Transform* at = trashPoint.Get();
    if (templ.empty() || !at || !eng::Resources::Exists(templ.name)) return;
    eng::SceneObject* piece = eng::Resources::Instantiate(templ.name, trashParent.Get());
    if (!piece) return;
    piece->transform().SetPosition(at->position());
    if (color == PencilColor::Blue) {
        piece->transform().SetRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    } else {
        piece->transform().SetEulerAngles({float(eng::Random::Range(0, 180)),
                                           float(eng::Random::Range(0, 180)),
                                           float(eng::Random::Range(0, 180))});
    }
}

void InteractablePencilSharpNew::SharpPencilComplete() {
    eng::Transform* held = _hitTransform.Get();
    if (!held) return;
    if (PencilData* d = GetPencilData(held)) held->SetParent(d->originalParent.Get(), true);
    // Weight 100 gives the sharpened shape, and ResetAll returns it to 0.
    ModifyBlendShape(*held, 100.f);
    if (eng::ParticleSystem* p = sharpParticle.Get()) p->Stop();
    if (eng::AudioSource* s = _sound.Get()) s->Stop();
    _haptics.Stop(*this);
    eng::Transform* show = sharpCompletionShowPoint.Get();
    eng::Ref<InteractablePencilSharpNew> self = this;
    auto shown = [self] {
        if (!self) return;
        self->PutAtSharpedPos();
        Play(self->shineParticle);
        if (UI_PencilSharp* p = self->_duty.panel()) p->ShowSharpened();
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success1, 1.f);
    };
    if (!show) return shown();
    eng::DOMove(*held, show->position(), kShowSeconds).OnComplete(shown);
}

// The place is picked by the number of pencils already laid down. With three places the third
// pencil takes index 2, raises the count to 3 and so schedules the end 2.5 seconds later. The
// number of places, not of pencils, decides when the run is over.
void InteractablePencilSharpNew::PutAtSharpedPos() {
    eng::Transform* held = _hitTransform.Get();
    const size_t index = static_cast<size_t>(_sharpedPencilNum);
    eng::Transform* place = index < sharpedPositions.size() ? sharpedPositions[index].Get() : nullptr;
    eng::Ref<InteractablePencilSharpNew> self = this;
    auto placed = [self] {
        if (!self) return;
        ++self->_sharpedPencilNum;
        if (self->_sharpedPencilNum < static_cast<int>(self->sharpedPositions.size())) {
            self->_canDrag = true;
        } else {
            if (UI_PencilSharp* p = self->_duty.panel()) p->PlayCompletionParticle();
            After(*self, kEndAfterLast, [self] {
                if (self) self->EndTest();
            });
        }
        self->_hitTransform = nullptr;
    };
    // The pencil stays on show for 2 seconds first. If it or its place is missing when the call
    // fires, placed still runs, so the count advances and the run can't stall here.
    eng::Tween::DelayedCall(
        kPlaceAfter,
        [self, held = eng::Ref<eng::Transform>(held), place = eng::Ref<eng::Transform>(place), placed] {
            if (!self) return;
            if (!held || !place) return placed();
            eng::DORotate(*held, place->eulerAngles(), kPlaceTurn);
            eng::DOMove(*held, place->position(), kPlaceMove).OnComplete(placed);
        },
        false)
        .SetTarget(*this);
}

// Only direct children are searched, and those without a skinned mesh or a blend shape are passed
// over.
void InteractablePencilSharpNew::ModifyBlendShape(eng::Transform& pencil, float weight) {
    for (int i = 0; i < pencil.childCount(); ++i)
        if (eng::Transform* c = pencil.GetChild(i))
            if (auto* skin = c->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
                skin && skin->blendShapeCount() > 0)
                skin->SetBlendShapeWeight(0, weight);
}

InteractablePencilSharpNew::PencilData* InteractablePencilSharpNew::GetPencilData(
    const eng::Transform* pencil) {
    for (PencilData& d : pencilData)
        if (pencil && d.pencil.Get() == pencil) return &d;
    return nullptr;
}

PencilColor InteractablePencilSharpNew::GetPencilColor(const eng::Transform* pencil) {
    const PencilData* d = GetPencilData(pencil);
    return d ? d->color : PencilColor::Red;
}

void InteractablePencilSharpNew::EndTest() {
    _canDrag = false;
    _duty.End();
}

void InteractablePencilSharpNew::ResetAll() {
    for (PencilData& d : pencilData) {
        eng::Transform* p = d.pencil.Get();
        if (!p) continue;
        // A tween still running would pull the pencil away from the placement written below, so it
        // is killed first. Position and rotation are set after the parent, so the change of parent
        // can't alter the result.
        eng::Tween::Kill(*p);
        ModifyBlendShape(*p, 0.f);
        p->SetParent(d.originalParent.Get(), true);
        p->SetPosition(d.originalPosition);
        p->SetRotation(d.originalRotation);
        Collidable(*p, true);
    }
    // Counting down keeps the indices still to be visited valid when a child is removed.
    if (eng::Transform* trash = trashParent.Get())
        for (int i = trash->childCount(); i-- > 0;)
            if (eng::Transform* c = trash->GetChild(i)) world().Destroy(&c->gameObject());
    _sharpedPencilNum = 0;
    _hitTransform = nullptr;
    _isDragging = false;
}

void InteractablePencilSharpNew::Reflect(eng::FieldTable<InteractablePencilSharpNew>& f) {
    using H = InteractablePencilSharpNew;
    // The defaults given here repeat the initialisers in the header, so the two must be changed
    // together.
    f.Add("testType", &H::testType, TaskMiniGameType::PencilSharp)
        .Add("testCamera", &H::testCamera)
        .Add("trigger", &H::trigger)
        .Add("zone", &H::zone)
        .Add("sharpener", &H::sharpener)
        .Add("sharpParticle", &H::sharpParticle)
        .Add("shineParticle", &H::shineParticle)
        .Add("shakeStrength", &H::shakeStrength, 0.05f)
        .Add("shakeDuration", &H::shakeDuration, 0.3f)
        .Add("_sound", &H::_sound)
        .Add("pencilData", &H::pencilData)
        .Add("sharpTargetTransform", &H::sharpTargetTransform)
        .Add("sharpCompletionShowPoint", &H::sharpCompletionShowPoint)
        .Add("sharpedPositions", &H::sharpedPositions)
        .Add("tutorialPointA", &H::tutorialPointA)
        .Add("tutorialPointB", &H::tutorialPointB)
        .Add("dragLayer", &H::dragLayer, 0)
        .Add("trashParent", &H::trashParent)
        .Add("trashPoint", &H::trashPoint)
        .Add("blueSharpTrash", &H::blueSharpTrash)
        .Add("redSharpTrash", &H::redSharpTrash);
}

}  // namespace game
