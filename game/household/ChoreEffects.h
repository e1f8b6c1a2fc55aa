#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class ParticleSystem;
class Renderer;
class SceneObject;
}  // namespace eng

namespace game {

class IPickable;

/// The small changes chore objects make to their own look while the hand works.
struct ChoreEffects {
    static void Play(const eng::Ref<eng::ParticleSystem>& particles);
    static void Stop(const eng::Ref<eng::ParticleSystem>& particles);
    /// Tints a decal (dirt, a picture) in game time. Our decals carry their colour in their material, so
    /// a tint of white keeps it and only the tint's alpha shows: (1, 1, 1, 1) shows, (x, x, x, 0) hides.
    static void Fade(const eng::Ref<eng::Renderer>& decal, eng::Color tint, float seconds);
    /// The interaction ray looks for "InteractableProps"; "Default" takes the object out of its way.
    static void SetTargetable(eng::SceneObject& object, bool on);
    /// A spray bottle's mist; nothing for any other tool.
    static void PlayMist(IPickable& tool);
};

}  // namespace game
