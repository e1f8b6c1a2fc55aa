/*
 * The look is set up in Start, gathers fingers in Update and turns the view in LateUpdate, so
 * movement read in a frame is applied in that same frame. The config leaves the gate at None, so
 * enabling or disabling movement has no effect on this look. Catches come in separately through
 * ShowTag, which counts them and leaves the display to CatchTally.
 */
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
#include "game/school/CatchTally.h"

namespace game {

void UI_CheatCatch::Start() {
    TouchLookAround::Config c;
    GameManager* gm = GameManager::Instance();
    // Without a manager or its references the yaw target stays null, and the camera then takes
    // both angles.
    if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
        c.yawTarget = &refs->transform();
    if (eng::Camera* cam = ActivityHandBack::PlayerCamera()) c.pitchTarget = &cam->transform();
    c.tutorial = tutorial;
    c.guideline = guideline;
    _look.Configure(c);
    // Reads the targets, so it has to follow Configure.
    _look.TakeAngles();
}

void UI_CheatCatch::Update() {
    _look.ReadFingers(*this, eng::Input::touches());
}

void UI_CheatCatch::LateUpdate() {
    _look.Turn(eng::Time::deltaTime());
}

void UI_CheatCatch::ShowTag() {
    // Counted before the display is built, so the first catch is shown as 1 of targetCatches.
    caughtCount += 1.f;
    eng::Ref<UI_CheatCatch> self = this;
    // The callback comes later, when the panel may be gone, so it goes through a ref and tests it.
    CatchTally{fillBar, caughtTag, caughtTxt, bell}.Show(caughtCount, targetCatches, [self] {
        if (self) self->_bellRang = true;
    });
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
