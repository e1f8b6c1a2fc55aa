/*
 * Referees a table-tennis rally from the ball's contacts. Each collision becomes a Bounce, which
 * weighs the section hit against the bounce count, moves liability between the sides and, once a
 * point is decided, announces it through OnBallFall. RegisterShot makes the hitter liable but
 * leaves the count alone: a serve keeps the -1 set by ResetBall, while a returning racket sets it
 * to 0 itself.
 */
#include "game/powerups/TennisBall.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/EventManager.h"
#include "game/powerups/TableSection.h"
#include "game/powerups/TableTennis.h"
#include "game/progression/AudioClipField.h"

namespace game {

void TennisBall::ResetBall() {
    if (eng::Rigidbody* body = rb.Get()) body->isKinematic = true;
    bounceCount = -1;
    if (eng::SceneObject* t = trail.Get()) t->SetActive(false);
}

void TennisBall::RegisterShot(eng::Vector3 force, Owner owner) {
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(batHit, 1.f);
    if (eng::SceneObject* t = trail.Get(); t && !t->activeSelf()) t->SetActive(true);
    if (eng::Rigidbody* body = rb.Get()) {
        // The body leaves its kinematic hold first, since a kinematic body does not move by its
        // velocity.
        body->isKinematic = false;
        body->SetVelocity(force);
    }
    liable = owner;
}

void TennisBall::OnBallFall() {
    if (!countsPoints) return;
    if (liable == Owner::Bot)
        TableTennis::OnPointGain.RaiseIfHeard();
    else
        TableTennis::OnPointLost.RaiseIfHeard();
}

void TennisBall::OnCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject) return;
    const eng::Vector3 contact =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    Bounce(*collision.gameObject, contact);
}

void TennisBall::Bounce(eng::SceneObject& other, eng::Vector3 contact) {
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(ballHit, 1.f);
    if (other.CompareTag("Ground")) {
        // Reset comes before the point is announced, so whatever a listener then does to the ball
        // is not undone. `liable` survives the reset and still names the loser.
        ResetBall();
        OnBallFall();
        return;
    }
    const TableSection* section = other.GetComponent<TableSection>();
    if (!section) return;
    if (eng::ParticleSystem* p = ripple.Get()) {
        eng::Transform& t = p->transform();
        t.SetPosition({contact.x, t.position().y, contact.z});
        p->Play();
    }
    // A bot serve runs -1 to 0 on the bot's half, 0 to 1 on the player's, where liability passes
    // to the player, then 1 to 2 on a second bounce there, which costs the player the point.
    const int before = bounceCount;
    if (section->pName == liable) {
        // A shot that lands on its hitter's half first is lost at once.
        if (before == 0) {
            OnBallFall();
            return;
        }
        bounceCount = before + 1;
    } else {
        bounceCount = before + 1;
        if (before == 0) {
            liable = section->pName;
            // The count and the liable side are stored before this, because both rackets act on
            // the event only at a count of 1.
            TableTennis::OnHitReady.RaiseIfHeard();
        }
    }
    // A point decided above resets the ball through the next serve, which leaves the count at -1.
    if (bounceCount >= 2) OnBallFall();
}

void TennisBall::LateUpdate() {
    eng::Transform* s = shadow.Get();
    if (!s) return;
    const eng::Vector3 p = transform().position();
    s->SetPosition({p.x, s->position().y, p.z});
}

void TennisBall::Reflect(eng::FieldTable<TennisBall>& f) {
    f.Add("liable", &TennisBall::liable, Owner::Player)
        .Add("rb", &TennisBall::rb)
        .Add("trail", &TennisBall::trail)
        .Add("batHit", &TennisBall::batHit)
        .Add("ballHit", &TennisBall::ballHit)
        .Add("shadow", &TennisBall::shadow)
        .Add("ripple", &TennisBall::ripple);
}

}  // namespace game
