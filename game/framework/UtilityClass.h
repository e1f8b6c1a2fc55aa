#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/framework/ItemState.h"
#include "game/framework/PlayerSaveData.h"

namespace eng {
class Transform;
}

namespace game {

/// Shared helpers, and the customisation item-state store kept as one JSON text in the preferences.
class UtilityClass {
public:
    /// Preference key of the item-state document.
    static inline const std::string SaveKey = "CustomizationSave";
    /// Where a document that could not be read is kept, so a later save cannot lose it silently.
    static inline const std::string DamagedSaveKey = "CustomizationSave_damaged";
    /// The loaded document; empty before the first LoadData.
    static inline std::optional<PlayerSaveData> saveData;

    /// True while the platform reports any route to the network.
    static bool IsConnectedToInternet();
    /// Puts `target` on walkable ground in front of the player and returns where it went; falls back to
    /// the player's own position.
    static eng::Vector3 DropOnValidGround(eng::Transform& target, float dropDistanceMultiplier);
    /// The screen size in units of a 1920 x 1080 reference canvas.
    static eng::Vector2 GetEffectiveCanvasResolution();
    static eng::Vector2 GetEffectiveCanvasResolution(eng::Vector2 screen);
    /// Sets the target frame rate when it differs.
    static void ChangeFPS(int val);
    /// Writes the int and flushes the store.
    static void SaveInPrefs(const std::string& key, int num);

    /// Fisher-Yates with the engine's seeded random.
    template <class T>
    static void Shuffle(std::span<T> array) {
        for (size_t i = array.size(); i-- > 1;) {
            size_t j = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(i) + 1));
            std::swap(array[i], array[j]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        Shuffle(std::span<T>(array));
    }

    /// Replaces saveData with the stored document; an absent or unreadable one gives an empty document.
    static void LoadData();
    /// Stores saveData compactly and flushes the store.
    static void SaveData();
    /// Locked for an id not in the document, or when nothing is loaded.
    static ItemState GetItemState(const std::string& itemId);
    /// Changes the first entry of the id or appends one; does not write to the store.
    static void SetItemState(const std::string& itemId, ItemState state);

    /// The document as stored: {"items":[{"itemId":"...","state":N},...]}.
    static std::string Serialize(const PlayerSaveData& data);
    /// False when the text is not a document of that shape.
    static bool Parse(const std::string& text, PlayerSaveData& out);
};

}  // namespace game
