/*
 * Keeps the baseball panel's shots and score in step with the events raised by BaseBallMiniGame. A
 * ball goes straight to the inherited CountPoint, while a bomb and a miss each use up a shot here.
 * When the count reaches zero, GameOver raises the stop event and then opens the results. The
 * Raise methods carry the panel's own presses the other way, to the game's static events.
 */
#include "game/powerups/UI_BaseBallGame.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/powerups/BaseBallMiniGame.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
constexpr float kFlash = 0.25f;
}  // namespace

void UI_BaseBallGame::Start() {
    ShowShots();
}

void UI_BaseBallGame::ShowShots() {
    // The 6 in the text is a literal, so it has to change together with Shots.
    if (eng::Text* t = shotsCount.Get()) t->SetText(eng::Format("{0}/6", availableShots));
}

void UI_BaseBallGame::OnHitBall(std::string label) {
    CountPoint(label);
}

void UI_BaseBallGame::OnHitBomb() {
    // The score stops at zero: 7 points become 4 and the bar shrinks to 4/15, while 2 points
    // become 0 rather than -1.
    achievedScore = std::max(0.f, achievedScore - BombCost);
    if (eng::Image* bar = fillbar.Get()) {
        eng::SequenceHandle s = eng::Tween::Sequence();
        s.Append(eng::DOColor(*bar, eng::Color{1.f, 0.f, 0.f, 1.f}, kFlash))
            .Append(eng::DOFillAmount(*bar, achievedScore / maxScore, kFlash))
            .Append(eng::DOColor(*bar, eng::Color{1.f, 1.f, 1.f, 1.f}, kFlash));
        s.SetTarget(*bar);
    }
    --availableShots;
    ShowShots();
    if (availableShots == 0) GameOver();
}

void UI_BaseBallGame::OnHitMiss() {
    --availableShots;
    ShowShots();
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(missSound, 1.f);
    // Taken now and captured by value, since the end of the game waits for the caption, about one
    // second later.
    const bool last = availableShots == 0;
    eng::Ref<UI_BaseBallGame> self = this;
    eng::SceneObject* caption = missText.Get();
    // Without a caption there is no animation to wait for, so the last miss ends the game at once.
    if (!caption) {
        if (last) GameOver();
        return;
    }
    eng::Transform& t = caption->transform();
    // Stops a caption still animating from an earlier miss before its scale is set again.
    eng::Tween::Kill(t);
    caption->SetActive(true);
    t.SetLocalScale(eng::Vector3{0.5f});
    eng::Ref<eng::SceneObject> ref = caption;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOScale(t, 1.f, 0.75f).SetEase(eng::Ease::OutElastic))
        .Append(eng::DOScale(t, 0.f, 0.25f))
        .AppendCallback([ref, self, last] {
            if (ref) ref->SetActive(false);
            if (last && self) self->GameOver();
        });
    s.SetTarget(t);
}

void UI_BaseBallGame::GameOver() {
    RaiseStop();
    ShowResults();
}

void UI_BaseBallGame::RaiseHitClicked() {
    BaseBallMiniGame::OnHitClicked.RaiseIfHeard();
}

void UI_BaseBallGame::RaiseStop() {
    BaseBallMiniGame::OnClickStop.RaiseIfHeard();
}

void UI_BaseBallGame::RaiseClose() {
    BaseBallMiniGame::OnClickClose.RaiseIfHeard();
}

void UI_BaseBallGame::HookGame(bool attach) {
    eng::Hook(attach, BaseBallMiniGame::OnHitMiss, this, &UI_BaseBallGame::OnHitMiss);
    eng::Hook(attach, BaseBallMiniGame::OnHitBall, this, &UI_BaseBallGame::OnHitBall);
    eng::Hook(attach, BaseBallMiniGame::OnHitBomb, this, &UI_BaseBallGame::OnHitBomb);
}

void UI_BaseBallGame::Reflect(eng::FieldTable<UI_BaseBallGame>& f) {
    f.Add("shotsCount", &UI_BaseBallGame::shotsCount)
        .Add("missText", &UI_BaseBallGame::missText)
        .Add("missSound", &UI_BaseBallGame::missSound);
}

}  // namespace game
