#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class EmergencyTaskData;

/// The emergency offer: who asks, the task and its reward, accept (a rewarded ad) or give up, and a
/// countdown of real seconds after which the offer gives itself up, also while the game is paused.
class UI_EmergencyTaskPopUp : public eng::Behaviour {
public:
    static constexpr const char* SkipPlacement = "EmergencyTask_Skip";
    static constexpr float CloseSeconds = 0.5f;

    eng::Ref<eng::CanvasGroup> canvasGroup;
    /// The window that slides away on close.
    eng::Ref<eng::RectTransform> popup;
    eng::Ref<eng::Image> characterImg;
    eng::Ref<eng::Text> taskDescription, rewardDescription, remainTimer;
    eng::Ref<eng::Button> giveUpButton, acceptButton;
    /// Real seconds left; the offer gives up when it goes below 0.
    int countDownTimer = 10;
    /// Sprite names of the portraits of the school's askers.
    std::string receptionistSprite, principalSprite;

    void Init(std::shared_ptr<EmergencyTaskData> data, std::function<void()> acceptAction);
    void OnTickRealTime();
    void OnClickGiveUp();
    void OnClickAccept();
    /// True once an exit path was taken; every later press is ignored.
    bool isClosing() const { return _closing; }

    static void Reflect(eng::FieldTable<UI_EmergencyTaskPopUp>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BeginExit();
    void SkipAd();
    void Close();
    std::shared_ptr<EmergencyTaskData> _emergencyData;
    std::function<void()> _acceptAction;
    bool _closing = false;
};

}  // namespace game
