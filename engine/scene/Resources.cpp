/*
 * Turns a resource name into parsed JSON and, from that, into a live object tree. A name such as
 * "ui/button" maps to resources/ui/button.json, and the parsed file stays in a process-wide cache
 * until Clear. Both Instantiate overloads hand ObjectLoader a small JSON object that names the
 * template, finish the load and then log the errors it collected.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/ObjectLoader.h"

namespace eng {

namespace {
std::map<std::string, std::shared_ptr<const Json>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Json>> c;
    return c;
}
// Refuses the empty name, a leading slash and two dots in a row anywhere, so "a..b" is turned away
// as well as "../a".
bool SafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name[0] != '/';
}
}  // namespace

bool Resources::Exists(const std::string& name) {
    if (Cache().count(name)) return true;
    std::error_code ec;
    return SafeName(name) &&
           std::filesystem::is_regular_file(Assets::Path("resources/" + name + ".json"), ec);
}

std::string Resources::DisplayName(const std::string& name) {
    return Assets::DisplayName(Assets::Path("resources/" + name + ".json"));
}

std::shared_ptr<const Json> Resources::LoadTemplate(const std::string& name, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!SafeName(name)) {
        error = "unknown template \"" + name + "\"";
        return nullptr;
    }
    auto file = Assets::Path("resources/" + name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "unknown template \"" + name + "\"";
        return nullptr;
    }
    // A failed read is not cached, so the next call tries the file again.
    auto json = Assets::ReadJson(file, error);
    if (!json) return nullptr;
    auto shared = std::make_shared<const Json>(std::move(*json));
    cache[name] = shared;
    return shared;
}

SceneObject* Resources::Instantiate(const std::string& name, Transform* parent) {
    World& world = World::Current();
    ObjectLoader loader(world, DisplayName(name));
    SceneObject* o = loader.Build(Json{{"template", name}}, parent, name);
    loader.Finish(true);
    for (auto& e : loader.errors())
        Log::Error("{}", e);
    // Finish may have dropped the object, so o only tells whether Build made one; the result comes
    // from the built list, which is empty when nothing survived.
    if (!o || loader.built().empty()) return nullptr;
    return loader.built().front();
}

SceneObject* Resources::Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    World& world = World::Current();
    ObjectLoader loader(world, DisplayName(name));
    SceneObject* o = loader.Build(Json{{"template", name}}, parent, name);
    // The pose is set before Finish because Finish runs Awake; set any later, Awake would see the
    // template's own pose.
    if (o) o->transform().SetPositionAndRotation(position, rotation);
    loader.Finish(true);
    for (auto& e : loader.errors())
        Log::Error("{}", e);
    if (!o || loader.built().empty()) return nullptr;
    return loader.built().front();
}

std::vector<std::string> Resources::AllNames() {
    std::vector<std::string> out;
    auto root = Assets::Path("resources");
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        out.push_back(std::filesystem::relative(e.path(), root).replace_extension("").generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::Clear() {
    // Holders of a template keep it through their shared pointer; the next LoadTemplate reads the
    // file again.
    Cache().clear();
}

}  // namespace eng
