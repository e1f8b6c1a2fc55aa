#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

class Animator;

/// Advances every enabled animator after Update, in the order they were enabled.
class AnimatorSystem : public WorldSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void PostUpdate() override;

private:
    std::vector<Ref<Animator>> _animators;
};

}  // namespace eng
