#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class ShineEffect;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// An icon button of a list that grows and shows its frame while selected; an ad badge marks the
/// entries a rewarded ad unlocks.
class SelectableButton : public eng::Behaviour {
public:
    static constexpr float kSelectedScale = 1.2f;

    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Button> _btn;
    eng::Ref<eng::RectTransform> _slctImg;
    eng::Ref<eng::SceneObject> _adIcon;
    eng::Ref<eng::ShineEffect> shine;
    bool isRad = false;
    bool selected = false;

    void Select();
    void DeSelect();
    void SetRAd(bool value);
    /// Runs after the button has selected itself.
    void AddListener(std::function<void()> callback);
    void RemoveListeners();

    static void Reflect(eng::FieldTable<SelectableButton>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<eng::RectTransform> _bgRt, _iconRt;
};

}  // namespace game
