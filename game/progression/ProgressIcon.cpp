#include "game/progression/ProgressIcon.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr float kCurrentScale = 1.5f;
}  // namespace

void ProgressIcon::SetIcon(const std::string& text) {
    if (eng::Text* t = txt.Get()) t->SetText(text);
}

void ProgressIcon::SetState(bool active) {
    if (eng::Image* image = activeIcon.Get()) image->gameObject().SetActive(active);
}

// The engine's graphics have no per-graphic mask opt-out, so the enlarged icon stays clipped like the rest.
void ProgressIcon::SetCurrent(float time) {
    eng::DOScale(transform(), kCurrentScale, time);
}

void ProgressIcon::ResetScale(float time) {
    eng::DOScale(transform(), 1.f, time);
}

void ProgressIcon::Reflect(eng::FieldTable<ProgressIcon>& f) {
    f.Add("activeIcon", &ProgressIcon::activeIcon).Add("txt", &ProgressIcon::txt);
}

}  // namespace game
