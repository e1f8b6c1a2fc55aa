#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class CanvasGroup;
class RectTransform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The frame of the rotation's small offer popups: a close button that may show a forced
/// interstitial first, a rewarded button whose video grants the popup's reward, an optional square
/// banner beside the body, and a 0.5 s shrink that ends in the popup's destruction. The close callback
/// runs once, however the popup goes.
class UI_BasePopup : public eng::Behaviour {
public:
    static constexpr float CloseSeconds = 0.5f;

    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> rewadedBtn;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    /// The visible body: shrunk on close, moved aside for the square banner.
    eng::Ref<eng::RectTransform> popupContainer;

    virtual void Init(std::function<void()> onClose, bool showAdOnClose, bool canShowSqBanner);
    virtual void OnClickClose();
    virtual void OnClickRewarded();
    /// The reward of a granted video; the base only closes.
    virtual void Reward() { CloseSequence(); }
    /// The placement of both the popup's ads.
    virtual std::string GetAdPlacement() const { return "UI_BasePopup"; }
    void CloseSequence();
    bool isClosing() const { return _closing; }

    static void Reflect(eng::FieldTable<UI_BasePopup>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void AddListeners();
    virtual void RemoveListeners();
    virtual void ShowSqBanner();
    virtual void SetUIForSqBanner();
    virtual void OnPopupOpen() {}
    virtual void OnPopupClose() {}

private:
    std::function<void()> _onCloseAction;
    bool _showAdOnClose = false;
    bool _canShowSqBanner = false;
    bool _closing = false;
};

}  // namespace game
