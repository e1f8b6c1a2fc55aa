#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Button;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// The running emergency's card: its title, a countdown of game seconds and the give-up button.
/// Running out of time gives up like the button does.
class UI_EmergencyTask : public eng::Behaviour {
public:
    /// Seconds at or under which the countdown is drawn red.
    static constexpr int UrgentSeconds = 10;

    eng::Ref<eng::Text> title, timer;
    eng::Ref<eng::SceneObject> timerContainer;
    eng::Ref<eng::Button> closeBtn;
    /// Seconds left; the card gives up when it falls below 0.
    int defaultTime = 120;

    void Init(const std::string& titleText, int timeForTask, std::shared_ptr<Task> task, bool canCancel);
    void OnTickGameTime();
    void OnClickGiveUp();
    /// The card stays on screen without holding the panel system's open count.
    void ReleasePanelCount();
    /// "m:ss" of a number of seconds.
    static std::string FormatTime(int seconds);

    static void Reflect(eng::FieldTable<UI_EmergencyTask>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTime();
    std::shared_ptr<Task> _task;
    eng::Color _ownColour;
    bool _gaveUp = false;
};

}  // namespace game
