/*
 * Shows two independent kinds of message by setting the alpha of canvas groups: a toast that hides
 * itself after a delay, and a layer with no timer. Awake registers the instance that current()
 * looks for, and hideRoutine holds the one pending hide, which Show replaces and Hide cancels.
 */
#include "game/framework/Toast.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

Toast* Toast::current() {
    if (Toast* live = s_instance.Get()) return live;
    eng::SceneObject* made = eng::Resources::Instantiate(TemplateName);
    if (!made) return nullptr;
    Toast* toast = made->GetComponent<Toast>();
    if (!toast) eng::Log::Error("Toast: the template \"{}\" has no Toast component", TemplateName);
    return toast;
}

void Toast::Awake() {
    s_instance = this;
    if (_canvasGroupToast) _canvasGroupToast->alpha = 0.f;
    if (_canvasGroupLayer) _canvasGroupLayer->alpha = 0.f;
    world().DontDestroyOnLoad(&gameObject());
}

void Toast::Show(const std::string& message, float hideDelay, bool /*isAnimated*/) {
    if (toast_Text) toast_Text->SetText(message);
    if (_canvasGroupToast) _canvasGroupToast->alpha = 1.f;
    // The old timer must go first. With a 2 s delay, a message at 0 s and another at 1.5 s hide at
    // 3.5 s, not at 2 s.
    if (hideRoutine) StopRoutine(hideRoutine);
    hideRoutine = StartRoutine(HideAfter(hideDelay));
}

void Toast::Hide() {
    if (_canvasGroupToast) _canvasGroupToast->alpha = 0.f;
    // A hide still pending would otherwise cut short the next message.
    if (hideRoutine) StopRoutine(hideRoutine);
    hideRoutine = {};
}

eng::Routine Toast::HideAfter(float seconds) {
    co_await eng::RealSeconds(seconds);
    // Dropped before Hide, which would otherwise stop the routine it is being called from.
    hideRoutine = {};
    Hide();
}

void Toast::Show(const std::string& message, bool /*isAnimated*/) {
    // Switching off and on again puts the object through a fresh activation even when it is
    // already showing.
    if (layerUnlockMessage) layerUnlockMessage->SetActive(false);
    if (layer_Text) layer_Text->SetText(message);
    if (_canvasGroupLayer) _canvasGroupLayer->alpha = 1.f;
    if (layerUnlockMessage) layerUnlockMessage->SetActive(true);
}

void Toast::ShowActivityIndicator() {
    if (activityIndicator) activityIndicator->SetActive(true);
}

void Toast::HideActivityIndicator() {
    if (activityIndicator) activityIndicator->SetActive(false);
}

bool Toast::isActivityIndicatorEnabled() const {
    // Reads the object's own flag, so an inactive parent does not matter.
    return activityIndicator && activityIndicator->activeSelf();
}

void Toast::Reflect(eng::FieldTable<Toast>& f) {
    f.Add("toast_Text", &Toast::toast_Text)
        .Add("_canvasGroupToast", &Toast::_canvasGroupToast)
        .Add("_canvasGroupLayer", &Toast::_canvasGroupLayer)
        .Add("activityIndicator", &Toast::activityIndicator)
        .Add("layerUnlockMessage", &Toast::layerUnlockMessage)
        .Add("layer_Text", &Toast::layer_Text);
}

}  // namespace game
