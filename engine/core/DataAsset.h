#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {

struct TypeInfo;

/// Authored data (days, tasks, items, settings) loaded from assets/data. Loaded once and shared by
/// everything that names it; Clone gives a private copy for run-time state.
class DataAsset : public std::enable_shared_from_this<DataAsset> {
public:
    virtual ~DataAsset() = default;

    /// The path it was loaded from ("days/Day1"); empty for one made in code.
    const std::string& assetPath() const { return _assetPath; }
    const TypeInfo* typeInfo() const { return _typeInfo; }
    std::string name() const;

    /// A deep copy of the fields; references to other assets stay shared.
    std::shared_ptr<DataAsset> CloneAsset() const;
    template <class T>
    std::shared_ptr<T> Clone() const {
        return std::dynamic_pointer_cast<T>(CloneAsset());
    }
    std::string ToString() const { return name(); }

    /// Installed by the asset database so clones and loads in core code resolve asset paths.
    using Loader = std::function<std::shared_ptr<DataAsset>(const std::string& path, std::string& error)>;
    static inline Loader loader;

private:
    friend class AssetDatabase;
    friend struct TypeInfo;
    std::string _assetPath;
    const TypeInfo* _typeInfo = nullptr;
};

}  // namespace eng
