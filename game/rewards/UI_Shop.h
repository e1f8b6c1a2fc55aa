#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The coin shop's shell: while open it stops game time, hides the waypoints, the banner and the HUD's
/// coin counter, and offers its own counter as the target of coin flights.
class UI_Shop : public eng::Behaviour {
public:
    eng::Ref<eng::Button> closeBtn;
    /// The shop's own coin counter.
    eng::Ref<eng::Transform> cashTransform;

    /// The open shop's coin counter; empty without an open shop.
    static inline eng::Query<eng::Transform*()> GetTransform{"UI_Shop.GetTransform"};

    eng::Transform* GetCashTransform() { return cashTransform.Get(); }
    void OnClickClose();

    static void Reflect(eng::FieldTable<UI_Shop>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// A tab of the shop: its select button.
class Shop_Container : public eng::Behaviour {
public:
    eng::Ref<eng::Button> selectBtn;

    static void Reflect(eng::FieldTable<Shop_Container>& f);
};

}  // namespace game
