#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace game {

/// A button that acts on the press itself, not on release.
class ButtonPointerDownListener : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    eng::UiEvent<> onPointerDown;

    void OnPointerDown(eng::PointerEventData& e) override;
};

}  // namespace game
