/*
 * Builds an animator controller for a test straight from JSON text or a file, going through the
 * type registry, and can hand back the read errors.
 */
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Reflection.h"

namespace eng::test {

/// Reads a controller from JSON text through its field table, as the asset loader does.
inline std::shared_ptr<AnimatorController> ReadController(const Json& json, const std::string& file,
                                                          std::vector<std::string>* errors = nullptr) {
    // Registration has to come before the lookup, which finds the type by name.
    RegisterAnimTypes();
    const TypeInfo* info = TypeRegistry::Instance().Find("AnimatorController");
    auto asset = std::dynamic_pointer_cast<AnimatorController>(info->createAsset());
    LoadContext ctx;
    ctx.file = file;
    // Defaults go in before the read, so a field the JSON leaves out keeps its default.
    info->ApplyDefaults(info->fromAsset(asset.get()));
    info->Read(info->fromAsset(asset.get()), json, ctx, "");
    if (errors) *errors = ctx.errors;
    return asset;
}

inline std::shared_ptr<AnimatorController> LoadControllerFile(const std::string& path) {
    std::ifstream in(path);
    return ReadController(Json::parse(in), path);
}

}  // namespace eng::test
