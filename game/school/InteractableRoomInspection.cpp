/*
 * Runs a search for hidden paper notes as a small activity seen through its own camera. A matching
 * task arms the trigger, the player walking in starts the inspection, and a delayed cut under a
 * fade switches the camera and opens the panel. From then on taps drive it: NoteFound plays a
 * timed flight into the bin, SequenceEnded counts it and moves the camera on, and after the last
 * note End puts the notes back and returns control. isTestActive gates these steps, and an opening
 * that fails leaves through Abandon instead.
 */
#include "game/school/InteractableRoomInspection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/CheatingNote.h"
#include "game/school/UI_CheatingNotes.h"

namespace game {

namespace {
// The cut to the inspection camera comes one second into the two-second fade.
constexpr float kFadeSeconds = 2.f;
constexpr float kCutAt = 1.f;
// Times of one note's flight, counted from the tap: in view at 0.25 s, off to the bin at 1.25 s,
// landed at 1.75 s, shrunk to nothing at 2 s just as the lid starts back, hidden at 2.5 s. A
// change to one of them shifts it against the others.
constexpr float kToView = 0.25f;
constexpr float kToBinAt = 1.25f;
constexpr float kShrink = 0.75f;
constexpr float kDrop = 0.5f;
constexpr float kDropJump = 0.2f;
constexpr float kLidAngle = 65.f;
constexpr float kLid = 0.25f;
constexpr float kLidBackAt = 2.f;
constexpr float kGoneAt = 2.5f;
constexpr float kCameraMove = 0.5f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void InteractableRoomInspection::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractableRoomInspection::Start() {
    BaseInteractable::Start();
    notesPositions.clear();
    for (const auto& ref : cheatingNotes) {
        eng::Transform* t = ref.Get();
        // An empty reference still gets an entry, because RestoreNotes matches notes and poses by
        // index.
        notesPositions.push_back(
            t ? TransformCopy{t->position(), t->eulerAngles(), t->localScale(), t->parent()}
              : TransformCopy{});
    }
}

void InteractableRoomInspection::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableRoomInspection::OnTaskActivated);
}

void InteractableRoomInspection::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this,
              &InteractableRoomInspection::OnTaskActivated);
    // The listener may still be attached if the object is disabled during an inspection; the flag
    // is cleared with it so that the next start attaches again.
    OnNoteClicked.Detach(this, &InteractableRoomInspection::NoteFound);
    _listening = false;
}

// Flag, trigger collider and zone marker change together, so the marker shows exactly when walking
// in can start the inspection.
void InteractableRoomInspection::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableRoomInspection::OnTaskActivated(std::shared_ptr<Task> task) {
    // Only the first data entry of the task decides whether it is meant for this object, and a
    // task arriving during an inspection is ignored.
    if (!task || task->taskData.empty() || !task->taskData[0] ||
        task->taskData[0]->interactionTarget != interactableType || isTestActive)
        return;
    testIndex = 0;
    Arm(true);
}

void InteractableRoomInspection::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || isTestActive) return;
    // Other colliders may cross the trigger too; the player is recognised by the interaction
    // handler.
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableRoomInspection::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    StartInspection();
}

void InteractableRoomInspection::StartInspection() {
    // The flag keeps NoteFound attached once, so that one tap is not handled twice.
    if (!_listening) OnNoteClicked.Attach(this, &InteractableRoomInspection::NoteFound);
    _listening = true;
    isTestActive = true;
    testIndex = 0;
    _frame.TakeOverPlayer(true);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    Arm(false);
    // RestoreNotes leaves the notes hidden and NoteFound leaves them marked as taken, so both are
    // undone here before a new search.
    for (const auto& ref : cheatingNotes)
        if (eng::Transform* t = ref.Get()) {
            t->gameObject().SetActive(true);
            if (auto* note = t->gameObject().GetComponent<CheatingNote>()) note->taken = false;
        }
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    eng::Ref<InteractableRoomInspection> self = this;
    eng::Tween::DelayedCall(kCutAt, [self] {
        if (self) self->OpenPanel();
    }).SetTarget(*this);
}

void InteractableRoomInspection::OpenPanel() {
    eng::Camera* own = testCamera.Get();
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    eng::Transform* first = cameraPositions.empty() ? nullptr : cameraPositions[0].Get();
    // Checked before hands and cameras are touched. The text names the first thing missing, in the
    // order camera, places, notes.
    if (!own || !first || cheatingNotes.empty())
        return Abandon(!own ? "its inspection camera" : !first ? "its camera places" : "any note");
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (player) player->SetEnabled(false);
    own->transform().SetPositionAndRotation(first->position(), first->rotation());
    own->SetEnabled(true);
    Show(trashBin, true);
    // The hint points at the first note. Its place on screen is taken through the inspection
    // camera, so the camera must already stand at its first pose.
    if (eng::Transform* note = cheatingNotes[0].Get()) {
        const eng::Vector3 vp = own->WorldToViewportPoint(note->position());
        EventManager::TutorialOnboarding::ShowPointer3D.Raise({vp.x, vp.y});
    }
    _tutorialActive = true;
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_CheatingNotes, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_CheatingNotes* panel = opened ? opened->GetComponent<UI_CheatingNotes>() : nullptr;
    if (!panel) {
        // Something opened but lacks the expected component; it is closed so that it does not stay
        // on screen after the abandon.
        if (opened) UIPanel::CloseOrDestroy(*opened);
        return Abandon("the panel UI_CheatingNotes");
    }
    uiPanel = panel;
    panel->cam = own;
    panel->notesTotal = static_cast<float>(cheatingNotes.size());
}

void InteractableRoomInspection::NoteFound(CheatingNote* note) {
    // The taken flag makes a second tap on a note that is already flying harmless.
    if (!isTestActive || !note || note->taken) return;
    auto it =
        std::ranges::find_if(cheatingNotes, [note](const auto& r) { return r.Get() == &note->transform(); });
    // The event is static and shared, so a note that is not in this object's list is ignored.
    if (it == cheatingNotes.end()) return;
    note->taken = true;
    if (_tutorialActive) {
        _tutorialActive = false;
        EventManager::TutorialOnboarding::HidePointer.Raise();
    }
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::PaperFlip, 1.f);
    eng::Ref<InteractableRoomInspection> self = this;
    eng::Ref<eng::Transform> paper = &note->transform();
    eng::Transform& t = *paper;
    // Once the note hangs under the view point, local zero is that point itself, so the tween
    // brings the note exactly there. The bin step below works the same way.
    if (eng::Transform* view = viewPos.Get()) t.SetParent(view, true);
    // Stops tweens still running on the note, which would pull against the new flight.
    eng::Tween::Kill(t);
    eng::Tween::Sequence()
        .Append(eng::DOLocalMove(t, eng::Vector3{0.f}, kToView))
        .Join(eng::DOLocalRotate(t, eng::Vector3{0.f}, kToView))
        .InsertCallback(kToBinAt,
                        [self, paper] {
                            // The callback runs more than a second after the tap, so both objects
                            // are checked again before use.
                            if (!self || !paper) return;
                            eng::Transform& p = *paper;
                            if (eng::Transform* bin = self->trashPos.Get()) p.SetParent(bin, true);
                            eng::DOScale(p, 0.f, kShrink).SetTarget(p);
                            eng::DOLocalJump(p, eng::Vector3{0.f}, kDropJump, 1, kDrop).SetTarget(p);
                            eng::DOLocalRotate(p, eng::Vector3{0.f}, kDrop).SetTarget(p);
                            if (eng::Transform* lid = self->trashLid.Get())
                                eng::DOLocalRotate(*lid, {kLidAngle, 0.f, 0.f}, kLid).SetTarget(*lid);
                            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
                        })
        .InsertCallback(kLidBackAt,
                        [self] {
                            if (!self) return;
                            if (eng::Transform* lid = self->trashLid.Get())
                                eng::DOLocalRotate(*lid, eng::Vector3{0.f}, kLid).SetTarget(*lid);
                        })
        .InsertCallback(kGoneAt,
                        [self, paper] {
                            if (!self) return;
                            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
                            if (paper) paper->gameObject().SetActive(false);
                            if (eng::ParticleSystem* fx = self->collectVfx.Get()) fx->Play();
                        })
        .InsertCallback(kNoteSequence,
                        [self] {
                            // Each note has its own sequence, so counting happens when a flight is
                            // over and not at the tap.
                            if (self) self->SequenceEnded();
                        })
        .SetTarget(*this);
}

void InteractableRoomInspection::SequenceEnded() {
    if (!isTestActive) return;
    ++testIndex;
    // With three notes the count reaches 3 after the third flight, and End follows kEndAfterLast
    // seconds later. Before that the count is the index of the next camera place.
    if (testIndex >= static_cast<int>(cheatingNotes.size())) {
        eng::Ref<InteractableRoomInspection> self = this;
        eng::Tween::DelayedCall(kEndAfterLast, [self] {
            if (self) self->End();
        }).SetTarget(*this);
        return;
    }
    eng::Camera* own = testCamera.Get();
    eng::Transform* next =
        testIndex < static_cast<int>(cameraPositions.size()) ? cameraPositions[testIndex].Get() : nullptr;
    // With fewer places than notes the camera stays where it is, while the count still goes on.
    if (!own || !next) return;
    eng::Transform& c = own->transform();
    eng::DOMove(c, next->position(), kCameraMove).SetTarget(c);
    eng::DORotate(c, next->eulerAngles(), kCameraMove).SetTarget(c);
}

// Puts the notes back to the poses recorded in Start and hides them; StartInspection shows them
// again.
void InteractableRoomInspection::RestoreNotes() {
    for (size_t i = 0; i < cheatingNotes.size(); ++i) {
        eng::Transform* t = cheatingNotes[i].Get();
        if (!t) continue;
        // A tween left on the note would move it away from the restored pose.
        eng::Tween::Kill(*t);
        t->gameObject().SetActive(false);
        if (i >= notesPositions.size()) continue;
        const TransformCopy& home = notesPositions[i];
        // The parent comes first: the recorded scale is local to it, and setting the parent last
        // could change the pose just restored.
        t->SetParent(home.parent.Get(), true);
        t->SetPosition(home.position);
        t->SetEulerAngles(home.rotation);
        t->SetLocalScale(home.scale);
    }
}

void InteractableRoomInspection::End() {
    if (!isTestActive) return;
    RestoreNotes();
    Show(trashBin, false);
    // Cleared before the hand-back, so late taps and a second End do nothing while it runs.
    isTestActive = false;
    eng::Ref<InteractableRoomInspection> self = this;
    // The first callback closes the panel; the second swaps the cameras back and stops listening
    // for taps.
    _frame.HandBack(
        InteractionTarget::RoomInspection_End,
        [self] {
            if (!self) return;
            if (UI_CheatingNotes* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        [self] {
            if (!self) return;
            if (eng::Camera* own = self->testCamera.Get()) own->SetEnabled(false);
            if (eng::Camera* player = ActivityHandBack::PlayerCamera()) player->SetEnabled(true);
            OnNoteClicked.Detach(self.Get(), &InteractableRoomInspection::NoteFound);
            self->_listening = false;
        });
}

// The way out when OpenPanel cannot finish. The player was already taken over in StartInspection,
// so the state set up so far is undone before the frame is told what is missing.
void InteractableRoomInspection::Abandon(const char* missing) {
    isTestActive = false;
    OnNoteClicked.Detach(this, &InteractableRoomInspection::NoteFound);
    _listening = false;
    // The pointer is up only if the opening got as far as showing it.
    if (_tutorialActive) EventManager::TutorialOnboarding::HidePointer.Raise();
    _tutorialActive = false;
    RestoreNotes();
    Show(trashBin, false);
    if (eng::Camera* own = testCamera.Get()) own->SetEnabled(false);
    _frame.Abandon(missing);
}

void InteractableRoomInspection::Reflect(eng::FieldTable<InteractableRoomInspection>& f) {
    using T = InteractableRoomInspection;
    f.Add("testCamera", &T::testCamera)
        .Add("trigger", &T::trigger)
        .Add("zone", &T::zone)
        .Add("trashBin", &T::trashBin)
        .Add("trashLid", &T::trashLid)
        .Add("cheatingNotes", &T::cheatingNotes)
        .Add("cameraPositions", &T::cameraPositions)
        .Add("viewPos", &T::viewPos)
        .Add("trashPos", &T::trashPos)
        .Add("collectVfx", &T::collectVfx);
}

}  // namespace game
