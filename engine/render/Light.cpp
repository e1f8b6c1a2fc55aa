/*
 * Lists a light's fields for reflection and tells RenderLists when the light is enabled or
 * disabled; it computes no lighting itself.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"
#include "engine/render/RenderLists.h"

namespace eng {

void Light::Reflect(FieldTable<Light>& f) {
    // The values repeat the header's initialisers, so change both together.
    f.Add("lightType", &Light::type, LightType::Point)
        .Add("color", &Light::color, Color::White())
        .Add("intensity", &Light::intensity, 1.f)
        .Add("range", &Light::range, 10.f)
        .Add("spotAngle", &Light::spotAngle, 30.f)
        .Add("shadows", &Light::shadows, LightShadows::None)
        .Add("shadowStrength", &Light::shadowStrength, 1.f)
        .Add("cullingMask", &Light::cullingMask, -1);
}

void Light::OnEnable() {
    RenderLists::Enabled(*this, true);
}

void Light::OnDisable() {
    RenderLists::Enabled(*this, false);
}

}  // namespace eng
