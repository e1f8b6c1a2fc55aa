#pragma once

#include <string>
#include <vector>

#include "engine/time/tween/TweenHandle.h"
#include "game/progression/InteractableCharacter.h"

namespace game {

/// The school receptionist: loops through desk poses and looks up when tapped.
class InteractableReceptionist : public InteractableCharacter {
public:
    eng::SequenceHandle seq;
    /// The first entry is the pose for a tap; the loop picks among the others.
    std::vector<std::string> animationsList{"SitIdle", "Typing", "LookAround"};

    AI_ItemRefrences* items() const { return _itemRefs.Get(); }
    AI_Animator* animator() const { return _animator.Get(); }

    void IdleInteraction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableReceptionist>& f);

protected:
    /// Takes the place of the interactable's own first-frame step: no registry, no call-out reset.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
