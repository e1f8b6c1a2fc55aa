/*
 * Builds trees of scene objects from JSON while a World construction scope is held open. Build
 * creates objects and components and reads their fields, collecting errors and failed objects in
 * one load context instead of stopping at the first problem. Finish then runs the context's
 * fixups, destroys what failed, closes the construction scope and, if asked, activates the rest.
 * Templates go through the same recursive builder, each instance with its own scope for ids and
 * paths. One loader may take several Build calls before its single Finish.
 */
#include "engine/scene/ObjectLoader.h"

#include <algorithm>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Resources.h"

namespace eng {

// What a reference can be resolved against. It is held by shared_ptr because resolvers capture it,
// so it lives as long as any copy of them does.
struct ObjectLoader::Scope {
    // A scene scope resolves paths from the scene's roots; a template scope from the instance root.
    SceneObject* templateRoot = nullptr;
    // Points at the loader's own list of roots, so a resolver also sees roots added by later Build
    // calls, but it must not run after the loader is gone.
    std::vector<SceneObject*>* sceneRoots = nullptr;
    // Handles, not raw pointers, so that an object destroyed in the meantime can be told from a
    // live one.
    std::map<std::string, Ref<SceneObject>> ids;
};

namespace {
const std::vector<std::string> kObjectKeys = {"name",     "id",        "active",           "layer",
                                              "tag",      "transform", "components",       "children",
                                              "template", "overrides", "dontDestroyOnLoad"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

// Index("Root", "children", 2) gives "Root.children[2]", the form used in error messages.
std::string Index(const std::string& path, const char* key, size_t i) {
    return path + "." + key + "[" + std::to_string(i) + "]";
}

// Counts parent itself and its ancestors: null gives 0, a root gives 1. Objects that were in the
// world before this load count too.
int DepthBelow(const Transform* parent) {
    int depth = 0;
    for (const Transform* t = parent; t; t = t->parent())
        ++depth;
    return depth;
}

/// A string member of an override, or "" with an error when it is there and not a string.
std::string StringMember(const Json& ov, const char* key, bool& ok) {
    // The flag is only ever cleared here, so one flag can cover several calls if the caller starts
    // it as true.
    auto it = ov.find(key);
    if (it == ov.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    ok = false;
    return {};
}
}  // namespace

// Opens the construction scope, which stays open until Finish resets it, so everything built in
// between belongs to one construction phase.
ObjectLoader::ObjectLoader(World& world, std::string file)
    : _world(world), _construction(std::make_unique<World::ConstructionScope>(world)) {
    _ctx.file = std::move(file);
    _ctx.loadAsset = [](const std::string& p, std::string& e) -> std::shared_ptr<DataAsset> {
        std::vector<std::string> errors;
        auto a = AssetDatabase::Load(p, errors);
        if (!a) e = errors.empty() ? "unknown asset \"" + p + "\"" : errors.front();
        return a;
    };
    _ctx.templateExists = [](const std::string& name) { return Resources::Exists(name); };
    _sceneScope = std::make_shared<Scope>();
    _sceneScope->sceneRoots = &_roots;
}

ObjectLoader::~ObjectLoader() {
    // A loader dropped early, for instance by an exception, still cleans up failed objects and
    // closes the construction scope, but activates nothing.
    if (!_finished) Finish(false);
}

// Makes the function that turns a JSON reference into an object. A plain string and {"path": ...}
// mean the same thing; {"id": ...} looks only in the scope's table and does not fall back to the
// World as paths do.
std::function<SceneObject*(const Json&, std::string&)> ObjectLoader::Resolver(
    const std::shared_ptr<Scope>& scope) {
    // The World is captured by itself, so the resolver does not hold the loader.
    World* world = &_world;
    return [scope, world](const Json& ref, std::string& error) -> SceneObject* {
        std::string path;
        if (ref.is_string()) {
            path = ref.get<std::string>();
        } else if (ref.is_object() && ref.contains("id") && ref["id"].is_string()) {
            auto it = scope->ids.find(ref["id"].get<std::string>());
            if (it != scope->ids.end() && it->second) return it->second.Get();
            error = "no object with id \"" + ref["id"].get<std::string>() + "\"";
            return nullptr;
        } else if (ref.is_object() && ref.contains("path") && ref["path"].is_string()) {
            path = ref["path"].get<std::string>();
        } else {
            error = "a reference needs \"path\" or \"id\"";
            return nullptr;
        }
        // Tested when the resolver runs, not when it is made, because a template's root becomes
        // known only after its tree is built.
        if (scope->templateRoot) {
            if (path.empty() || path == ".") return scope->templateRoot;
            if (Transform* t = scope->templateRoot->transform().Find(path)) return &t->gameObject();
        } else if (scope->sceneRoots) {
            // "Canvas/Panel/Title" splits into root "Canvas" and rest "Panel/Title"; without a
            // slash the rest is empty. Roots may share a name: if the rest is not found under one,
            // the next is tried.
            size_t slash = path.find('/');
            std::string rootName = path.substr(0, slash);
            std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
            for (SceneObject* r : *scope->sceneRoots)
                if (r->name == rootName)
                    if (Transform* t = r->transform().Find(rest)) return &t->gameObject();
        }
        // Objects kept from earlier scenes can be named too.
        if (SceneObject* o = world->FindIncludingInactive(path)) return o;
        error = "unresolved reference \"" + path + "\"";
        return nullptr;
    };
}

// Only marks the object; Finish destroys it. Building can therefore go on beneath it and report
// further errors. The same object may be marked more than once.
void ObjectLoader::Fail(SceneObject* o) {
    if (o) _ctx.failedObjects.push_back(o);
}

SceneObject* ObjectLoader::Build(const Json& json, Transform* parent, const std::string& path) {
    SceneObject* o = BuildInScope(json, parent, path, _sceneScope, 0);
    if (o) {
        // Each object built here is a starting point for activation, but only one without a parent
        // is a scene root that paths can start from.
        _tops.push_back(o);
        if (!parent) _roots.push_back(o);
    }
    return o;
}

// Applies the fields that plain objects and template instances share. A template root passes
// through twice, first with the template's JSON and then with the instance's, and since only keys
// that are present are applied, the template's values stand for the rest. Returns false if it
// added errors; marking the object as failed is left to the caller.
bool ObjectLoader::ReadObjectHeader(SceneObject& o, const Json& json, const std::string& path,
                                    bool isInstance) {
    size_t before = _ctx.errors.size();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end())
            _ctx.Error(path + "." + it.key(), "unknown object field \"" + it.key() + "\"");
    if (auto it = json.find("name"); it != json.end()) {
        if (it->is_string())
            o.name = it->get<std::string>();
        else
            _ctx.Error(path + ".name", "expected a string, got " + JsonTypeName(*it));
    }
    if (auto it = json.find("tag"); it != json.end()) {
        if (it->is_string())
            o.tag = it->get<std::string>();
        else
            _ctx.Error(path + ".tag", "expected a string, got " + JsonTypeName(*it));
    }
    if (auto it = json.find("layer"); it != json.end()) {
        // The range is checked on the 64-bit value before narrowing to int, so 4294967296 is
        // refused and does not wrap round to layer 0.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < Layers::kCount) {
            o.SetLayer(it->get<int>());
        } else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0) {
            o.SetLayer(Layers::NameToLayer(it->get<std::string>()));
        } else {
            _ctx.Error(path + ".layer", "unknown layer " + it->dump());
        }
    }
    if (auto it = json.find("active"); it != json.end()) {
        if (it->is_boolean())
            o.SetActive(it->get<bool>());
        else
            _ctx.Error(path + ".active", "expected a boolean, got " + JsonTypeName(*it));
    }
    if (auto it = json.find("transform"); it != json.end()) ReadTransform(o, *it, path + ".transform");
    // Only noted here. Finish hands these objects to the World once the failed ones have been
    // removed.
    if (auto it = json.find("dontDestroyOnLoad"); it != json.end() && it->is_boolean() && it->get<bool>())
        _persistent.push_back(&o);
    if (isInstance && json.contains("components"))
        _ctx.Error(path + ".components", "a template instance changes components through \"overrides\"");
    return _ctx.errors.size() == before;
}

void ObjectLoader::ReadTransform(SceneObject& o, const Json& json, const std::string& path) {
    if (!json.is_object()) {
        _ctx.Error(path, "expected an object, got " + JsonTypeName(json));
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        std::string p = path + "." + key;
        if (key == "position") {
            // Starts from the current value, so anything the codec leaves untouched is written
            // back as it was. The same holds for rotation and scale.
            Vector3 v = o.transform().localPosition();
            Codec<Vector3>::Read(*it, v, _ctx, p);
            o.transform().SetLocalPosition(v);
        } else if (key == "rotation") {
            Quaternion q = o.transform().localRotation();
            Codec<Quaternion>::Read(*it, q, _ctx, p);
            o.transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 v = o.transform().localScale();
            Codec<Vector3>::Read(*it, v, _ctx, p);
            o.transform().SetLocalScale(v);
        } else {
            _ctx.Error(p, "unknown transform field \"" + key + "\"");
        }
    }
}

void ObjectLoader::ReadComponents(SceneObject& o, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        _ctx.Error(path, "expected a list, got " + JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string p = path + "[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            _ctx.Error(p + ".type", "expected the component's type name");
            // Skips this entry alone, so one pass reports problems in the whole list. The caller
            // sees the error count rise and fails the object.
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
        if (!info || info->kind != TypeKind::Component) {
            _ctx.Error(p + ".type", "unknown component type \"" + typeName + "\"");
            continue;
        }
        if (!info->createComponent) {
            _ctx.Error(p + ".type", "component type \"" + typeName + "\" cannot be created");
            continue;
        }
        // The component is attached to its object before its fields are read, in the order of the
        // list. A field error leaves it attached, and the object as a whole is then marked as
        // failed.
        Component* comp = o.AddComponentInstance(info->createComponent(), info);
        info->Read(info->fromComponent(comp), c, _ctx, p, {"type"});
    }
}

// Creates one object and, by recursion, everything below it. The depth argument counts nested
// templates only and is passed on unchanged to children; nesting of objects is measured from the
// parent chain instead. Null means that nothing was created for this entry.
SceneObject* ObjectLoader::BuildInScope(const Json& json, Transform* parent, const std::string& path,
                                        const std::shared_ptr<Scope>& scope, int depth) {
    if (!json.is_object()) {
        _ctx.Error(path, "expected an object, got " + JsonTypeName(json));
        return nullptr;
    }
    // Once the limit has been passed, every further call ends here, so the error is reported a
    // single time however many entries remain.
    if (_overBudget) return nullptr;
    // The count runs across all Build calls of this loader. A template instance counts twice, once
    // for its entry and once for the template's root.
    if (++_objectCount > kMaxObjects) {
        _overBudget = true;
        _ctx.Error(path, "more than " + std::to_string(kMaxObjects) + " objects in one load");
        return nullptr;
    }
    if (DepthBelow(parent) >= kMaxObjectDepth) {
        _ctx.Error(path, "children nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    // Branches off before an object is created, because the template's root becomes the instance.
    if (json.contains("template")) return BuildTemplateInstance(json, parent, path, scope, depth);

    SceneObject* o = _world.CreateObject("GameObject", parent);
    // Children and nested templates overwrite both the current object and the resolver, so the
    // caller's values are kept and put back at the end.
    SceneObject* savedCurrent = _ctx.currentObject;
    auto savedResolver = _ctx.resolveObject;
    _ctx.currentObject = o;
    _ctx.resolveObject = Resolver(scope);
    bool ok = ReadObjectHeader(*o, json, path, false);
    size_t before = _ctx.errors.size();
    if (auto it = json.find("components"); it != json.end()) ReadComponents(*o, *it, path + ".components");
    ok = ok && _ctx.errors.size() == before;
    if (auto it = json.find("id"); it != json.end()) {
        // Within one scope a repeated id goes to the object built last.
        if (it->is_string())
            scope->ids[it->get<std::string>()] = Ref<SceneObject>(o);
        else
            _ctx.Error(path + ".id", "expected a string, got " + JsonTypeName(*it)), ok = false;
    }
    // Decided before the children are built, so an error inside a child fails that child and not
    // its parent.
    if (!ok) Fail(o);
    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) {
            _ctx.Error(path + ".children", "expected a list, got " + JsonTypeName(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                BuildInScope((*it)[i], &o->transform(), Index(path, "children", i), scope, depth);
        }
    }
    _ctx.currentObject = savedCurrent;
    _ctx.resolveObject = savedResolver;
    return o;
}

// Builds the template file as an ordinary object in a new scope, then lays the instance's own JSON
// over it: header fields, then overrides, then extra children. References inside the template use
// the new scope, while those written on the instance use the outer one.
SceneObject* ObjectLoader::BuildTemplateInstance(const Json& json, Transform* parent, const std::string& path,
                                                 const std::shared_ptr<Scope>& outer, int depth) {
    const Json& nameJson = json["template"];
    if (!nameJson.is_string()) {
        _ctx.Error(path + ".template", "expected a template name, got " + JsonTypeName(nameJson));
        return nullptr;
    }
    std::string name = nameJson.get<std::string>();
    // An entry written directly in the loaded file has depth 0, and each template file entered
    // adds one. This is what ends the recursion when a template includes itself.
    if (depth > kMaxTemplateDepth) {
        // A template that includes itself hits this at every leaf; once is enough to find it.
        if (std::exchange(_toldTooDeep, true)) return nullptr;
        _ctx.Error(path + ".template", "templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                                           " levels (a template includes itself?)");
        return nullptr;
    }
    std::string err;
    auto tmpl = Resources::LoadTemplate(name, err);
    if (!tmpl) {
        _ctx.Error(path + ".template", err.empty() ? "unknown template \"" + name + "\"" : err);
        return nullptr;
    }
    // The template's own errors name its file.
    std::string savedFile = _ctx.file;
    _ctx.file = Resources::DisplayName(name);
    // One scope per instance lets two copies of a template both use the id "door", each finding
    // its own object.
    auto scope = std::make_shared<Scope>();
    // The empty path makes error locations start at the template's own root, as in ".children[0]".
    SceneObject* root = BuildInScope(*tmpl, parent, "", scope, depth + 1);
    // Put back before the null check, since whatever is reported from here on is about the file
    // that holds the instance.
    _ctx.file = savedFile;
    if (!root) return nullptr;
    // Resolvers made while the template was being built share this scope, so they see the root
    // from now on.
    scope->templateRoot = root;

    SceneObject* savedCurrent = _ctx.currentObject;
    auto savedResolver = _ctx.resolveObject;
    _ctx.currentObject = root;
    _ctx.resolveObject = Resolver(outer);
    if (!ReadObjectHeader(*root, json, path, true)) Fail(root);
    // Registered in the outer scope, where the file that placed the template can refer to it. An
    // id in the template's own JSON stays in the inner scope.
    if (auto it = json.find("id"); it != json.end() && it->is_string())
        outer->ids[it->get<std::string>()] = root;
    // Applied before the extra children are built, so an override path can reach only what the
    // template itself supplied.
    if (auto it = json.find("overrides"); it != json.end()) ApplyOverrides(*root, *it, path + ".overrides");
    if (auto it = json.find("children"); it != json.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i)
            BuildInScope((*it)[i], &root->transform(), Index(path, "children", i), outer, depth);
    _ctx.currentObject = savedCurrent;
    _ctx.resolveObject = savedResolver;
    return root;
}

// Works through the entries in order on the tree that has already been built. A wrong target or
// field marks the instance root as failed, not just the object it names, so a half-changed
// instance is not kept; the remaining entries still run to collect their errors.
void ObjectLoader::ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& path) {
    // [{"path": "Panel/Title", "component": "Text", "fields": {...}}, {"path": "Badge", "active": false}]
    if (!overrides.is_array()) {
        _ctx.Error(path, "expected a list, got " + JsonTypeName(overrides));
        return;
    }
    for (size_t i = 0; i < overrides.size(); ++i) {
        const Json& ov = overrides[i];
        std::string p = path + "[" + std::to_string(i) + "]";
        if (!ov.is_object()) {
            _ctx.Error(p, "expected an object, got " + JsonTypeName(ov));
            continue;
        }
        bool ok = true;
        std::string target = StringMember(ov, "path", ok);
        std::string typeName = StringMember(ov, "component", ok);
        if (!ok) {
            _ctx.Error(p, "\"path\" and \"component\" must be strings");
            Fail(&root);
            continue;
        }
        // A missing or empty path means the instance root itself.
        Transform* t = target.empty() ? &root.transform() : root.transform().Find(target);
        if (!t) {
            _ctx.Error(p + ".path", "no object \"" + target + "\" in the template");
            Fail(&root);
            continue;
        }
        SceneObject& o = t->gameObject();
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            const std::string& key = it.key();
            // These three keys are dealt with outside this loop.
            if (key == "path" || key == "component" || key == "fields") continue;
            if (key == "active" && it->is_boolean()) {
                o.SetActive(it->get<bool>());
            } else if (key == "name" && it->is_string()) {
                o.name = it->get<std::string>();
            } else {
                _ctx.Error(p + "." + key, "unknown override field \"" + key + "\"");
                Fail(&root);
            }
        }
        if (ov.contains("fields")) {
            // The named type may be a base: the first component, in the object's order, whose type
            // is or derives from it receives the fields.
            const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
            Component* comp = nullptr;
            if (info)
                for (auto& c : o.components())
                    if (c->typeInfo() && c->typeInfo()->IsA(*info)) {
                        comp = c.get();
                        break;
                    }
            if (!comp) {
                _ctx.Error(p + ".component", "no component \"" + typeName + "\" on \"" + o.name + "\"");
                Fail(&root);
                continue;
            }
            size_t before = _ctx.errors.size();
            // Reads through the component's actual type and not the one named, so an entry that
            // names a base can still set fields of the derived type.
            const TypeInfo* actual = comp->typeInfo();
            if (ov["fields"].is_object())
                actual->Read(actual->fromComponent(comp), ov["fields"], _ctx, p + ".fields");
            else
                _ctx.Error(p + ".fields", "expected an object, got " + JsonTypeName(ov["fields"]));
            if (_ctx.errors.size() != before) Fail(&root);
        }
    }
}

// Finish takes failed objects out of this list, so read it afterwards.
std::vector<SceneObject*> ObjectLoader::persistentRoots() const {
    return _persistent;
}

// Works once; later calls, the destructor's included, return at once. The order matters: fixups
// come before the failed list is copied, so failures they record are included, and construction
// closes only after failed objects are gone and persistent ones are handed over.
void ObjectLoader::Finish(bool activate) {
    if (_finished) return;
    _finished = true;
    _ctx.RunFixups();
    // Failed objects go before anything awakes, so no hook ever sees them.
    std::vector<Ref<SceneObject>> failed(_ctx.failedObjects.begin(), _ctx.failedObjects.end());
    // Handles are needed because an object can be listed twice, or go when a failed ancestor is
    // destroyed; its later entry then reads as null and is skipped.
    for (auto& f : failed)
        if (SceneObject* o = f.Get()) {
            // The lists hold raw pointers and are used again below, so the object leaves them
            // before it is destroyed.
            std::erase(_roots, o);
            std::erase(_tops, o);
            std::erase(_persistent, o);
            _world.DestroyImmediate(o);
        }
    for (SceneObject* p : _persistent)
        _world.DontDestroyOnLoad(p);
    // Closes the construction scope on both paths, which is why it stands ahead of the early
    // return.
    _construction.reset();
    if (!activate) return;
    // Handles again, since activating one tree can run code that destroys another before its turn
    // comes.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* r : _tops)
        roots.emplace_back(r);
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) {
            // A tree attached under a parent depends on that parent's active state, so the World
            // re-evaluates it; a root is activated as a tree of its own.
            if (o->transform().parent())
                _world.OnHierarchyActiveMaybeChanged(*o, false);
            else
                _world.ActivateTree(*o);
        }
}

}  // namespace eng
