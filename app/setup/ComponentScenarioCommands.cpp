/*
 * Checks from a script whether a component is switched on. The type name is looked up in the type
 * registry, the object by its path, and then the object's behaviours are searched for one of that
 * type. The first match decides, even if the object carries several.
 */
#include "app/setup/ComponentScenarioCommands.h"

#include <typeindex>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace app {

namespace {
/// The first behaviour on `object` whose registered type is `type` or derives from it.
eng::Behaviour* FindBehaviour(const eng::SceneObject& object, const eng::TypeInfo& type) {
    for (eng::Behaviour* b : object.GetComponents<eng::Behaviour>()) {
        // typeid on the dereferenced pointer gives the object's real class, not Behaviour. A class
        // that isn't registered itself is passed over, even if its base is registered.
        const eng::TypeInfo* info = eng::TypeRegistry::Instance().Find(std::type_index(typeid(*b)));
        if (info && info->IsA(type)) return b;
    }
    return nullptr;
}
}  // namespace

void RegisterComponentScenarioCommands() {
    eng::ScenarioScript::RegisterCommand(
        "expect-enabled", [](eng::World& world, const eng::ScenarioScript::Command& c, int, std::string& e) {
            if (c.args.size() != 3 || (c.args[2] != "true" && c.args[2] != "false")) {
                e = "expected PATH TYPE true|false";
                return true;
            }
            const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(c.args[1]);
            // Inactive objects are included, so a component can be checked while its object is
            // switched off.
            eng::SceneObject* object = world.FindIncludingInactive(c.args[0]);
            // An unknown type name, a missing object and a missing component all end as null here
            // and share one message.
            eng::Behaviour* b = object && type ? FindBehaviour(*object, *type) : nullptr;
            if (!b) {
                e = "no " + c.args[1] + " at \"" + c.args[0] + "\"";
                return true;
            }
            if (b->enabled() != (c.args[2] == "true"))
                e = c.args[1] + " at \"" + c.args[0] + "\" is " + (b->enabled() ? "enabled" : "disabled");
            return true;
        });
}

}  // namespace app
