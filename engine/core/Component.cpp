/*
 * Answers a component's questions about its transform, name, tag and world by asking the scene
 * object it is attached to. Only ToString copes with a missing object; the other calls need
 * _object to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return _object->transform();
}
const std::string& Component::name() const {
    return _object->name;
}
const std::string& Component::tag() const {
    return _object->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return _object->tag == t;
}
World& Component::world() const {
    return _object->world();
}
std::string Component::ToString() const {
    return _object ? _object->name : "null";
}

}  // namespace eng
