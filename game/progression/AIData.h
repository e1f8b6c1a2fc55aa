#pragma once

#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"

namespace eng {
class AudioClip;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Where and how a character stands while it takes part in a task.
class AIData : public eng::DataAsset {
public:
    /// World position the character is moved to.
    eng::Vector3 taskPosition{0.f};
    /// Local rotation at that place, Euler degrees.
    eng::Vector3 taskRotation{0.f};
    /// Animation state the character cross-fades to when its task starts.
    std::string onTaskIdleAnimName;
    /// Animation state when the player hands it the task's item.
    std::string onItemUseAnimName;
    /// Played at volume 1 when the player hands over the item; may be null.
    std::shared_ptr<eng::AudioClip> reactionSound;

    static void Reflect(eng::FieldTable<AIData>& f);

private:
    std::string reactionSoundName() const;
    void SetReactionSoundName(const std::string& name);
};

}  // namespace game
