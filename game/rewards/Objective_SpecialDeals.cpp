/*
 * Shows the current day's objective with the special deals and holds the close button back for a
 * while. Start fills in the text and shrinks the button to nothing, then a tween grows it after
 * CloseButtonDelay and makes it interactable at the end. Pressing close also slides the objective
 * block by ObjectiveSlide. Both tweens ignore the time scale, so a paused game does not stall
 * them.
 */
#include "game/rewards/Objective_SpecialDeals.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/progression/DayData.h"

namespace game {

void Objective_SpecialDeals::OnEnable() {
    UI_PopUp_SpecialDeal::OnEnable();
    // Removed with the popup's other close-button listeners when it goes.
    if (eng::Button* b = closeBtn.Get())
        b->onClick.AddListener(this, &Objective_SpecialDeals::SlideObjectiveAway);
}

void Objective_SpecialDeals::Start() {
    if (eng::Text* t = objectiveTxt.Get()) {
        std::shared_ptr<DayData> day = EventManager::Day::GetCurrentDay.Raise().value_or(nullptr);
        // With no handler or no current day the text is emptied, so placeholder text from the
        // scene never shows.
        t->SetText(day ? day->objective : std::string());
    }
    eng::Button* close = closeBtn.Get();
    if (!close) return;
    close->transform().SetLocalScale(eng::Vector3(0.f));
    // The tween ends three seconds later (2.5 of delay, 0.5 of growth), when the button may be
    // gone, so the callback looks it up again.
    eng::Ref<eng::Button> closeRef(close);
    eng::DOScale(close->transform(), 1.f, 0.5f)
        .SetDelay(CloseButtonDelay)
        .SetUpdate(true)
        .OnComplete([closeRef] {
            if (eng::Button* b = closeRef.Get()) b->SetInteractable(true);
        });
}

void Objective_SpecialDeals::SlideObjectiveAway() {
    if (eng::Transform* block = objectiveContainer.Get())
        eng::DOLocalMoveY(*block, ObjectiveSlide, 0.3f).SetRelative().SetUpdate(true);
}

void Objective_SpecialDeals::Reflect(eng::FieldTable<Objective_SpecialDeals>& f) {
    f.Add("objectiveContainer", &Objective_SpecialDeals::objectiveContainer)
        .Add("objectiveTxt", &Objective_SpecialDeals::objectiveTxt);
}

}  // namespace game
