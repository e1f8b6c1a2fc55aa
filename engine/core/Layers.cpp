/*
 * Keeps one program-wide table of layer names and a collision matrix with one 32-bit row per
 * layer, where bit b of row a says that a and b collide. Both are built with default values on
 * first use. Every write to the matrix sets both rows, so it stays symmetric and ShouldCollide may
 * read either one. Load starts again from the defaults, then applies names before ignored pairs,
 * because pairs are given by name.
 */
#include "engine/core/Layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace eng {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::array<uint32_t, Layers::kCount>& Layers::Matrix() {
    static std::array<uint32_t, kCount> m = [] {
        std::array<uint32_t, kCount> x;
        x.fill(0xffffffffu);
        return x;
    }();
    return m;
}

void Layers::Reset() {
    auto& n = Names();
    // Clears slots outside the built-in five too, so names from an earlier Load do not linger.
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    Matrix().fill(0xffffffffu);
}

// Empty slots are skipped, so an empty name gives -1 rather than the first unnamed slot, 3 by
// default. If two slots share a name, the lower index wins.
int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[layer];
}

// With the built-in names, "Water" and "UI" give 1<<4 | 1<<5 = 0x30.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0)
            Log::Warning("Unknown layer \"{}\"", std::string(n));
        else
            mask |= 1u << l;
    }
    return mask;
}

bool Layers::ShouldCollide(int a, int b) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return false;
    return (Matrix()[a] >> b) & 1u;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
    auto& m = Matrix();
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        // For a = 4 and b = 5, row 4 loses bit 5 and row 5 loses bit 4.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

std::vector<std::string> Layers::Load(const std::string& path) {
    // Format: {"layers": {"Name": index, ...}, "ignoreCollisions": [["A", "B"], ...]}
    std::vector<std::string> errors;
    std::string error;
    auto parsed = ReadJsonFile(path, path, error);
    if (!parsed) {
        errors.push_back(error);
        return errors;
    }
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        errors.push_back(path + ": not a JSON object");
        return errors;
    }
    // Reached only once the file has parsed to an object, so an unreadable file leaves the current
    // layers as they were.
    Reset();
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            // Compared as long long, because narrowing to int first could turn 4294967296 into a
            // valid-looking 0.
            if (!l->is_number_integer() || l->get<long long>() < 0 || l->get<long long>() >= kCount) {
                errors.push_back(path + ": layers." + l.key() + ": expected an index from 0 to 31");
                continue;
            }
            // Replaces a built-in name at the same index; built-in slots the file does not mention
            // keep theirs.
            Names()[l->get<int>()] = l.key();
        }
    }
    if (auto it = j.find("ignoreCollisions"); it != j.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            auto& pair = (*it)[i];
            std::string where = path + ": ignoreCollisions[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                errors.push_back(where + ": expected two layer names");
                continue;
            }
            int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                errors.push_back(where + ": unknown layer");
                continue;
            }
            SetCollision(a, b, false);
        }
    }
    return errors;
}

}  // namespace eng
