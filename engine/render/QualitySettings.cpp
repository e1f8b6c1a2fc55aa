/*
 * Keeps the quality level names, the chosen index, and the vsync and level-of-detail settings in
 * static state shared by the whole program. The index must stay inside the list, because
 * qualityLevelName reads it unchecked, so changes that would break this are refused or clamped.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"

namespace eng {

void QualitySettings::SetNames(std::vector<std::string> names) {
    if (names.empty()) {
        Log::Error("QualitySettings: refusing an empty list of levels");
        return;
    }
    s_names = std::move(names);
    // With level 5 chosen and three new names, the level becomes 2. The list is not empty here, so
    // the result cannot be negative.
    s_level = std::min(s_level, static_cast<int>(s_names.size()) - 1);
}

bool QualitySettings::SetQualityLevel(int index) {
    if (index < 0 || index >= static_cast<int>(s_names.size())) {
        Log::Error("QualitySettings: no level {} (there are {})", index, s_names.size());
        return false;
    }
    s_level = index;
    return true;
}

bool QualitySettings::SetQualityLevel(const std::string& name) {
    auto it = std::find(s_names.begin(), s_names.end(), name);
    if (it == s_names.end()) {
        Log::Error("QualitySettings: no level named \"{}\"", name);
        return false;
    }
    s_level = static_cast<int>(it - s_names.begin());
    return true;
}

void QualitySettings::SetVSyncCount(int count) {
    s_vSyncCount = std::clamp(count, 0, 4);
}

int QualitySettings::shadowResolution() {
    constexpr int kByLevel[] = {0, 512, 1024};
    // Levels 0 to 2 read the table; 3 and above give 2048, however long the list is.
    return s_level < static_cast<int>(std::size(kByLevel)) ? kByLevel[s_level] : 2048;
}

void QualitySettings::Reset() {
    s_names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    s_level = 2;
    s_vSyncCount = 1;
    s_lodBias = 1.f;
}

}  // namespace eng
