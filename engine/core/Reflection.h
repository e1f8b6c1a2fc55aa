#pragma once

#include <cassert>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

using Json = nlohmann::json;
class Component;
class SceneObject;

struct FieldInfo;

/// What a load needs besides the JSON: where errors go, and how to resolve references.
struct LoadContext {
    /// A reference to resolve once every object of the load exists, filed under its top-level field.
    struct Fixup {
        const void* object = nullptr;
        const FieldInfo* field = nullptr;
        std::function<void()> run;
    };
    std::string file;
    std::vector<std::string> errors;
    /// Runs after every object of the load exists, to resolve object references.
    std::vector<Fixup> fixups;
    /// The top-level field being read; a second read of it (an instance override) replaces its fix-ups.
    const void* readingObject = nullptr;
    const FieldInfo* readingField = nullptr;
    /// The fields that filed fix-ups, so reading a field the first time costs no search.
    std::set<std::pair<const void*, const FieldInfo*>> fieldsWithFixups;
    /// Object reference ({"path": ...}, {"id": ...} or a path string) to an object; null with an error text.
    std::function<SceneObject*(const Json& ref, std::string& error)> resolveObject;
    /// A data asset by path and wanted type; null with an error text.
    std::function<std::shared_ptr<DataAsset>(const std::string& path, std::string& error)> loadAsset;
    /// Whether a template exists under a resource name.
    std::function<bool(const std::string& name)> templateExists;
    /// Set by a failed field read; the loader skips the object or asset it belongs to.
    int failures = 0;
    /// The object being read, so a late reference failure can skip it.
    SceneObject* currentObject = nullptr;
    std::vector<SceneObject*> failedObjects;

    void Error(const std::string& path, const std::string& message);
    /// A value its field cannot hold, already clamped by the reader: an error where ranges are strict
    /// (the asset validator), a logged warning in the game, which plays on with the clamped value.
    void OutOfRange(const std::string& path, const std::string& message);
    static inline bool strictRanges = false;
    /// Files a fix-up under the field being read.
    void AddFixup(std::function<void()> run);
    /// Forgets the fix-ups of an earlier read of that field: they point into storage the new read replaces.
    void DropFixups(const void* object, const FieldInfo* field);
    /// Resolves every filed reference, once every object of the load exists.
    void RunFixups();
};

/// Names and numbers of an enumeration; numbers stay as declared.
class EnumRegistry {
public:
    struct Info {
        std::string name;
        std::vector<std::pair<std::string, long long>> values;
        const std::string* NameOf(long long v) const;
        const long long* ValueOf(std::string_view n) const;
    };
    static EnumRegistry& Instance();
    template <class E>
    void Register(std::string name, std::vector<std::pair<std::string, long long>> values) {
        _enums[std::type_index(typeid(E))] = Info{std::move(name), std::move(values)};
    }
    const Info* Find(std::type_index type) const;
    template <class E>
    const Info* Find() const {
        return Find(std::type_index(typeid(E)));
    }

private:
    std::unordered_map<std::type_index, Info> _enums;
};

/// Registers an enumeration's names: RegisterEnum<ItemType>("ItemType", {{"None", 0}, {"Mug", 3}}).
template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, long long>> values) {
    EnumRegistry::Instance().Register<E>(std::move(name), std::move(values));
}
/// The name of an enumeration value, or its number when it has none.
template <class E>
std::string EnumName(E v) {
    if (auto* info = EnumRegistry::Instance().Find<E>())
        if (auto* n = info->NameOf(static_cast<long long>(v))) return *n;
    return std::to_string(static_cast<long long>(v));
}

/// A template named by its resource name ("Panels/UI_HUD").
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool hasDefault = false;
    /// A reference the component cannot work without; the asset validator reports it when left unset.
    bool required = false;
    std::function<void(void*)> applyDefault;
    std::function<void(void*, const Json&, LoadContext&, const std::string&)> read;
    std::function<Json(const void*)> write;
};

enum class TypeKind { Struct, Component, Asset };

/// A registered type: its name, base, fields and factory.
struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    TypeKind kind = TypeKind::Struct;
    const TypeInfo* base = nullptr;
    /// Converts a pointer to this type into a pointer to the base type.
    std::function<void*(void*)> toBase;
    std::vector<FieldInfo> fields;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<DataAsset>()> createAsset;
    std::function<void*(Component*)> fromComponent;
    std::function<void*(DataAsset*)> fromAsset;

    const FieldInfo* FindField(std::string_view field) const;
    bool IsA(const TypeInfo& other) const;
    void ApplyDefaults(void* object) const;
    void ApplyDefaults(Component* c) const { ApplyDefaults(fromComponent(c)); }
    /// Reads the fields present in `json` (an object); keys in `reserved` are left to the caller.
    void Read(void* object, const Json& json, LoadContext& ctx, const std::string& path,
              const std::vector<std::string>& reserved = {}) const;
    Json Write(const void* object) const;
    /// Names of the required fields that `object` leaves unset (null, or an empty name).
    std::vector<std::string> MissingRequired(const void* object) const;
    /// Every field, base type's first.
    std::vector<const FieldInfo*> AllFields() const;
};

template <class C>
class FieldTable;

/// Every type the loaders can create or read, by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// Registers T (with Base's fields first) and runs T::Reflect when T has one.
    template <class T, class Base = void>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

std::string JsonTypeName(const Json& j);

// ---- Field codecs: how a member type reads from and writes to JSON.

template <class T, class = void>
struct Codec;

namespace detail {
template <class T>
concept Reflected = requires(FieldTable<T>& f) {
    T::Reflect(f);
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<DataAsset, T>> {
    using Target = T;
};
bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx, const std::string& path);
/// A JSON number as a float, clamped to the float range with a note in `ctx`.
float NarrowToFloat(const Json& j, LoadContext& ctx, const std::string& path);
/// A whole JSON number clamped into [lo, hi], with a note in `ctx` when it was outside; false when `j` is
/// not a whole number.
bool ReadWholeNumber(const Json& j, long double lo, long double hi, long double& out, LoadContext& ctx,
                     const std::string& path);
SceneObject* ResolveRefObject(const Json& j,
                              const std::function<SceneObject*(const Json&, std::string&)>& resolver,
                              LoadContext& ctx, const std::string& path);
}  // namespace detail

template <>
struct Codec<bool> {
    static std::string Name() { return "bool"; }
    static void Read(const Json& j, bool& out, LoadContext& ctx, const std::string& path) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
            out = j.get<long long>() == 1;
        else
            ctx.Error(path, "expected a boolean, got " + JsonTypeName(j));
    }
    static Json Write(const bool& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Name() { return std::is_integral_v<T> ? "int" : "float"; }
    static void Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        if constexpr (std::is_integral_v<T>) {
            long double v = 0;
            if (detail::ReadWholeNumber(j, static_cast<long double>(std::numeric_limits<T>::lowest()),
                                        static_cast<long double>(std::numeric_limits<T>::max()), v, ctx,
                                        path))
                out = static_cast<T>(v);
            else
                ctx.Error(path, "expected an integer, got " + JsonTypeName(j));
        } else if constexpr (std::is_same_v<T, float>) {
            if (j.is_number())
                out = detail::NarrowToFloat(j, ctx, path);
            else
                ctx.Error(path, "expected a number, got " + JsonTypeName(j));
        } else {
            if (j.is_number())
                out = static_cast<T>(j.get<double>());
            else
                ctx.Error(path, "expected a number, got " + JsonTypeName(j));
        }
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
    static std::string Name() { return "string"; }
    static void Read(const Json& j, std::string& out, LoadContext& ctx, const std::string& path) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.Error(path, "expected a string, got " + JsonTypeName(j));
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() {
        auto* info = EnumRegistry::Instance().Find<E>();
        return info ? info->name : "enum";
    }
    static void Read(const Json& j, E& out, LoadContext& ctx, const std::string& path) {
        auto* info = EnumRegistry::Instance().Find<E>();
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<long long>());
        } else if (j.is_string() && info) {
            std::string n = j.get<std::string>();
            if (auto* v = info->ValueOf(n))
                out = static_cast<E>(*v);
            else
                ctx.Error(path, "unknown " + info->name + " \"" + n + "\"");
        } else {
            ctx.Error(path, "expected " + Name() + " (a name or a number), got " + JsonTypeName(j));
        }
    }
    static Json Write(const E& v) {
        if (auto* info = EnumRegistry::Instance().Find<E>())
            if (auto* n = info->NameOf(static_cast<long long>(v))) return *n;
        return static_cast<long long>(v);
    }
};

template <int N, class V>
struct FloatVectorCodec {
    static std::string Name() { return "vector" + std::to_string(N); }
    static void Read(const Json& j, V& out, LoadContext& ctx, const std::string& path) {
        float f[N];
        if (detail::ReadFloats(j, f, N, ctx, path))
            for (int i = 0; i < N; ++i)
                out[i] = f[i];
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i)
            a.push_back(v[i]);
        return a;
    }
};
template <>
struct Codec<Vector2> : FloatVectorCodec<2, Vector2> {};
template <>
struct Codec<Vector3> : FloatVectorCodec<3, Vector3> {};
template <>
struct Codec<Vector4> : FloatVectorCodec<4, Vector4> {};

template <>
struct Codec<Quaternion> {
    static std::string Name() { return "rotation (Euler degrees)"; }
    static void Read(const Json& j, Quaternion& out, LoadContext& ctx, const std::string& path);
    static Json Write(const Quaternion& q);
};

template <>
struct Codec<Color> {
    static std::string Name() { return "colour"; }
    static void Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path);
    static Json Write(const Color& c);
};

template <>
struct Codec<Rect> {
    static std::string Name() { return "rect"; }
    static void Read(const Json& j, Rect& out, LoadContext& ctx, const std::string& path) {
        float f[4];
        if (detail::ReadFloats(j, f, 4, ctx, path)) out = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <>
struct Codec<TemplateRef> {
    static std::string Name() { return "template"; }
    static void Read(const Json& j, TemplateRef& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.name.clear();
            return;
        }
        if (!j.is_string()) {
            ctx.Error(path, "expected a template name, got " + JsonTypeName(j));
            return;
        }
        out.name = j.get<std::string>();
        if (ctx.templateExists && !out.name.empty() && !ctx.templateExists(out.name))
            ctx.Error(path, "unknown template \"" + out.name + "\"");
    }
    static Json Write(const TemplateRef& t) { return t.name; }
};

template <class T>
struct Codec<std::vector<T>> {
    static std::string Name() { return "list of " + Codec<T>::Name(); }
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) {
            ctx.Error(path, "expected a list, got " + JsonTypeName(j));
            return;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Codec<T>::Read(j[i], out[i], ctx, path + "[" + std::to_string(i) + "]");
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& x : v)
            a.push_back(Codec<T>::Write(x));
        return a;
    }
};

template <class T>
struct Codec<Ref<T>> {
    static std::string Name() { return "reference"; }
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& path) {
        out.Reset();
        if (j.is_null()) return;
        if (!j.is_string() && !j.is_object()) {
            ctx.Error(path, "expected an object reference, got " + JsonTypeName(j));
            return;
        }
        SceneObject* owner = ctx.currentObject;
        Ref<T>* slot = &out;
        Json ref = j;
        // The resolver is taken now: a template instance resolves paths inside itself.
        auto resolver = ctx.resolveObject;
        ctx.AddFixup([slot, ref, &ctx, path, owner, resolver] {
            SceneObject* o = detail::ResolveRefObject(ref, resolver, ctx, path);
            if (!o) {
                if (owner) ctx.failedObjects.push_back(owner);
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                *slot = Ref<T>(o);
            } else {
                T* t = nullptr;
                for (auto& c : o->components())
                    if ((t = dynamic_cast<T*>(c.get()))) break;
                if (!t) {
                    ctx.Error(path, "the referenced object has no component of the wanted type");
                    if (owner) ctx.failedObjects.push_back(owner);
                    return;
                }
                *slot = Ref<T>(t);
            }
        });
    }
    static Json Write(const Ref<T>& r);
};

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static std::string Name() { return "asset"; }
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx, const std::string& path) {
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) {
            ctx.Error(path, "expected an asset path, got " + JsonTypeName(j));
            return;
        }
        if (!ctx.loadAsset) {
            ctx.Error(path, "asset references cannot be resolved here");
            return;
        }
        std::string err;
        auto a = ctx.loadAsset(j.get<std::string>(), err);
        if (!a) {
            ctx.Error(path, err.empty() ? "unknown asset \"" + j.get<std::string>() + "\"" : err);
            return;
        }
        out = std::dynamic_pointer_cast<T>(a);
        if (!out) ctx.Error(path, "asset \"" + j.get<std::string>() + "\" is not of the wanted type");
    }
    static Json Write(const std::shared_ptr<T>& a) { return a ? Json(a->assetPath()) : Json(nullptr); }
};

template <detail::Reflected T>
struct Codec<T, std::enable_if_t<!std::is_base_of_v<DataAsset, T> && !std::is_base_of_v<Component, T>>> {
    static const TypeInfo& Info();
    static std::string Name() { return Info().name; }
    static void Read(const Json& j, T& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) {
            ctx.Error(path, "expected an object (" + Name() + "), got " + JsonTypeName(j));
            return;
        }
        Info().Read(&out, j, ctx, path);
    }
    static Json Write(const T& v) { return Info().Write(&v); }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static std::string Name() { return "map of " + Codec<T>::Name(); }
    static void Read(const Json& j, std::map<std::string, T>& out, LoadContext& ctx,
                     const std::string& path) {
        if (!j.is_object()) {
            ctx.Error(path, "expected an object, got " + JsonTypeName(j));
            return;
        }
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it)
            Codec<T>::Read(it.value(), out[it.key()], ctx, path + "." + it.key());
    }
    static Json Write(const std::map<std::string, T>& m) {
        Json o = Json::object();
        for (auto& [k, v] : m)
            o[k] = Codec<T>::Write(v);
        return o;
    }
};

/// The field list of one type: FieldTable<DayData>& f; f.Add("maximumActiveTasks",
/// &DayData::maximumActiveTasks, 2);
template <class C>
class FieldTable {
public:
    explicit FieldTable(TypeInfo& info) : _info(info) {}

    template <class M>
    FieldTable& Add(const char* name, M C::*member) {
        return AddImpl<M>(name, member, false, M{});
    }
    template <class M, class D>
    FieldTable& Add(const char* name, M C::*member, D&& def) {
        return AddImpl<M>(name, member, true, M(std::forward<D>(def)));
    }
    /// Marks the field added last as one the type needs set: f.Add("target", &Hint::target).Required().
    FieldTable& Required() {
        assert(!_info.fields.empty() && "Required() follows the field it marks");
        _info.fields.back().required = true;
        return *this;
    }
    /// A field behind a getter and a setter.
    template <class M, class G, class S>
    FieldTable& AddProperty(const char* name, G getter, S setter, M def) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<M>::Name();
        f.hasDefault = true;
        f.applyDefault = [setter, def](void* o) { (static_cast<C*>(o)->*setter)(def); };
        f.read = [setter](void* o, const Json& j, LoadContext& ctx, const std::string& path) {
            // On the heap: references inside resolve into it later, and the setter runs again then.
            auto v = std::make_shared<M>();
            size_t errorsBefore = ctx.errors.size();
            size_t fixupsBefore = ctx.fixups.size();
            Codec<M>::Read(j, *v, ctx, path);
            if (ctx.errors.size() != errorsBefore) {
                ctx.fixups.resize(fixupsBefore);
                return;
            }
            C* object = static_cast<C*>(o);
            (object->*setter)(*v);
            if (ctx.fixups.size() != fixupsBefore)
                ctx.AddFixup([object, setter, v] { (object->*setter)(*v); });
        };
        f.write = [getter](const void* o) { return Codec<M>::Write((static_cast<const C*>(o)->*getter)()); };
        _info.fields.push_back(std::move(f));
        return *this;
    }

private:
    template <class M>
    FieldTable& AddImpl(const char* name, M C::*member, bool hasDefault, M def) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<M>::Name();
        f.hasDefault = hasDefault;
        if (hasDefault) f.applyDefault = [member, def](void* o) { static_cast<C*>(o)->*member = def; };
        f.read = [member](void* o, const Json& j, LoadContext& ctx, const std::string& path) {
            Codec<M>::Read(j, static_cast<C*>(o)->*member, ctx, path);
        };
        f.write = [member](const void* o) { return Codec<M>::Write(static_cast<const C*>(o)->*member); };
        _info.fields.push_back(std::move(f));
        return *this;
    }
    TypeInfo& _info;
};

template <class T, class Base>
TypeInfo& TypeRegistry::Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    TypeInfo& t = *info;
    t.name = name;
    t.type = std::type_index(typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        t.base = Find(std::type_index(typeid(Base)));
        t.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        t.kind = TypeKind::Component;
        t.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        t.kind = TypeKind::Asset;
        t.fromAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.createAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    }
    _byType[t.type] = &t;
    _byName[name] = std::move(info);
    if constexpr (detail::Reflected<T>) {
        FieldTable<T> table(t);
        T::Reflect(table);
    }
    return t;
}

template <detail::Reflected T>
const TypeInfo&
Codec<T, std::enable_if_t<!std::is_base_of_v<DataAsset, T> && !std::is_base_of_v<Component, T>>>::Info() {
    static const TypeInfo* info = [] {
        if (auto* found = TypeRegistry::Instance().Find<T>()) return found;
        return static_cast<const TypeInfo*>(&TypeRegistry::Instance().Register<T>(typeid(T).name()));
    }();
    return *info;
}

template <class T>
Json Codec<Ref<T>>::Write(const Ref<T>& r) {
    T* p = r.Get();
    if (!p) return nullptr;
    return Json{{"path", p->transform().Path()}};
}

}  // namespace eng
