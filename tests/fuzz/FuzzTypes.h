/*
 * Defines a data asset and a component whose fields cover numbers, strings, an enum, vectors,
 * lists and references, and registers them so that loaders can find them by name. Both types list
 * their fields in a static Reflect, and RegisterFuzzTypes enters the types in the shared registry.
 * That call has to come before an input that names them is loaded.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"

namespace eng::fuzz {

// The values start at 1, so a zero matches neither enumerator.
enum class FuzzKind : int { A = 1, B = 2 };

/// A data asset with a field of every kind the loaders read.
class FuzzData : public DataAsset {
public:
    int count = 0;
    float weight = 0.f;
    std::string label;
    FuzzKind kind = FuzzKind::A;
    Vector3 where{};
    Color tint{};
    std::vector<int> numbers;
    // An asset can point to another of its own type, so chains of assets are possible.
    std::shared_ptr<FuzzData> next;
    static void Reflect(FieldTable<FuzzData>& f) {
        // The third argument equals the member's own initial value, so a change to one calls for
        // the same change to the other.
        f.Add("count", &FuzzData::count, 0)
            .Add("weight", &FuzzData::weight, 0.f)
            .Add("label", &FuzzData::label)
            .Add("kind", &FuzzData::kind, FuzzKind::A)
            .Add("where", &FuzzData::where)
            .Add("tint", &FuzzData::tint)
            .Add("numbers", &FuzzData::numbers)
            .Add("next", &FuzzData::next);
    }
};

/// A component with values, an object reference and a data asset.
class FuzzProbe : public Behaviour {
public:
    int count = 0;
    float speed = 0.f;
    std::string label;
    FuzzKind kind = FuzzKind::A;
    std::vector<float> values;
    Ref<SceneObject> target;
    std::shared_ptr<FuzzData> data;
    static void Reflect(FieldTable<FuzzProbe>& f) {
        f.Add("count", &FuzzProbe::count, 0)
            .Add("speed", &FuzzProbe::speed, 0.f)
            .Add("label", &FuzzProbe::label)
            .Add("kind", &FuzzProbe::kind, FuzzKind::A)
            .Add("values", &FuzzProbe::values)
            .Add("target", &FuzzProbe::target)
            .Add("data", &FuzzProbe::data);
    }
};

inline void RegisterFuzzTypes() {
    static bool done = false;
    // The flag makes a repeated call return at once, so the registrations below run a single time
    // per process.
    if (done) return;
    done = true;
    RegisterCoreTypes();
    RegisterEnum<FuzzKind>("FuzzKind", {{"A", 1}, {"B", 2}});
    TypeRegistry::Instance().Register<FuzzData>("FuzzData");
    TypeRegistry::Instance().Register<FuzzProbe, Behaviour>("FuzzProbe");
}

}  // namespace eng::fuzz
