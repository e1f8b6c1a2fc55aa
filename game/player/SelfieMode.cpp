/*
 * Switches between normal play and a photo view of the player's model. SetupSelfie probes the
 * space ahead, then hides the HUD, input and hands, places the model at the player's root and
 * passes the view from the main camera to the selfie camera; CloseSelfie brings play back. Start
 * fills references the scene left unset, and later uses check for null, so an absent part is
 * skipped. The instance and the open flag are static, so OnDestroy has to reset them.
 */
#include "game/player/SelfieMode.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/Toast.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

namespace {

// The sphere's centre starts 0.5 above the root, so with radius 0.5 its lowest point is level with
// the root. Travelling 1 unit, it detects obstacles up to 1 + 0.5 = 1.5 units ahead.
constexpr float kCastRadius = 0.5f;
constexpr float kCastRaise = 0.5f;
constexpr float kCastDistance = 1.f;

// One row for each pose that also turns the arms; the name has to equal the string given to
// PlayPose, case included.
struct ArmPose {
    const char* name;
    eng::Vector3 left, right;
};
// Arms hang at 0; negative x lifts an arm forward and up, z spreads it sideways.
constexpr ArmPose kArmPoses[] = {
    {"Victory", {0.f, 0.f, -150.f}, {0.f, 0.f, 150.f}},
    {"Heart", {-110.f, 0.f, -30.f}, {-110.f, 0.f, 30.f}},
    {"Wave", {0.f, 0.f, 0.f}, {0.f, 0.f, 160.f}},
};

PlayerReferenceManager* References(const eng::World& world) {
    return world.FindObjectOfType<PlayerReferenceManager>();
}

PlayerInteractionHandler* Hands(const eng::World& world) {
    PlayerReferenceManager* refs = References(world);
    return refs ? refs->playerInteractionHandler.Get() : nullptr;
}

}  // namespace

void SelfieMode::Awake() {
    // The first instance wins. A later one destroys its whole game object, not just this
    // component, and never takes over s_instance.
    if (s_instance && s_instance.Get() != this) {
        eng::Log::Warning("SelfieMode: a second one in the scene; its object is removed");
        world().Destroy(&gameObject());
        return;
    }
    s_instance = eng::Ref<SelfieMode>(this);
}

void SelfieMode::OnDestroy() {
    // A duplicate removed by Awake also ends up here, and it must not clear the state of the
    // instance still in use.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
        isSelfieOpen = false;
    }
}

void SelfieMode::Start() {
    // References set in the scene take precedence; only empty ones are filled from the player's
    // reference manager.
    if (PlayerReferenceManager* refs = References(world())) {
        if (!player3d) player3d = refs->player3D;
        if (!player) player = eng::Ref<eng::Transform>(&refs->transform());
        if (!mainCamera) mainCamera = refs->mainCamera;
    }
    // Has to follow the block above, which may only just have supplied player3d.
    if (!playerAnim)
        if (eng::Transform* model = player3d.Get())
            playerAnim =
                eng::Ref<eng::Animator>(model->gameObject().GetComponentInChildren<eng::Animator>(true));
}

bool SelfieMode::CanTakeSelfie() const {
    const eng::Transform* root = player.Get();
    if (!root) return false;
    eng::Vector3 forward = glm::normalize(root->forward());
    eng::RaycastHit hit;
    // The complement keeps every layer but these two, so colliders on the Player layer do not
    // count as obstacles.
    const uint32_t mask = ~eng::Layers::GetMask({"Player", "Ignore Raycast"});
    return !eng::Physics::SphereCast(root->position() + eng::Vector3{0.f, 1.f, 0.f} * kCastRaise, kCastRadius,
                                     forward, hit, kCastDistance, mask);
}

void SelfieMode::SetupSelfie() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // Tested before anything is switched, so a refusal leaves HUD, input and cameras untouched.
    if (!CanTakeSelfie()) {
        if (Toast* toast = Toast::current()) toast->Show(kBlockedMessage, kBlockedToastSeconds, false);
        return;
    }
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.Raise();
    EventManager::InputEvents::DisableInput.Raise();
    if (PlayerInteractionHandler* hands = Hands(world())) hands->DisableHands();

    eng::Transform* root = player.Get();
    if (eng::Transform* model = player3d.Get(); model && root) {
        // With the root at height 1.0, for example, the model is placed at 1.0 - 0.6 = 0.4.
        model->SetPosition(root->position() - eng::Vector3{0.f, 1.f, 0.f} * kModelDrop);
        model->SetEulerAngles(root->eulerAngles());
        model->gameObject().SetActive(true);
    }
    if (eng::Animator* anim = playerAnim.Get()) anim->SetEnabled(true);

    if (eng::Camera* c = mainCamera.Get()) c->SetEnabled(false);
    if (eng::Camera* c = selfieCamera.Get()) {
        c->gameObject().SetActive(true);
        c->SetEnabled(true);
    }
    // Raised ahead of the panel event, so handlers that read the flag while the panel opens
    // already see true.
    isSelfieOpen = true;
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_SelfieMode, CanvasType::ScreenSpace);
}

void SelfieMode::CloseSelfie() {
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.Raise();
    EventManager::InputEvents::EnableInput.Raise();
    if (PlayerInteractionHandler* hands = Hands(world())) hands->EnableHands();
    // A pose may have been frozen at speed 0; without this reset the next selfie would begin with
    // a motionless model.
    SetAnimatorSpeed(1.f);
    if (eng::Camera* c = mainCamera.Get()) c->SetEnabled(true);
    if (eng::Camera* c = selfieCamera.Get()) c->SetEnabled(false);
    if (eng::Transform* model = player3d.Get()) model->gameObject().SetActive(false);
    isSelfieOpen = false;
}

void SelfieMode::PlayPose(const std::string& pose) {
    if (eng::Animator* anim = playerAnim.Get()) anim->CrossFade(pose, 0.01f);
    // A pose with no row here changes only the animator state and leaves the arm angles alone.
    for (const ArmPose& arms : kArmPoses) {
        if (pose != arms.name) continue;
        if (eng::Transform* l = leftArm.Get()) l->SetLocalEulerAngles(arms.left);
        if (eng::Transform* r = rightArm.Get()) r->SetLocalEulerAngles(arms.right);
    }
}

void SelfieMode::SetAnimatorSpeed(float speed) {
    if (eng::Animator* anim = playerAnim.Get()) anim->speed = speed;
}

void SelfieMode::Reflect(eng::FieldTable<SelfieMode>& f) {
    f.Add("mainCamera", &SelfieMode::mainCamera)
        .Add("selfieCamera", &SelfieMode::selfieCamera)
        .Add("player3d", &SelfieMode::player3d)
        .Add("playerAnim", &SelfieMode::playerAnim)
        .Add("player", &SelfieMode::player)
        .Add("leftArm", &SelfieMode::leftArm)
        .Add("rightArm", &SelfieMode::rightArm);
}

}  // namespace game
