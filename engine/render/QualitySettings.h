#pragma once

#include <string>
#include <vector>

namespace eng {

/// The quality levels the game offers, chosen by index or name; the back end reads the level.
class QualitySettings {
public:
    static const std::vector<std::string>& names() { return s_names; }
    /// Replaces the levels; the level is clamped into the new list. An empty list is refused.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel() { return s_level; }
    static const std::string& qualityLevelName() { return s_names[s_level]; }
    /// False (level unchanged, with an error) for an index outside the list.
    static bool SetQualityLevel(int index);
    /// False (level unchanged, with an error) for an unknown name.
    static bool SetQualityLevel(const std::string& name);
    /// Screen refreshes to wait per frame: 0 (off) to 4.
    static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count);
    /// Texels per side of the sun's shadow map at the current level; 0 at the lowest level, where
    /// shadows are off (the low-memory path drops to it).
    static int shadowResolution();
    /// Multiplies the screen size level-of-detail choices see: above 1 keeps detail further away.
    static float lodBias() { return s_lodBias; }
    static void SetLodBias(float bias) { s_lodBias = bias > 0.f ? bias : 1.f; }
    /// Back to the built-in levels.
    static void Reset();

private:
    static inline std::vector<std::string> s_names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    static inline int s_level = 2;
    static inline int s_vSyncCount = 1;
    static inline float s_lodBias = 1.f;
};

}  // namespace eng
