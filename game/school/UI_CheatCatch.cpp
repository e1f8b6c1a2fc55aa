#include "game/school/UI_CheatCatch.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/ActivityHandBack.h"

namespace game {

namespace {
constexpr float kBarSeconds = 0.25f;
constexpr float kTagX = 450.f;
constexpr float kTagFromY = -300.f;
constexpr float kTagToY = 200.f;
constexpr float kTagSlideSeconds = 0.5f;
constexpr float kTagGrowSeconds = 0.25f;
constexpr float kTagHoldSeconds = 1.5f;
constexpr float kBellAngle = 35.f;
constexpr int kBellStrokes = 12;
constexpr float kBellStrokeSeconds = 0.1f;
}  // namespace

void UI_CheatCatch::Start() {
    TouchLookAround::Config c;
    GameManager* gm = GameManager::Instance();
    if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
        c.yawTarget = &refs->transform();
    if (eng::Camera* cam = ActivityHandBack::PlayerCamera()) c.pitchTarget = &cam->transform();
    c.tutorial = tutorial;
    c.guideline = guideline;
    _look.Configure(c);
    _look.TakeAngles();
}

void UI_CheatCatch::Update() {
    _look.ReadFingers(*this, eng::Input::touches());
}

void UI_CheatCatch::LateUpdate() {
    _look.Turn(eng::Time::deltaTime());
}

void UI_CheatCatch::ShowTag() {
    caughtCount += 1.f;
    eng::Ref<UI_CheatCatch> self = this;
    if (eng::Image* bar = fillBar.Get()) {
        eng::Tween::Kill(*bar);
        eng::DOFillAmount(*bar, caughtCount / targetCatches, kBarSeconds).SetTarget(*bar).OnComplete([self] {
            if (self && self->caughtCount == self->targetCatches) self->RingBell();
        });
    } else if (caughtCount == targetCatches) {
        RingBell();
    }
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Perfect, 1.f);
    bool gotcha = eng::Random::Range(0, 2) == 1;
    float x = gotcha ? kTagX : -kTagX;
    if (eng::Text* txt = caughtTxt.Get()) txt->SetText(gotcha ? "Gotcha!" : "Get Out!");
    eng::RectTransform* tag = caughtTag.Get();
    if (!tag) return;
    // A second catch restarts the slide from below.
    eng::Tween::Kill(*tag);
    eng::Tween::Kill(tag->transform());
    tag->gameObject().SetActive(true);
    tag->SetAnchoredPosition({x, kTagFromY});
    tag->transform().SetLocalScale(eng::Vector3{0.f});
    eng::DOAnchorPos(*tag, {x, kTagToY}, kTagSlideSeconds).SetTarget(*tag);
    eng::Transform& t = tag->transform();
    eng::Tween::Sequence()
        .Append(eng::DOScale(t, 1.f, kTagGrowSeconds))
        .AppendInterval(kTagHoldSeconds)
        .Append(eng::DOScale(t, 0.f, kTagGrowSeconds))
        .SetTarget(t);
}

void UI_CheatCatch::RingBell() {
    _bellRang = true;
    eng::RectTransform* b = bell.Get();
    if (!b) return;
    eng::Transform& t = b->transform();
    eng::Vector3 rest = t.localEulerAngles();
    eng::DOLocalRotate(t, rest + eng::Vector3{0.f, 0.f, kBellAngle}, kBellStrokeSeconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(kBellStrokes, eng::LoopType::Yoyo)
        .SetTarget(t);
}

void UI_CheatCatch::ClosePanel() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_CheatCatch::Reflect(eng::FieldTable<UI_CheatCatch>& f) {
    f.Add("fillImage", &UI_CheatCatch::fillImage)
        .Add("caughtTag", &UI_CheatCatch::caughtTag)
        .Add("caughtTxt", &UI_CheatCatch::caughtTxt)
        .Add("fillBar", &UI_CheatCatch::fillBar)
        .Add("bell", &UI_CheatCatch::bell)
        .Add("pointer", &UI_CheatCatch::pointer)
        .Add("guideline", &UI_CheatCatch::guideline)
        .Add("tutorial", &UI_CheatCatch::tutorial)
        .Add("targetCatches", &UI_CheatCatch::targetCatches, 3.f);
}

}  // namespace game
