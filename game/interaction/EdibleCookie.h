#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/SoundEffect.h"
#include "game/interaction/GenericBasePickable.h"

namespace game {

/// Something eaten bite by bite from the hand: each bite hides the next piece.
class EdibleCookie : public GenericBasePickable {
public:
    SoundEffect sound = SoundEffect::CookieCrunch;
    eng::Ref<eng::ParticleSystem> particles;
    /// Hidden one by one, in list order.
    std::vector<eng::Ref<eng::SceneObject>> bitePieces;

    int totalBites() const { return static_cast<int>(bitePieces.size()); }
    int bitesTaken() const { return _bites; }
    void TakeBite();
    void ResetObject() override;

    static void Reflect(eng::FieldTable<EdibleCookie>& f);

private:
    int _bites = 0;
};

}  // namespace game
