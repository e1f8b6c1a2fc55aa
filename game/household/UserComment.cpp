/*
 * Fills a comment row with a picture and a text, skipping a widget that is not assigned.
 */
#include "game/household/UserComment.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void UserComment::Init(const std::string& sprite, const std::string& comment) {
    if (eng::Image* dp = _dp.Get(); dp && !sprite.empty()) dp->SetSpriteName(sprite);
    // An empty comment is written too, replacing whatever the text showed before.
    if (eng::Text* text = _comment.Get()) text->SetText(comment);
}

void UserComment::Reflect(eng::FieldTable<UserComment>& f) {
    f.Add("_dp", &UserComment::_dp).Add("_comment", &UserComment::_comment);
}

}  // namespace game
