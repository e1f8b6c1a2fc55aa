/*
 * Runs a full-screen ad from filling its widgets to destroying its object. SetCrossPromotionAd has
 * to succeed before DisplayAd starts the timed sequence. Game time is stopped through the global
 * time scale, and it resumes when the sequence ends, when StopTimerRoutine cuts it short or when
 * the panel is disabled. The Escape key and both buttons end in OnClickClose_Btn, which acts only
 * once.
 */
#include "game/services/CrossPromotionPanel.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/CPAdTimer.h"
#include "game/services/CrossPromotionAd.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {

// An unset reference is skipped, so a panel layout may leave out a part.
void Show(const eng::Ref<eng::SceneObject>& object, bool on) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(on);
}

// For a component reference it is the object carrying the component that is switched, not the
// component alone.
template <class C>
void Show(const eng::Ref<C>& component, bool on) {
    if (C* c = component.Get()) c->gameObject().SetActive(on);
}

}  // namespace

// Listeners are added here and removed by owner in OnDisable, so enabling the panel again does not
// make one tap fire twice.
void CrossPromotionPanel::OnEnable() {
    if (eng::Button* b = downloadBtn.Get())
        b->onClick.AddListener(this, &CrossPromotionPanel::OnClickDownloadNow_Btn);
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &CrossPromotionPanel::OnClickClose_Btn);
}

void CrossPromotionPanel::OnDisable() {
    if (eng::Button* b = downloadBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
    // A panel torn down mid-countdown (a scene change) must not leave the game frozen.
    SetTimePaused(false);
}

// The early return means a panel that never paused does not touch the global time scale when it is
// disabled.
void CrossPromotionPanel::SetTimePaused(bool paused) {
    if (paused == _timePaused) return;
    _timePaused = paused;
    eng::Time::SetTimeScale(paused ? 0.f : 1.f);
}

// The checks come before any widget is changed, so a refused ad leaves the old content in place.
// Only the pointer is kept, so the ad must outlive the panel's use of it.
bool CrossPromotionPanel::SetCrossPromotionAd(CrossPromotionAdGeneric* ad) {
    canCloseAd = false;
    if (!ad) return false;
    if (!ad->IconTexture() || !ad->Promo1Texture()) {
        ZelkCoreLog::LogError(TAG, "SetCrossPromotionAd Exception : the ad has no icon or picture");
        return false;
    }
    cpAd = ad;
    if (eng::Text* t = gameTitleLbl.Get()) t->SetText(ad->Title());
    if (eng::Text* t = descriptionLbl.Get()) t->SetText(ad->Description());
    if (eng::Image* icon = iconImg.Get()) icon->SetSprite(eng::Sprite::Create(ad->IconTexture()));
    const auto& promo = ad->Promo1Texture();
    if (eng::Image* picture = promoImg.Get()) {
        // A portrait picture on a landscape panel, such as 1080 by 1920, would be stretched to the
        // wide area without this.
        if (isLandscape && promo->height() > promo->width()) picture->preserveAspect = true;
        picture->SetSprite(eng::Sprite::Create(promo));
    }
    return true;
}

void CrossPromotionPanel::DisplayAd(std::function<void()> closedCallback,
                                    std::function<void()> clickedCallback) {
    // The parts are hidden first, so the sequence starts from the same picture whatever the layout
    // had switched on.
    Show(promoImg, false);
    Show(adTimer, false);
    Show(bottomPanel, false);
    Show(crossBtn, false);
    adClosedCallback = std::move(closedCallback);
    adClickedCallback = std::move(clickedCallback);
    _sequence = StartRoutine(DisplaySequence());
}

// Picture and timer show at 0 s, the bottom panel at 5 s, and the cross at 8 s, when time also
// resumes.
eng::Routine CrossPromotionPanel::DisplaySequence() {
    SetTimePaused(true);
    Show(promoImg, true);
    Show(adTimer, true);
    if (CPAdTimer* timer = adTimer.Get()) timer->Init(kCountdownSeconds);
    // The waits use real time because the time scale is 0 here; a wait in game time would not
    // advance.
    co_await eng::RealSeconds(kCountdownSeconds);
    Show(adTimer, false);
    Show(bottomPanel, true);
    co_await eng::RealSeconds(kOfferSeconds);
    SetTimePaused(false);
    Show(crossBtn, true);
    canCloseAd = true;
}

// Jumps to the state DisplaySequence ends in, so a change to that end state is needed in both
// places. The routine is stopped first so that it cannot go on changing the panel.
void CrossPromotionPanel::StopTimerRoutine() {
    if (!gameObject().activeInHierarchy()) return;
    StopRoutine(_sequence);
    SetTimePaused(false);
    Show(adTimer, false);
    Show(bottomPanel, true);
    Show(crossBtn, true);
    canCloseAd = true;
}

void CrossPromotionPanel::Update() {
    if (canCloseAd && eng::Input::GetKeyDown(eng::KeyCode::Escape)) {
        StopTimerRoutine();
        OnClickClose_Btn();
        // This has to come last, as StopTimerRoutine sets canCloseAd to true again.
        canCloseAd = false;
    }
}

void CrossPromotionPanel::OnClickDownloadNow_Btn() {
    if (_closed) return;
    // Time is running again before the callback and the store page take over.
    StopTimerRoutine();
    if (adClickedCallback) adClickedCallback();
    if (cpAd) cpAd->OpenStorePage();
    OnClickClose_Btn();
}

void CrossPromotionPanel::OnClickClose_Btn() {
    if (_closed) return;
    // Set before the callback, so a callback that closes the panel again returns at once. It also
    // blocks further taps during the 0.15 s the object still exists.
    _closed = true;
    if (adClosedCallback) adClosedCallback();
    world().Destroy(&gameObject(), 0.15f);
}

void CrossPromotionPanel::Reflect(eng::FieldTable<CrossPromotionPanel>& f) {
    // Only the layout option and widget references are listed; running state such as canCloseAd
    // and cpAd stays out.
    f.Add("isLandscape", &CrossPromotionPanel::isLandscape, false)
        .Add("iconImg", &CrossPromotionPanel::iconImg)
        .Add("promoImg", &CrossPromotionPanel::promoImg)
        .Add("gameTitleLbl", &CrossPromotionPanel::gameTitleLbl)
        .Add("descriptionLbl", &CrossPromotionPanel::descriptionLbl)
        .Add("bottomPanel", &CrossPromotionPanel::bottomPanel)
        .Add("adTimer", &CrossPromotionPanel::adTimer)
        .Add("crossBtn", &CrossPromotionPanel::crossBtn)
        .Add("downloadBtn", &CrossPromotionPanel::downloadBtn)
        .Add("closeBtn", &CrossPromotionPanel::closeBtn);
}

}  // namespace game
