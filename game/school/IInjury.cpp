/*
 * Finds the injury component on an object and maps a mini-game's name to the injury type it ends
 * in.
 */
#include "game/school/IInjury.h"

#include "engine/core/SceneObject.h"

namespace game {

IInjury* IInjury::On(eng::SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* injury = dynamic_cast<IInjury*>(c.get())) return injury;
    return nullptr;
}

std::optional<InjuryType> InjuryTypeNamed(std::string_view name) {
    // Without an underscore the whole name is compared; a last part that matches none of the
    // listed types gives nullopt.
    const size_t cut = name.rfind('_');
    const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
    for (InjuryType t : {InjuryType::Stitch, InjuryType::Spray, InjuryType::GlassShard})
        if (last == NameOf(t)) return t;
    return std::nullopt;
}

std::optional<InjuryType> InjuryTypeOf(TaskMiniGameType miniGame) {
    return InjuryTypeNamed(game::ToString(miniGame));
}

}  // namespace game
