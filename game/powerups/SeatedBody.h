#pragma once

#include <string_view>

namespace eng {
class Transform;
}

namespace game {

/// The player's full-body model (`player3D` of the player's references) seated at a marker for the
/// scenes that show the player from outside: the television, the yoga mat and the massage chair.
struct SeatedBody {
    /// Parents the body to `at` with no offset, shows it and cross-fades its animator to `state` over
    /// `fadeSeconds`; null when the player has no body.
    static eng::Transform* Seat(eng::Transform& at, std::string_view state, float fadeSeconds);
    /// Cross-fades the seated body's animator to `state`.
    static void CrossFade(eng::Transform* body, std::string_view state, float fadeSeconds);
    /// Hides the body and leaves it at the scene root with its animator off.
    static void PutAway(eng::Transform* body);
};

}  // namespace game
