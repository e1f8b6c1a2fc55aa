#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Builds a simple face (two eyes and a mouth) on the object's skinned renderer, with the blend
/// shapes the expressions drive, in the order of ExpressionsHandler::BlendShapes.
class CharacterFace : public eng::Behaviour {
public:
    /// Overall size of the face in metres, across the eyes.
    float width = 0.16f;

    static void Reflect(eng::FieldTable<CharacterFace>& f);

protected:
    void Awake() override;
};

}  // namespace game
