/*
 * Keeps the score and the order of a bowling game. Each pin counted adds to the score of the
 * current shot; UpdateScore, raised a while after the ball reaches the lane's end, settles that
 * shot, decides what to set up again and reports through OnShotEnd. Enabling the lane takes the
 * player out of play, and closing or disabling it restores play.
 */
#include "game/powerups/BowlingArena.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/powerups/BowlingBall.h"
#include "game/powerups/BowlingPin.h"
#include "game/progression/AudioClipField.h"
#include "game/services/ZelkCoreSDK.h"

namespace game::bowling {

// With limits -2.8 and -20.8, a ball at -10 gives -8, while one at 0 gives 2 and is held at -2.8.
// std::clamp needs the lower bound first, hence the min and max.
float BowlingArena::CameraZ(float ballZ, float limitA, float limitB) {
    return std::clamp(ballZ + 2.f, std::min(limitA, limitB), std::max(limitA, limitB));
}

void BowlingArena::OnEnable() {
    HookGame(true);
    GameManager* gm = GameManager::Instance();
    _player = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    _frame.TakeOut();
    if (eng::Camera* c = gameCamera.Get()) _frame.UseOwnCamera(*c);
    lastPlayed = eng::Time::time();
}

void BowlingArena::OnDisable() {
    HookGame(false);
    _frame.Restore();
}

void BowlingArena::HookGame(bool attach) {
    eng::Hook(attach, OnBallRoll, this, &BowlingArena::MoveCamera);
    eng::Hook(attach, OnPinHit, this, &BowlingArena::RegisterHit);
    eng::Hook(attach, UpdateScore, this, &BowlingArena::CalculateScore);
    eng::Hook(attach, OnClickReset, this, &BowlingArena::ResetRound);
    eng::Hook(attach, PlayHitSound, this, &BowlingArena::HitSound);
}

void BowlingArena::StartGame() {
    round = 1;
    score = 0;
    ResetRound();
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_BowlingArena, CanvasType::ScreenSpace);
    if (!opened || !*opened)
        eng::Log::Warning("{}: the UI_BowlingArena panel did not open", transform().Path());
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:BowlingArena:Start");
}

void BowlingArena::CloseGame() {
    _frame.Restore();
    if (eng::Camera* c = gameCamera.Get()) c->gameObject().SetActive(false);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:BowlingArena:End");
}

void BowlingArena::ResetRound() {
    remainingShots = ShotsPerFrame;
    if (BowlingBall* b = ball.Get()) b->ResetBall();
    for (eng::Ref<Pin>& p : bowlingPins)
        if (Pin* pin = p.Get()) pin->ResetPin();
}

void BowlingArena::CalculateScore() {
    remainingShots -= 1;
    // This loop must run before score is read: CheckFallState may count a tilted pin, which raises
    // OnPinHit and adds to score. Fallen pins stay hidden; standing ones are put back upright on
    // their spots.
    for (eng::Ref<Pin>& p : bowlingPins) {
        Pin* pin = p.Get();
        if (pin && !pin->CheckFallState()) pin->ResetPin();
    }
    if (remainingShots > 0) {
        // score covers one shot only, so ten here means the first shot took every pin, and the
        // next frame begins at once.
        if (score == PinCount) {
            round += 1;
            remainingShots = ShotsPerFrame;
            if (round <= Frames) ResetRound();
        } else if (round <= Frames) {
            // Only the ball returns, so the second shot faces the pins still standing.
            if (BowlingBall* b = ball.Get()) b->ResetBall();
        }
    } else {
        remainingShots = ShotsPerFrame;
        round += 1;
        if (round <= Frames) ResetRound();
    }
    // Raised before score is cleared. round has already moved on: after the last shot of frame 5
    // listeners get round 6, and nothing has been reset.
    OnShotEnd.RaiseIfHeard(score, remainingShots, round);
    score = 0;
}

void BowlingArena::HitSound(int index, float volume) {
    const float now = eng::Time::time();
    if (now - lastPlayed < HitSoundGap || clips.empty()) return;
    // Wraps a growing index: with 3 clips, index 4 plays clip 1.
    const size_t at = static_cast<size_t>(index) % clips.size();
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(clips[at], volume);
    lastPlayed = now;
}

void BowlingArena::LateUpdate() {
    eng::Camera* c = gameCamera.Get();
    BowlingBall* b = ball.Get();
    if (!c || !b) return;
    eng::Transform& t = c->transform();
    const eng::Vector3 p = t.position();
    t.SetPosition({p.x, p.y, CameraZ(b->transform().position().z, minCamZ, maxCamZ)});
}

void BowlingArena::Reflect(eng::FieldTable<BowlingArena>& f) {
    f.Add("gameCamera", &BowlingArena::gameCamera)
        .Add("minCamZ", &BowlingArena::minCamZ, -2.8f)
        .Add("maxCamZ", &BowlingArena::maxCamZ, -20.8f)
        .Add("ball", &BowlingArena::ball)
        .Add("bowlingPins", &BowlingArena::bowlingPins)
        .Add("clips", &BowlingArena::clips);
}

}  // namespace game::bowling
