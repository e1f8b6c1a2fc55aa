#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One comment line of the livestream: a viewer's avatar and what they wrote.
class UserComment : public eng::Behaviour {
public:
    eng::Ref<eng::Image> _dp;
    eng::Ref<eng::Text> _comment;

    /// `sprite` names the avatar picture ("" leaves the avatar as it is).
    void Init(const std::string& sprite, const std::string& comment);

    static void Reflect(eng::FieldTable<UserComment>& f);
};

}  // namespace game
