/*
 * Holds small stateless helpers and the item-state store. The store lives in the optional
 * `saveData`: LoadData fills it from the preferences, GetItemState and SetItemState work on it in
 * memory, and SaveData writes it back. A change therefore lasts beyond the session only after
 * SaveData, and loading again discards changes not yet saved.
 */
#include "game/framework/UtilityClass.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "game/framework/GameManager.h"

namespace game {

bool UtilityClass::IsConnectedToInternet() {
    return eng::Reachability::Current() != eng::NetworkReachability::NotReachable;
}

eng::Vector3 UtilityClass::DropOnValidGround(eng::Transform& target, float dropDistanceMultiplier) {
    GameManager* gm = GameManager::Instance();
    auto* player = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    // Without a player the target is not moved, and its current position is returned.
    if (!player) {
        eng::Log::Warning("No player to drop in front of.");
        return target.position();
    }
    eng::Vector3 p = player->transform().position();
    eng::Vector3 from = p + player->transform().forward() * dropDistanceMultiplier;
    eng::RaycastHit hit;
    // Two checks must pass: ground within 10 units straight below the point ahead of the player,
    // then a NavMesh position within 2 units of that ground. The target goes to the NavMesh
    // position, not to the ray's hit point.
    if (eng::Physics::Raycast(from, eng::Vector3(0.f, -1.f, 0.f), hit, 10.f)) {
        eng::NavMeshHit navHit;
        if (eng::NavMesh::SamplePosition(hit.point, navHit, 2.f, eng::NavMesh::AllAreas)) {
            target.SetPosition(navHit.position);
            return navHit.position;
        }
        eng::Log::Warning("No NavMesh found near drop point.");
    } else {
        eng::Log::Warning("No ground detected below hand.");
    }
    target.SetPosition(p);
    return p;
}

eng::Vector2 UtilityClass::GetEffectiveCanvasResolution() {
    return GetEffectiveCanvasResolution(
        eng::Vector2(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())));
}

// Dividing by the smaller ratio keeps both sides at or above the reference size. A 1600 x 720
// screen has ratios 0.833 and 0.667, and dividing by 0.667 gives 2400 x 1080. A zero-sized screen
// gets the reference size, which avoids a division by zero.
eng::Vector2 UtilityClass::GetEffectiveCanvasResolution(eng::Vector2 screen) {
    float scale = std::min(screen.x / 1920.f, screen.y / 1080.f);
    if (scale <= 0.f) return eng::Vector2(1920.f, 1080.f);
    return screen / scale;
}

void UtilityClass::ChangeFPS(int val) {
    if (eng::Application::targetFrameRate != val) eng::Application::targetFrameRate = val;
}

void UtilityClass::SaveInPrefs(const std::string& key, int num) {
    eng::Preferences::SetInt(key, num);
    eng::Preferences::Save();
}

std::string UtilityClass::Serialize(const PlayerSaveData& data) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const ItemSaveData& item : data.items) {
        nlohmann::ordered_json entry;
        entry["itemId"] = item.itemId;
        // The state is stored as its number, so renumbering ItemState would change the meaning of
        // existing saves.
        entry["state"] = static_cast<int>(item.state);
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json doc;
    doc["items"] = std::move(items);
    return doc.dump();
}

bool UtilityClass::Parse(const std::string& text, PlayerSaveData& out) {
    std::string why;
    auto parsed = eng::ParseJson(text, why);
    if (!parsed) return false;
    const nlohmann::json& doc = *parsed;
    // Text that is not JSON leaves `out` untouched. After this reset, a bad entry can leave the
    // earlier ones in it, so callers must ignore `out` when the result is false.
    out = {};
    // "null" is a document that yields nothing: an empty store, not a damaged one.
    if (doc.is_null()) return true;
    if (!doc.is_object()) return false;
    auto items = doc.find("items");
    if (items == doc.end() || items->is_null()) return true;
    if (!items->is_array()) return false;
    for (const auto& entry : *items) {
        if (!entry.is_object()) return false;
        auto id = entry.find("itemId");
        auto state = entry.find("state");
        // One malformed entry rejects the whole document. A state written as 1.0 is refused too,
        // because it is not an integer in JSON terms.
        if (id == entry.end() || !id->is_string() || state == entry.end() || !state->is_number_integer())
            return false;
        out.items.push_back({id->get<std::string>(), static_cast<ItemState>(state->get<int>())});
    }
    return true;
}

void UtilityClass::LoadData() {
    std::string text = eng::Preferences::GetString(SaveKey, "");
    PlayerSaveData data;
    if (!text.empty() && !Parse(text, data)) {
        // The copy is flushed now, before any later SaveData can overwrite the original key.
        eng::Preferences::SetString(DamagedSaveKey, text);
        eng::Preferences::Save();
        eng::Log::Error(
            "UtilityClass: \"{}\" could not be read; kept it as \"{}\" and started an empty store", SaveKey,
            DamagedSaveKey);
        // Drops entries read before the parse failed.
        data = {};
    }
    // The optional holds a document from here on, even when nothing was stored; SetItemState
    // relies on this.
    saveData = std::move(data);
}

void UtilityClass::SaveData() {
    // Writing a document that was never loaded would replace every saved item with nothing.
    if (!saveData) {
        eng::Log::Warning("UtilityClass: SaveData before LoadData; nothing written");
        return;
    }
    eng::Preferences::SetString(SaveKey, Serialize(*saveData));
    eng::Preferences::Save();
}

ItemState UtilityClass::GetItemState(const std::string& itemId) {
    if (!saveData) return ItemState::Locked;
    // The first match wins, as in SetItemState, so both agree on the same entry if the document
    // holds an id twice.
    for (const ItemSaveData& item : saveData->items)
        if (item.itemId == itemId) return item.state;
    return ItemState::Locked;
}

void UtilityClass::SetItemState(const std::string& itemId, ItemState state) {
    // Setting into an empty stand-in would drop the stored items at the next save.
    if (!saveData) LoadData();
    for (ItemSaveData& item : saveData->items) {
        if (item.itemId == itemId) {
            item.state = state;
            return;
        }
    }
    saveData->items.push_back({itemId, state});
}

}  // namespace game
