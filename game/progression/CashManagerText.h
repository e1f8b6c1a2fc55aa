#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Button;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A coin counter: shows the balance and pulses when it changes; its optional button opens the shop.
class CashText : public eng::Behaviour {
public:
    /// The part that pulses.
    eng::Ref<eng::Transform> container;
    eng::Ref<eng::Text> cashText;
    /// Optional.
    eng::Ref<eng::Button> cashBtn;

    void UpdateText(int amount);
    void OpenShopUI();

    static void Reflect(eng::FieldTable<CashText>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int amount);
    eng::SequenceHandle _pulse;
};

}  // namespace game
