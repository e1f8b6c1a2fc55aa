/*
 * Takes the player's view away for an activity and later returns it. CameraIn stores the requested
 * view and brings the camera or the player to it in one of four ways; HandBack reads the stored
 * form to choose the matching way back. Poses are noted before anything moves, and SwitchBack
 * restores the activity's camera and the player root from them. If something needed is absent,
 * Abandon ends the run. Callbacks that fire later check that the owner still exists, since they
 * reach into this object.
 */
#include "game/school/ActivityFrame.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

namespace {
constexpr float kFadeInSeconds = 2.f;
constexpr float kFadeBackSeconds = 1.f;
// Counted from the start of the fade and half of kFadeInSeconds; changing one without the other
// would move the switch away from the black moment.
constexpr float kFadeBlackAt = 1.f;
constexpr float kFlyInSeconds = 1.f;

// Null when the game manager or its player reference is absent, so callers must check.
eng::Transform* PlayerRoot() {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    return refs ? &refs->transform() : nullptr;
}

// The tween is tied to the camera component, which lets SwitchBack kill it through the camera. The
// reference inside makes both accessors harmless if the camera is destroyed midway.
eng::TweenHandle FovTo(eng::Camera& cam, float fov, float seconds) {
    eng::Ref<eng::Camera> ref = &cam;
    return eng::Tween::To<float>(
               cam, [ref] { return ref ? ref->fieldOfView : 0.f; },
               [ref](float v) {
                   if (ref) ref->fieldOfView = v;
               },
               fov, seconds)
        .SetEase(eng::Ease::OutCubic);
}

// Join runs the turn alongside the move, so both end together. The transform is the target, so
// killing by transform stops the pair.
eng::SequenceHandle MoveAndTurn(eng::Transform& t, eng::Vector3 position, eng::Vector3 euler, float seconds) {
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOMove(t, position, seconds)).Join(eng::DORotate(t, euler, seconds, eng::RotateMode::Fast));
    s.SetTarget(t);
    return s;
}
}  // namespace

Callback ActivityFrame::Guarded(Callback fn) const {
    // The owner is tested before fn is called, because fn may capture objects that went away with
    // the owner.
    return [owner = eng::Ref<eng::Behaviour>(&_owner), fn = std::move(fn)] {
        if (owner && fn) fn();
    };
}

void ActivityFrame::After(float seconds, Callback fn) {
    eng::Ref<eng::Behaviour> owner = &_owner;
    eng::Tween::DelayedCall(seconds, [owner, fn = std::move(fn)] {
        if (owner && fn) fn();
    }).SetTarget(_owner);
}

void ActivityFrame::TakeOverPlayer(bool takesReminder) {
    // Remembered so that the way back switches the reminder on only if this run switched it off.
    _takesReminder = takesReminder;
    _running = true;
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    if (takesReminder) EventManager::Tasks::DisableReminder.Raise();
}

void ActivityFrame::CameraIn(const View& view, Callback arrived) {
    // Stored before any early exit, because HandBack later picks its route and times from it.
    _view = view;
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    if (!player) return Abandon("the player camera");
    eng::Transform& playerCam = player->transform();
    switch (view.form) {
        case ActivityCameraForm::Fly:
            if (eng::Camera* own = view.own.Get()) return FlyIn(*own, *player, std::move(arrived));
            return Abandon("its own camera");
        case ActivityCameraForm::FadeAndCut: {
            EventManager::UI::DoFadeAnim.Raise(kFadeInSeconds);
            // The switch happens a second later, when the caller's view may no longer exist, so
            // the callback takes copies.
            View v = view;
            eng::Ref<eng::Camera> playerRef = player;
            After(kFadeBlackAt, [this, v, playerRef, arrived = std::move(arrived)] {
                // The activity's own camera has priority; without one the player is placed on the
                // spot. With neither available nothing moves, but the arrival is still reported.
                if (eng::Camera* own = v.own.Get()) {
                    UseOwn(*own);
                    if (playerRef) playerRef->SetEnabled(false);
                    own->SetEnabled(true);
                } else if (eng::Transform* root = PlayerRoot(); root && v.spot) {
                    _movedRoot = root;
                    _rootPosition = root->position();
                    _rootEuler = root->eulerAngles();
                    root->SetPositionAndRotation(v.spot->position(), v.spot->rotation());
                }
                if (arrived) arrived();
            });
            return;
        }
        case ActivityCameraForm::CameraMove: {
            eng::Transform* spot = view.spot.Get();
            if (!spot) return Abandon("its camera spot");
            // Must precede the move, since this is the pose HandBack returns the camera to.
            _pose.Remember(playerCam);
            MoveAndTurn(playerCam, spot->position(), spot->eulerAngles(), view.inSeconds)
                .OnComplete(Guarded(std::move(arrived)));
            return;
        }
        case ActivityCameraForm::PlayerMove: {
            eng::Transform* root = PlayerRoot();
            eng::Transform* spot = view.spot.Get();
            if (!root || !spot) return Abandon(root ? "its player spot" : "the player");
            // The root's pose is noted before the tween starts; SwitchBack and Abandon put the
            // player back there.
            _movedRoot = root;
            _rootPosition = root->position();
            _rootEuler = root->eulerAngles();
            MoveAndTurn(*root, spot->position(), spot->eulerAngles(), view.inSeconds)
                .OnComplete(Guarded(std::move(arrived)));
            return;
        }
    }
}

void ActivityFrame::FlyIn(eng::Camera& own, eng::Camera& player, Callback arrived) {
    eng::Transform& t = own.transform();
    // Has to come first: it notes the camera's authored pose, which is the destination of the
    // flight. After the lines below, the noted pose would be the player camera's, and the flight
    // would go nowhere.
    UseOwn(own);
    t.SetPosition(player.transform().position());
    t.SetEulerAngles(player.transform().eulerAngles());
    own.fieldOfView = player.fieldOfView;
    player.SetEnabled(false);
    own.SetEnabled(true);
    MoveAndTurn(t, _ownPosition, _ownEuler, kFlyInSeconds);
    FovTo(own, _ownFov, kFlyInSeconds);
    After(kFlyInSeconds, std::move(arrived));
}

// Overwrites the previous note, so a camera must be back at its authored view before it is taken
// again.
void ActivityFrame::UseOwn(eng::Camera& own) {
    _ownPosition = own.transform().position();
    _ownEuler = own.transform().eulerAngles();
    _ownFov = own.fieldOfView;
    _pose.own = &own;
}

void ActivityFrame::GiveBack(InteractionTarget endTarget, bool input) {
    if (_takesReminder) EventManager::Tasks::EnableReminder.Raise();
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, endTarget);
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    // The fly form passes false and enables input itself once the camera has landed; the hands
    // come back in either case.
    if (input) EventManager::InputEvents::EnableInput.Raise();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
}

void ActivityFrame::SwitchBack() {
    if (eng::Camera* own = _pose.own.Get()) {
        // The field-of-view tween ends in the same update as the move; it must not write after the reset.
        eng::Tween::Kill(*own);
        own->SetEnabled(false);
        own->transform().SetPosition(_ownPosition);
        own->transform().SetEulerAngles(_ownEuler);
        own->fieldOfView = _ownFov;
    }
    // Forgetting the camera makes a second call leave its pose alone.
    _pose.own = nullptr;
    _pose.moved = nullptr;
    if (eng::Camera* player = ActivityHandBack::PlayerCamera()) player->SetEnabled(true);
    if (eng::Transform* root = _movedRoot.Get()) {
        // A player move still under way would otherwise write over the restored pose in its next
        // update.
        eng::Tween::Kill(*root);
        root->SetPosition(_rootPosition);
        root->SetEulerAngles(_rootEuler);
    }
    _movedRoot = nullptr;
    _running = false;
}

void ActivityFrame::HandBack(InteractionTarget endTarget, Callback beforeReport, Callback handedBack) {
    // Captures the callbacks by value, because the fade and camera forms run it after HandBack has
    // returned.
    auto finish = [this, endTarget, beforeReport, handedBack](bool input) {
        if (beforeReport) beforeReport();
        GiveBack(endTarget, input);
        if (input) SwitchBack();
        if (handedBack) handedBack();
    };
    switch (_view.form) {
        case ActivityCameraForm::Fly: {
            eng::Camera* own = _pose.own.Get();
            eng::Camera* player = ActivityHandBack::PlayerCamera();
            // The report and both callbacks run before the flight begins, so handedBack doesn't
            // mean that the camera has arrived.
            finish(false);
            // With either camera absent there is nothing to fly, so input and cameras are returned
            // at once.
            if (!own || !player) {
                EventManager::InputEvents::EnableInput.Raise();
                return SwitchBack();
            }
            auto arrived = [this, owner = eng::Ref<eng::Behaviour>(&_owner)] {
                if (!owner) return;
                EventManager::InputEvents::EnableInput.Raise();
                SwitchBack();
            };
            // Zero means the same time as the move. With a move of 0.7 and a field-of-view time of
            // 1, arrival waits for the latter; when the times are equal, the move reports it.
            const float fovSeconds = _view.fovOutSeconds > 0.f ? _view.fovOutSeconds : _view.outSeconds;
            eng::SequenceHandle move = MoveAndTurn(own->transform(), player->transform().position(),
                                                   player->transform().eulerAngles(), _view.outSeconds);
            eng::TweenHandle fov = FovTo(*own, player->fieldOfView, fovSeconds);
            if (fovSeconds > _view.outSeconds)
                fov.OnComplete(arrived);
            else
                move.OnComplete(arrived);
            return;
        }
        case ActivityCameraForm::FadeAndCut:
            if (_view.cutBack) return finish(true);
            EventManager::UI::DoFadeAnim.Raise(kFadeBackSeconds);
            return After(kFadeBackSeconds, [finish] { finish(true); });
        case ActivityCameraForm::CameraMove: {
            eng::Transform* cam = _pose.moved.Get();
            // No camera on record means no way to travel, but the hand-back must still run or
            // input would stay off.
            if (!cam) return finish(true);
            MoveAndTurn(*cam, _pose.position, _pose.euler, _view.outSeconds)
                .OnComplete([finish, owner = eng::Ref<eng::Behaviour>(&_owner)] {
                    if (owner) finish(true);
                });
            return;
        }
        case ActivityCameraForm::PlayerMove:
            // No travel back: SwitchBack, called from finish, sets the player straight to the
            // noted pose.
            return finish(true);
    }
}

void ActivityFrame::Abandon(std::string_view missing) {
    _running = false;
    ActivityHandBack::Abandon(_name, missing, _pose, _takesReminder);
    // The moved root isn't among the arguments of the call above, so it is put back here, with its
    // tween killed first as in SwitchBack.
    if (eng::Transform* root = _movedRoot.Get()) {
        eng::Tween::Kill(*root);
        root->SetPosition(_rootPosition);
        root->SetEulerAngles(_rootEuler);
    }
    _movedRoot = nullptr;
}

}  // namespace game
