#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// A tap target on the whack-a-toy board: a tap swings the hammer at the detector itself.
class HitDetector : public eng::Behaviour, public eng::IPointerClickHandler {
public:
    void OnPointerClick(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<HitDetector>& f);
};

}  // namespace game
