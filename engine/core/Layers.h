#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Named layers 0..31 and which pairs collide, from assets/layers.json.
class Layers {
public:
    static constexpr int kCount = 32;
    /// The layer's index, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    /// A bit mask of the named layers; unknown names are ignored with a warning.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool ShouldCollide(int a, int b);
    static void SetCollision(int a, int b, bool collide);

    /// Loads names and the collision matrix; returns the errors (file and path in each).
    static std::vector<std::string> Load(const std::string& path);
    /// Back to the built-in layers (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5).
    static void Reset();

private:
    static std::array<std::string, kCount>& Names();
    static std::array<uint32_t, kCount>& Matrix();
};

/// Everything but the "Ignore Raycast" layer: what queries see when given no mask.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
inline constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace eng
