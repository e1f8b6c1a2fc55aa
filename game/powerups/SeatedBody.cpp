/*
 * Lends the player's one body to a scene and takes it back. Seat finds it through the game manager
 * and returns its transform, which the caller keeps for CrossFade and PutAway. Both of those
 * return at once on the null that Seat gives when a link in that lookup is absent.
 */
#include "game/powerups/SeatedBody.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"

namespace game {

namespace {

eng::Animator* AnimatorOf(eng::Transform& body) {
    return body.gameObject().GetComponentInChildren<eng::Animator>(true);
}

}  // namespace

eng::Transform* SeatedBody::Seat(eng::Transform& at, std::string_view state, float fadeSeconds) {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    eng::Transform* body = refs ? refs->player3D.Get() : nullptr;
    if (!body) return nullptr;
    body->SetParent(&at, false);
    // Parenting does not reset the local pose, so zero offset, identity rotation (w first) and
    // unit scale are written here to put the body exactly on the marker.
    body->SetLocalPosition(eng::Vector3{0.f});
    body->SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    body->SetLocalScale(eng::Vector3{1.f});
    body->gameObject().SetActive(true);
    if (eng::Animator* anim = AnimatorOf(*body)) anim->SetEnabled(true);
    CrossFade(body, state, fadeSeconds);
    return body;
}

void SeatedBody::CrossFade(eng::Transform* body, std::string_view state, float fadeSeconds) {
    if (!body) return;
    if (eng::Animator* anim = AnimatorOf(*body)) anim->CrossFadeInFixedTime(state, fadeSeconds);
}

void SeatedBody::PutAway(eng::Transform* body) {
    if (!body) return;
    body->gameObject().SetActive(false);
    body->SetParent(nullptr, true);
    if (eng::Animator* anim = AnimatorOf(*body)) anim->SetEnabled(false);
}

}  // namespace game
