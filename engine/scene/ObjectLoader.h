#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace eng {

/// Builds object trees from JSON (scene files and templates) into a world. Whole trees are built
/// under a construction scope, references are resolved, objects with errors are dropped, and only
/// then do the survivors awake.
class ObjectLoader {
public:
    /// Deepest chain of children one load may build, and the most objects it may create; a scene or
    /// template past either is an error, not an exhausted stack or memory.
    static constexpr int kMaxObjectDepth = 48;
    static constexpr int kMaxObjects = 50000;
    /// How deep templates may include templates.
    static constexpr int kMaxTemplateDepth = 16;

    ObjectLoader(World& world, std::string file);
    ~ObjectLoader();

    /// Builds one object (and its children and template instances) under `parent`.
    SceneObject* Build(const Json& json, Transform* parent, const std::string& path);
    /// Resolves references, drops failed objects, then awakes the roots built (unless `activate` is false).
    void Finish(bool activate = true);

    const std::vector<std::string>& errors() const { return _ctx.errors; }
    const std::vector<SceneObject*>& roots() const { return _roots; }
    /// Every object a Build call made (and that survived Finish).
    const std::vector<SceneObject*>& built() const { return _tops; }
    /// Roots asked to survive scene loads.
    std::vector<SceneObject*> persistentRoots() const;

private:
    struct Scope;
    SceneObject* BuildInScope(const Json& json, Transform* parent, const std::string& path,
                              const std::shared_ptr<Scope>& scope, int depth);
    SceneObject* BuildTemplateInstance(const Json& json, Transform* parent, const std::string& path,
                                       const std::shared_ptr<Scope>& outer, int depth);
    bool ReadObjectHeader(SceneObject& o, const Json& json, const std::string& path, bool isInstance);
    void ReadTransform(SceneObject& o, const Json& json, const std::string& path);
    void ReadComponents(SceneObject& o, const Json& json, const std::string& path);
    void ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& path);
    std::function<SceneObject*(const Json&, std::string&)> Resolver(const std::shared_ptr<Scope>& scope);
    void Fail(SceneObject* o);

    World& _world;
    std::unique_ptr<World::ConstructionScope> _construction;
    LoadContext _ctx;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _tops;
    std::vector<SceneObject*> _persistent;
    std::shared_ptr<Scope> _sceneScope;
    bool _finished = false;
    int _objectCount = 0;
    bool _overBudget = false;
    bool _toldTooDeep = false;
};

}  // namespace eng
