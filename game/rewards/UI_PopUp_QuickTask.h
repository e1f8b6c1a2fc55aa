#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/rewards/PanelOffers.h"
#include "game/rewards/QuickTask.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Offers one power-up unlocked for the saved day, for coins when it may be bought and the wallet
/// holds enough, otherwise for a rewarded video; starting it closes the popup and the power-up starts
/// just after. Carries an offer strip.
class UI_PopUp_QuickTask : public eng::Behaviour {
public:
    static constexpr const char* RewardedPlacement = "QuickTask";
    static constexpr const char* SkipPlacement = "QuickTaskSkip";
    /// Real seconds between the close and the power-up's start.
    static constexpr float PowerupDelay = 0.1f;
    static constexpr float CloseButtonDelay = 2.2f;
    static constexpr float CloseSeconds = 0.25f;

    eng::Ref<eng::Text> headingTxt;
    eng::Ref<eng::Text> briefTxt;
    eng::Ref<eng::Image> taskIcon;
    eng::Ref<eng::Button> buyBtn;
    eng::Ref<eng::Text> buyPrice;
    eng::Ref<eng::Button> rAdBtn;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::CanvasGroup> panelCanvas;
    /// The popup body, shrunk on close.
    eng::Ref<eng::Transform> container;
    std::shared_ptr<QuickTaskList> tasks;
    /// Index into the task list; -1 when no task qualifies.
    int selectedTask = -1;
    PanelOffers offers;

    /// Picks a task of the saved day and shows it with the button it is offered through.
    void ShowTask();
    void OnClickBuy();
    void OnClickRAd();
    void OnClickClose();
    void ClosePanel();
    /// The offered task; null when none qualified.
    const QuickTask* Selected() const;

    static void Reflect(eng::FieldTable<UI_PopUp_QuickTask>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void RewardUser();
    bool _closing = false;
    bool _closed = false;
};

}  // namespace game
