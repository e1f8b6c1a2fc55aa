/*
 * Loads the build scenes, templates and data assets with strict ranges on and returns their errors
 * as one sorted list without repeats. Layers, build settings and the asset database are set up
 * first; scene object lists and templates then go through ValidateObjects, which builds each in a
 * World of its own, while data assets load straight through the database. A bad scene or template
 * adds its error and the pass goes on to the next. The strict flag is static state shared with the
 * loader, so it is put back after the last load.
 */
#include "app/validate-assets/AssetValidator.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Resources.h"

namespace app {

using namespace eng;

namespace {
/// A component that loads cleanly but lacks a reference it needs fails only in play; caught here.
void CheckRequiredReferences(const std::string& display, const World& world,
                             std::vector<std::string>& errors) {
    for (Component* c : world.FindObjectsOfType<Component>(true)) {
        // typeid on the dereferenced pointer gives the concrete class, so the lookup finds that
        // class's own fields. Unregistered types are skipped.
        const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
        if (!info) continue;
        for (const std::string& field : info->MissingRequired(info->fromComponent(c)))
            errors.push_back(display + ": " + c->gameObject().transform().Path() + ": " + info->name + "." +
                             field + ": required reference is not set");
    }
}

// The World is local, so one file's objects are gone before the next file is built. Scenes pass no
// checkRoot, and the empty function is skipped.
void ValidateObjects(const std::string& file, const Json& objects, std::vector<std::string>& errors,
                     const std::function<void(const SceneObject&)>& checkRoot = {}) {
    const std::string display = Assets::DisplayName(file);
    World world;
    ObjectLoader loader(world, display);
    // The index becomes the error path: the third entry reports under "objects[2]".
    for (size_t i = 0; i < objects.size(); ++i)
        loader.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
    // Nothing awakes: validation must not run game code.
    loader.Finish(false);
    errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    CheckRequiredReferences(display, world, errors);
    if (checkRoot)
        for (SceneObject* root : loader.roots())
            checkRoot(*root);
}
}  // namespace

std::vector<std::string> ValidateAssets(const AssetRules& rules) {
    std::vector<std::string> errors;
    // A value the game would clamp is still a fault in the content.
    const bool wasStrict = LoadContext::strictRanges;
    LoadContext::strictRanges = true;
    auto layerErrors = Layers::Load(Assets::Path("layers.json").string());
    errors.insert(errors.end(), layerErrors.begin(), layerErrors.end());
    auto buildErrors = BuildSettings::Reload();
    errors.insert(errors.end(), buildErrors.begin(), buildErrors.end());
    AssetDatabase::Install();

    for (const auto& entry : BuildSettings::Scenes()) {
        if (entry.path.empty()) continue;
        auto file = Assets::Path(entry.path);
        std::string err;
        auto json = Assets::ReadJson(file, err);
        if (!json) {
            errors.push_back(err);
            continue;
        }
        // The order matters: the key is looked up only once the top level is known to be an
        // object.
        if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
            errors.push_back(Assets::DisplayName(file) + ": objects: expected a list of objects");
            continue;
        }
        ValidateObjects(file.string(), (*json)["objects"], errors);
    }
    for (const auto& name : Resources::AllNames()) {
        // Wraps the template as a scene-style list, so "Lamp" becomes [{"template": "Lamp"}] and
        // takes the same path as scene objects.
        Json one = Json::array({Json{{"template", name}}});
        std::string err;
        // A template that fails to load is reported here and not built as well.
        if (!Resources::LoadTemplate(name, err)) {
            errors.push_back(err);
            continue;
        }
        const std::string file = Resources::DisplayName(name);
        ValidateObjects(file, one, errors, [&](const SceneObject& root) {
            if (!rules.checkTemplate) return;
            if (std::string error = rules.checkTemplate(name, root); !error.empty())
                errors.push_back(Assets::DisplayName(file) + ": " + error);
        });
    }
    for (const auto& path : AssetDatabase::AllPaths())
        AssetDatabase::Load(path, errors);
    LoadContext::strictRanges = wasStrict;
    std::sort(errors.begin(), errors.end());
    // unique drops only neighbouring repeats, hence the sort: b, a, b becomes a, b, b and then a,
    // b.
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    return errors;
}

}  // namespace app
