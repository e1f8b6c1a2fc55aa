#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class ObjectRegistry;
class SceneObject;

/// Which scene new objects belong to, and which objects a scene change takes with it.
class SceneBookkeeping {
public:
    /// The build index and name of the scene new objects belong to.
    int activeIndex() const { return _index; }
    const std::string& activeName() const { return _name; }
    void SetActive(int index, std::string name);
    /// Keeps a root object (and so its children) across scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    /// The roots a scene change destroys: every one not kept across loads.
    std::vector<Ref<SceneObject>> UnloadedRoots(const ObjectRegistry& objects) const;

private:
    int _index = 0;
    std::string _name;
};

}  // namespace eng
