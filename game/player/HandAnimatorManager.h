#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Animator;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One hand pose the tester can show, with the object that belongs to it.
struct StateModel {
    int stateNumber = 0;
    eng::Ref<eng::SceneObject> go;

    static void Reflect(eng::FieldTable<StateModel>& f);
};

/// Desktop tool: number keys switch the hand pose, the mouse buttons play its action and hold.
class HandAnimatorManager : public eng::Behaviour {
public:
    std::vector<StateModel> stateModels;
    eng::Ref<eng::Animator> handAnimator;
    int currentState = 100;
    int lastState = -1;

    static void Reflect(eng::FieldTable<HandAnimatorManager>& f);

protected:
    void Update() override;

private:
    void ReadStateKeys();
};

}  // namespace game
