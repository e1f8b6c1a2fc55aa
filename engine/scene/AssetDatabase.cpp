/*
 * Turns an asset path into one shared object: the JSON file is parsed, its type name picks a
 * factory from the type registry, and the fields are read into the new instance. References met on
 * the way come back into the same load function, so a graph of assets loads by recursion into one
 * error list. The cache is keyed by the path string exactly as given.
 */
#include "engine/scene/AssetDatabase.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"

namespace eng {

std::map<std::string, std::shared_ptr<DataAsset>>& AssetDatabase::Cache() {
    static std::map<std::string, std::shared_ptr<DataAsset>> cache;
    return cache;
}

void AssetDatabase::Clear() {
    Cache().clear();
}

void AssetDatabase::Install() {
    DataAsset::loader = [](const std::string& path, std::string& error) -> std::shared_ptr<DataAsset> {
        std::vector<std::string> errors;
        auto a = Load(path, errors);
        // The loader's signature has room for one message, so the first goes to the caller and the
        // rest are logged.
        if (!a) error = errors.empty() ? "unknown asset \"" + path + "\"" : errors.front();
        for (size_t i = 1; i < errors.size(); ++i)
            Log::Error("{}", errors[i]);
        return a;
    };
}

std::shared_ptr<DataAsset> AssetDatabase::Load(const std::string& path) {
    std::vector<std::string> errors;
    auto a = Load(path, errors);
    for (auto& e : errors)
        Log::Error("{}", e);
    return a;
}

std::shared_ptr<DataAsset> AssetDatabase::Load(const std::string& path, std::vector<std::string>& errors) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // The ".." test is a plain substring match, so "a..b" is refused too. Nothing is cached for a
    // refused path.
    if (path.empty() || path.find("..") != std::string::npos) {
        errors.push_back("unknown asset \"" + path + "\"");
        return nullptr;
    }
    if (!DataAsset::loader) Install();
    auto file = Assets::Path("data/" + path + ".json");
    std::string err;
    auto json = Assets::ReadJson(file, err);
    if (!json) {
        errors.push_back(err);
        return nullptr;
    }
    std::string display = Assets::DisplayName(file);
    if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
        errors.push_back(display + ": type: expected the asset's type name");
        return nullptr;
    }
    std::string typeName = (*json)["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info || info->kind != TypeKind::Asset || !info->createAsset) {
        errors.push_back(display + ": type: unknown asset type \"" + typeName + "\"");
        return nullptr;
    }
    auto asset = info->createAsset();
    asset->_assetPath = path;
    asset->_typeInfo = info;
    // Defaults go in before the read below, so values from the file replace them.
    info->ApplyDefaults(info->fromAsset(asset.get()));
    // Cached before its fields are read, so assets that name each other resolve to one instance.
    cache[path] = asset;
    LoadContext ctx;
    ctx.file = display;
    // Details of a nested failure go straight into the outer list; e only names the reference that
    // failed.
    ctx.loadAsset = [&errors](const std::string& p, std::string& e) -> std::shared_ptr<DataAsset> {
        auto a = Load(p, errors);
        if (!a) e = "unknown asset \"" + p + "\"";
        return a;
    };
    ctx.templateExists = [](const std::string& name) { return Resources::Exists(name); };
    info->Read(info->fromAsset(asset.get()), *json, ctx, "", {"type"});
    if (!ctx.errors.empty()) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        // Undoes the early insertion, so a later request reads the file again and reports its
        // errors again.
        cache.erase(path);
        return nullptr;
    }
    return asset;
}

std::vector<std::string> AssetDatabase::AllPaths() {
    std::vector<std::string> out;
    auto root = Assets::Path("data");
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Gives the form that Load takes: data/days/Day1.json becomes "days/Day1", with forward
        // slashes on every platform.
        auto rel = std::filesystem::relative(e.path(), root).replace_extension("");
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
