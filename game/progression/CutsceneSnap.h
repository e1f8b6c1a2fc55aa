#pragma once

#include <map>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_TRANSITION_TYPE_VALUES(X) X(FadeIn, 0) X(FadeOut, 1) X(FadeInOut, 2) X(None, 999)
// clang-format on

/// Which ends of a scene fade: the first shot's value the start, the last shot's the end.
GAME_ENUM(TransitionType, GAME_TRANSITION_TYPE_VALUES)

/// A character's pose: in a shot the animator state to play, in a snapshot the state's hash as text.
struct CharacterState {
    eng::Vector3 position{0.f};
    /// Euler degrees.
    eng::Vector3 rotation{0.f};
    std::string animation;

    static void Reflect(eng::FieldTable<CharacterState>& f);
};

/// One shot of a cutscene: where the cutscene camera stands and how each character is posed.
class CutsceneSnap : public eng::DataAsset {
public:
    eng::Vector3 camPosition{0.f};
    eng::Vector3 camRotation{0.f};
    float camFar = 12.f;
    float fov = 45.f;
    /// On the first shot also whether the cutscene camera takes over at all.
    bool useCamera = true;
    float duration = 0.f;
    /// Keyed by TaskCharacter name.
    std::map<std::string, CharacterState> characterStates;
    /// Only checked for existence: a missing clip is warned about.
    std::string clipPath = "Videos/";
    TransitionType transition = TransitionType::FadeInOut;

    static void Reflect(eng::FieldTable<CutsceneSnap>& f);
};

}  // namespace game
