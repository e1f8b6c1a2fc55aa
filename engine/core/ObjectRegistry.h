#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
class World;

/// Owns every scene object of a world, in creation order, and keeps the list of roots.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    /// A new object of the scene `sceneIndex`, under `parent` or as a root.
    SceneObject* Create(World& world, std::string name, Transform* parent, int sceneIndex);
    void AddRoot(SceneObject& o);
    void RemoveRoot(SceneObject& o);

    /// Slots of destroyed objects read null until Compact.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return _objects; }
    std::vector<Transform*>& roots() { return _roots; }
    const std::vector<Transform*>& roots() const { return _roots; }
    /// Objects not yet destroyed (those whose destruction is pending included).
    size_t Count() const;

    /// Frees the objects marked dying; whoever lists their behaviours must have dropped them first.
    void FreeDying();
    /// Drops the freed slots.
    void Compact();
    void Clear();

private:
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    bool _holes = false;
};

}  // namespace eng
