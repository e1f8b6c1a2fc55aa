#include "game/household/InteractableBabyChair.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
constexpr float kPoseSeconds = 0.05f;
}  // namespace

void InteractableBabyChair::SetPosition(eng::Transform& baby) {
    if (auto* a = baby.gameObject().GetComponentInChildren<eng::Animator>(true))
        a->CrossFadeInFixedTime("Laying", kPoseSeconds);
    baby.SetParent(babyDropPoint ? babyDropPoint.Get() : &transform(), false);
    baby.SetLocalPosition(eng::Vector3{0.f});
    baby.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    baby.SetLocalScale(babyScale);
    // Off while the baby sits here, so the centre ray reaches the baby rather than the chair.
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(false);
    if (auto* containable = baby.gameObject().GetComponent<IContainable>()) {
        eng::Ref<InteractableBabyChair> self(this);
        containable->SetOnContainedPickUp([self] {
            if (InteractableBabyChair* chair = self.Get()) chair->OnContainedBabyPickedUp();
        });
    }
}

void InteractableBabyChair::OnContainedBabyPickedUp() {
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void InteractableBabyChair::Reflect(eng::FieldTable<InteractableBabyChair>& f) {
    f.Add("babyDropPoint", &InteractableBabyChair::babyDropPoint)
        .Add("babyScale", &InteractableBabyChair::babyScale, eng::Vector3{1.f});
}

}  // namespace game
