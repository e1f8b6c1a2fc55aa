#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class TutorialOnboarding;

/// The scene's binding of the onboarding's completion panel to a place: the player walking into this
/// trigger volume while the onboarding runs brings the panel up, once.
class TutorialCompletionTrigger : public eng::Behaviour {
public:
    eng::Ref<TutorialOnboarding> tutorial;

    static void Reflect(eng::FieldTable<TutorialCompletionTrigger>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
