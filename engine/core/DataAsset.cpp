/*
 * Names a data asset after the last part of its path and deep-copies assets through the type
 * registry. A clone is a round trip: the fields are written to Json and read back into a newly
 * created asset, so a field that the type's Write or Read leaves out is not carried over.
 */
#include "engine/core/DataAsset.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace eng {

std::string DataAsset::name() const {
    // "days/Day1" gives "Day1"; a path without a slash is returned whole.
    auto slash = _assetPath.rfind('/');
    return slash == std::string::npos ? _assetPath : _assetPath.substr(slash + 1);
}

std::shared_ptr<DataAsset> DataAsset::CloneAsset() const {
    const TypeInfo* info =
        _typeInfo ? _typeInfo : TypeRegistry::Instance().Find(std::type_index(typeid(*this)));
    if (!info || !info->createAsset) {
        Log::Error("Can't clone asset '{}': its type is not registered", _assetPath);
        return nullptr;
    }
    auto copy = info->createAsset();
    LoadContext ctx;
    ctx.file = _assetPath;
    // Asset references written as paths resolve back to the same shared assets.
    ctx.loadAsset = loader;
    Json j = info->Write(info->fromAsset(const_cast<DataAsset*>(this)));
    info->Read(info->fromAsset(copy.get()), j, ctx, "");
    copy->_assetPath = _assetPath;
    copy->_typeInfo = info;
    // Read errors are only logged; the caller still gets the copy.
    for (auto& e : ctx.errors)
        Log::Error("{}", e);
    return copy;
}

}  // namespace eng
