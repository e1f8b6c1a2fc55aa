#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// Numbers as stored in scenes.
enum class LightType : int { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

/// A light source; directional lights shine along the object's forward axis.
class Light : public Behaviour {
public:
    /// Stored in scenes as "lightType", since "type" names the component.
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    /// Full cone angle in degrees, for spot lights.
    float spotAngle = 30.f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;
    int cullingMask = -1;

    static void Reflect(FieldTable<Light>& f);

protected:
    /// Subclasses that override these call them too, or the renderer never sees this light.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
