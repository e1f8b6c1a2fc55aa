/*
 * Moves data between JSON and registered C++ types through per-field read and write functions.
 * TypeInfo::Read matches each JSON key to a field along the base chain and hands the value to that
 * field's codec, which reports problems to the LoadContext instead of throwing. Object references
 * cannot be resolved during that pass, so they are filed as fix-ups and run by RunFixups
 * afterwards. Until then the objects and field storage they point at must stay in place. The two
 * registries are process-wide and hand out pointers to their own entries.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

void LoadContext::Error(const std::string& path, const std::string& message) {
    errors.push_back(file + ": " + path + ": " + message);
    failures++;
}

void LoadContext::OutOfRange(const std::string& path, const std::string& message) {
    if (strictRanges)
        Error(path, message);
    else
        Log::Warning("{}: {}: {}", file, path, message);
}

// Outside a field read the fix-up is filed without a key, so DropFixups cannot find it later and
// it stays until RunFixups.
void LoadContext::AddFixup(std::function<void()> run) {
    if (readingField) fieldsWithFixups.emplace(readingObject, readingField);
    fixups.push_back(Fixup{readingObject, readingField, std::move(run)});
}

void LoadContext::RunFixups() {
    // A fix-up must not file another one: growing the vector here would invalidate the loop.
    for (auto& fix : fixups)
        fix.run();
    fixups.clear();
    fieldsWithFixups.clear();
}

void LoadContext::DropFixups(const void* object, const FieldInfo* field) {
    if (!fieldsWithFixups.erase({object, field})) return;
    std::erase_if(fixups, [&](const Fixup& f) { return f.object == object && f.field == field; });
}

EnumRegistry& EnumRegistry::Instance() {
    static EnumRegistry r;
    return r;
}

// When several names share a number, the first one registered is returned. The pointer leads into
// the registry, so it does not outlive a new registration of the same enumeration.
const std::string* EnumRegistry::Info::NameOf(long long v) const {
    for (auto& [n, x] : values)
        if (x == v) return &n;
    return nullptr;
}

const long long* EnumRegistry::Info::ValueOf(std::string_view n) const {
    for (auto& [name, x] : values)
        if (name == n) return &x;
    return nullptr;
}

const EnumRegistry::Info* EnumRegistry::Find(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

// Built on first use, so it is ready even for a call made during static initialisation.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Sorted by name, because the map is ordered.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : _byName)
        out.push_back(t.get());
    return out;
}

// The most derived match wins. The field found may belong to a base type, and its functions then
// expect a pointer already converted to that base, which this lookup does not do.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->AllFields();
    for (auto& f : fields)
        out.push_back(&f);
    return out;
}

// Base defaults go first, so a derived type's default has the last word where both touch the same
// state.
void TypeInfo::ApplyDefaults(void* object) const {
    if (base) base->ApplyDefaults(toBase(object));
    for (auto& f : fields)
        if (f.hasDefault) f.applyDefault(object);
}

// Keys are handled one by one: an unknown key or a failed value is reported and the rest are still
// read. Fields absent from the JSON keep their current value, which lets a second read act as an
// override.
void TypeInfo::Read(void* object, const Json& json, LoadContext& ctx, const std::string& path,
                    const std::vector<std::string>& reserved) const {
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        std::string fieldPath = path.empty() ? key : path + "." + key;
        // Find the declaring type so the object pointer is converted to it.
        void* target = object;
        const FieldInfo* field = nullptr;
        // The pointer moves up together with the type, since a base part may lie at another
        // address within the object. A field of the starting type is checked first and hides a
        // base field of the same name.
        for (const TypeInfo* t = this; t && !field; t = t->base) {
            for (auto& f : t->fields)
                if (f.name == key) {
                    field = &f;
                    break;
                }
            if (!field && t->base) target = t->toBase(target);
        }
        if (!field) {
            ctx.Error(fieldPath, "unknown field \"" + key + "\" of " + name);
            continue;
        }
        // Only a top-level field is read again (by an override); what sits inside it goes with it.
        bool topLevel = ctx.readingField == nullptr;
        // A struct inside a field comes back through Read with readingField already set, so its
        // references are filed under the outermost field. Reading a list of structs again thus
        // drops the fix-ups of all its elements before the list frees the slots they point at.
        if (topLevel) {
            ctx.DropFixups(target, field);
            ctx.readingObject = target;
            ctx.readingField = field;
        }
        field->read(target, it.value(), ctx, fieldPath);
        if (topLevel) {
            ctx.readingObject = nullptr;
            ctx.readingField = nullptr;
        }
    }
}

// Base fields are written first, so a derived field of the same name replaces the base value.
Json TypeInfo::Write(const void* object) const {
    Json out = base ? base->Write(toBase(const_cast<void*>(object))) : Json::object();
    for (auto& f : fields)
        out[f.name] = f.write(object);
    return out;
}

// Judging the written JSON works for each kind of field alike: an unset reference or asset writes
// null and an unset template writes an empty string. The early return spares types without
// required fields the cost of writing.
std::vector<std::string> TypeInfo::MissingRequired(const void* object) const {
    std::vector<std::string> missing;
    bool any = false;
    for (const FieldInfo* f : AllFields())
        any = any || f->required;
    if (!any) return missing;
    const Json written = Write(object);
    for (const FieldInfo* f : AllFields()) {
        if (!f->required) continue;
        // Indexing a const Json needs the key to exist; it does, because Write emits each field
        // that AllFields lists.
        const Json& v = written[f->name];
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) missing.push_back(f->name);
    }
    return missing;
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

// Takes a list of exactly n numbers or an object with the first n of x, y, z, w; further object
// keys are ignored. On failure `out` may be partly filled, so callers read into a local buffer and
// copy it only on true. n must not exceed 4.
bool detail::ReadFloats(const Json& j, float* out, int n, LoadContext& ctx, const std::string& path) {
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) {
            ctx.Error(path, "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                ctx.Error(path + "[" + std::to_string(i) + "]",
                          "expected a number, got " + JsonTypeName(j[i]));
                return false;
            }
            out[i] = NarrowToFloat(j[i], ctx, path + "[" + std::to_string(i) + "]");
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !it->is_number()) {
                ctx.Error(path, std::string("expected a number in \"") + names[i] + "\"");
                return false;
            }
            out[i] = NarrowToFloat(*it, ctx, path + "." + names[i]);
        }
        return true;
    }
    ctx.Error(path, "expected a list of " + std::to_string(n) + " numbers, got " + JsonTypeName(j));
    return false;
}

// The check comes before the cast because converting a double beyond the float range is undefined.
// For example, 1e39 becomes about 3.4e38 and is reported. NaN would pass through std::clamp
// unchanged, so it becomes 0.
float detail::NarrowToFloat(const Json& j, LoadContext& ctx, const std::string& path) {
    const double d = j.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isfinite(d) && std::abs(d) <= kMax) return static_cast<float>(d);
    const float clamped = std::isnan(d) ? 0.f : static_cast<float>(std::clamp(d, -kMax, kMax));
    ctx.OutOfRange(path, j.dump() + " is out of range; clamped to " + Json(clamped).dump());
    return clamped;
}

// A float without a fraction counts as whole: 3.0 is read as 3, while 3.5 returns false and leaves
// the error to the caller. With bounds 0 and 255, 300 gives 255, a report and still true.
bool detail::ReadWholeNumber(const Json& j, long double lo, long double hi, long double& out,
                             LoadContext& ctx, const std::string& path) {
    long double v = 0;
    // Unsigned is tested first because is_number_integer also holds for unsigned values, and those
    // above the long long maximum would not survive that conversion.
    if (j.is_number_unsigned())
        v = static_cast<long double>(j.get<unsigned long long>());
    else if (j.is_number_integer())
        v = static_cast<long double>(j.get<long long>());
    else if (j.is_number_float() && std::isfinite(j.get<double>()) &&
             std::trunc(j.get<double>()) == j.get<double>())
        v = static_cast<long double>(j.get<double>());
    else
        return false;
    out = std::clamp(v, lo, hi);
    // The sign picks the type for printing, so limits above the long long maximum are shown
    // correctly.
    if (out != v)
        ctx.OutOfRange(path, j.dump() + " is out of range; clamped to " +
                                 (out < 0 ? std::to_string(static_cast<long long>(out))
                                          : std::to_string(static_cast<unsigned long long>(out))));
    return true;
}

void Codec<Quaternion>::Read(const Json& j, Quaternion& out, LoadContext& ctx, const std::string& path) {
    float f[3];
    if (detail::ReadFloats(j, f, 3, ctx, path)) out = Euler(Vector3{f[0], f[1], f[2]});
}

Json Codec<Quaternion>::Write(const Quaternion& q) {
    Vector3 e = ToEuler(q);
    return Json::array({e.x, e.y, e.z});
}

void Codec<Color>::Read(const Json& j, Color& out, LoadContext& ctx, const std::string& path) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // Each pair of digits maps 0-255 to 0-1: "#FF8000" gives 1, about 0.502, 0 and alpha
            // 1. std::stoi throws when a pair does not start as a number; `out` is then still
            // untouched and the error below is reported.
            auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
            try {
                out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.f};
                return;
            } catch (...) {
            }
        }
        ctx.Error(path, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a list of three numbers is opaque.
        float f[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error(path + "[" + std::to_string(i) + "]",
                          "expected a number, got " + JsonTypeName(j[i]));
                return;
            }
            f[i] = detail::NarrowToFloat(j[i], ctx, path + "[" + std::to_string(i) + "]");
        }
        out = {f[0], f[1], f[2], f[3]};
        return;
    }
    ctx.Error(path, "expected a colour ([r, g, b, a] or \"#RRGGBB\"), got " + JsonTypeName(j));
}

Json Codec<Color>::Write(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// A null result has always been reported, with the resolver's own text or a general one, so
// callers need not add an error.
SceneObject* detail::ResolveRefObject(const Json& j,
                                      const std::function<SceneObject*(const Json&, std::string&)>& resolver,
                                      LoadContext& ctx, const std::string& path) {
    if (!resolver) {
        ctx.Error(path, "object references cannot be resolved here");
        return nullptr;
    }
    std::string err;
    SceneObject* o = resolver(j, err);
    if (!o) ctx.Error(path, err.empty() ? "unresolved reference " + j.dump() : err);
    return o;
}

}  // namespace eng
