#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace eng {

class SceneObject;
class Transform;

/// Templates by resource name from assets/resources/<name>.json (one object tree each).
class Resources {
public:
    static bool Exists(const std::string& name);
    /// The parsed template, cached; null with `error` set when missing or not JSON.
    static std::shared_ptr<const Json> LoadTemplate(const std::string& name, std::string& error);
    /// Creates an instance under `parent` (null: a root); it awakes before this returns. Null (error
    /// logged) when the template is missing or has errors.
    static SceneObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static SceneObject* Instantiate(const std::string& name, Vector3 position, Quaternion rotation,
                                    Transform* parent = nullptr);
    /// Every template name (for the validator).
    static std::vector<std::string> AllNames();
    /// The template's file, relative to the repository, for messages.
    static std::string DisplayName(const std::string& name);
    static void Clear();
};

}  // namespace eng
