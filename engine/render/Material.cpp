/*
 * Holds a material's properties by name and a version that tells renderers when to refresh.
 * "_Color" and "_MainTex" are routed to their own members, other names to maps. Setters bump the
 * stamp at once, while changeVersion also compares shader, colour, offset and scale with the
 * values it last saw. MaterialPropertyBlock uses the same lookup but carries no version.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace eng {

namespace {
// Uses find so that a missing name is not inserted. V is deduced from the fallback, which is why
// callers pass a typed empty pointer and not nullptr.
template <class M, class V>
V Lookup(const M& map, const std::string& name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

std::shared_ptr<Texture2D> Material::mainTexture() const {
    // The cached pointer is mutable so this const getter can fill it. A load that yields null is
    // not remembered, and the next call tries again.
    if (!_mainTexture && !_mainTextureName.empty()) _mainTexture = Texture2D::Load(_mainTextureName);
    return _mainTexture;
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    // The name must be read before the move below empties the pointer.
    _mainTextureName = texture ? texture->name : std::string{};
    _mainTexture = std::move(texture);
    _stamp.Bump();
}

void Material::SetMainTextureName(std::string name) {
    _mainTextureName = std::move(name);
    // Without this reset, mainTexture would go on returning the texture of the old name.
    _mainTexture.reset();
    _stamp.Bump();
}

float Material::GetFloat(const std::string& name) const {
    return Lookup(floats, name, 0.f);
}
int Material::GetInt(const std::string& name) const {
    return Lookup(ints, name, 0);
}

void Material::SetColor(const std::string& name, Color c) {
    // "_Color" never enters the map through here, so GetColor and the public field cannot
    // disagree.
    if (name == "_Color")
        color = c;
    else
        colors[name] = c;
    _stamp.Bump();
}

Color Material::GetColor(const std::string& name) const {
    return name == "_Color" ? color : Lookup(colors, name, Color::Clear());
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    if (name == "_MainTex")
        SetMainTexture(std::move(texture));
    else
        _textures[name] = std::move(texture);
    _stamp.Bump();
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    return name == "_MainTex" ? mainTexture() : Lookup(_textures, name, std::shared_ptr<Texture2D>{});
}

bool Material::HasProperty(const std::string& name) const {
    // The two built-in names count as present even when no main texture is set.
    return name == "_Color" || name == "_MainTex" || floats.count(name) || colors.count(name) ||
           ints.count(name) || _textures.count(name);
}

void Material::EnableKeyword(const std::string& keyword) {
    // The check prevents duplicates, but the version moves even if the keyword was already on.
    if (!IsKeywordEnabled(keyword)) keywords.push_back(keyword);
    _stamp.Bump();
}

void Material::DisableKeyword(const std::string& keyword) {
    // Removes every match, since the public list may have been given duplicates directly.
    std::erase(keywords, keyword);
    _stamp.Bump();
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

uint64_t Material::changeVersion() const {
    if (_seen.shader != shader || !(_seen.color == color) || _seen.offset != mainTextureOffset ||
        _seen.scale != mainTextureScale) {
        // If color is written directly from white to red, the next call stores red and bumps once;
        // the call after that finds no difference and returns the same number.
        _seen = {shader, color, mainTextureOffset, mainTextureScale};
        _stamp.Bump();
    }
    return _stamp.value();
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // Set on the copy only, so the shared original keeps its own flag.
    copy->_isInstance = true;
    return copy;
}

void Material::Reflect(FieldTable<Material>& f) {
    f.Add("shader", &Material::shader, std::string("Standard"))
        .Add("color", &Material::color, Color::White())
        .AddProperty<std::string>("mainTexture", &Material::mainTextureName, &Material::SetMainTextureName,
                                  std::string{})
        .Add("mainTextureOffset", &Material::mainTextureOffset, Vector2{0.f, 0.f})
        .Add("mainTextureScale", &Material::mainTextureScale, Vector2{1.f, 1.f})
        .Add("floats", &Material::floats)
        .Add("colors", &Material::colors)
        .Add("ints", &Material::ints)
        .Add("keywords", &Material::keywords);
}

// A stored 0 still wins; the fallback applies only when the name is absent.
float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
    return Lookup(floats, name, fallback);
}
Color MaterialPropertyBlock::GetColor(const std::string& name, Color fallback) const {
    return Lookup(colors, name, fallback);
}
Vector4 MaterialPropertyBlock::GetVector(const std::string& name, Vector4 fallback) const {
    return Lookup(vectors, name, fallback);
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(const std::string& name) const {
    return Lookup(textures, name, std::shared_ptr<Texture2D>{});
}

void MaterialPropertyBlock::Clear() {
    floats.clear();
    colors.clear();
    vectors.clear();
    textures.clear();
}

}  // namespace eng
