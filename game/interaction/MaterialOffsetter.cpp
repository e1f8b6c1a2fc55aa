/*
 * Adds a step to a material's texture offset on each UpdateOffset call, scaled by the frame time
 * so the speed does not depend on the frame rate.
 */
#include "game/interaction/MaterialOffsetter.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace game {

void MaterialOffsetter::SetMaterial(std::shared_ptr<eng::Material> material) {
    if (!material) {
        eng::Log::Warning("Attempted to set null material in MaterialOffsetter");
        return;
    }
    _runtimeMaterial = std::move(material);
}

void MaterialOffsetter::UpdateOffset() {
    if (!_runtimeMaterial) return;
    // At speed 2 and direction (0.1, 0), a frame of 0.5 s adds 0.1 to x.
    _runtimeMaterial->mainTextureOffset += offsetDirection * (eng::Time::deltaTime() * scrollSpeed);
}

void MaterialOffsetter::Reflect(eng::FieldTable<MaterialOffsetter>& f) {
    f.Add("scrollSpeed", &MaterialOffsetter::scrollSpeed, 1.f)
        .Add("offsetDirection", &MaterialOffsetter::offsetDirection, eng::Vector2{0.1f, 0.f});
}

}  // namespace game
