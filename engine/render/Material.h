#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace eng {

template <class C>
class FieldTable;

/// How a surface is drawn: a shader by name and its properties. Renderers share a material until one asks
/// for its own copy (Renderer::material()), so changing a shared material changes every renderer using it.
class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "Standard";
    /// The "_Color" property.
    Color color = Color::White();
    /// Offset and tiling of the main texture ("_MainTex").
    Vector2 mainTextureOffset{0.f, 0.f};
    Vector2 mainTextureScale{1.f, 1.f};
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, int> ints;
    std::vector<std::string> keywords;

    /// The main texture; one named in data loads from the sprites folder on first use.
    std::shared_ptr<Texture2D> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    const std::string& mainTextureName() const { return _mainTextureName; }
    void SetMainTextureName(std::string name);

    void SetFloat(const std::string& name, float v) {
        floats[name] = v;
        _stamp.Bump();
    }
    /// 0 when the property is not set.
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int v) {
        ints[name] = v;
        _stamp.Bump();
    }
    int GetInt(const std::string& name) const;
    /// "_Color" is the main colour.
    void SetColor(const std::string& name, Color c);
    /// Black (0, 0, 0, 0) when the property is not set.
    Color GetColor(const std::string& name) const;
    /// "_MainTex" is the main texture.
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;

    /// A private copy of every property; textures stay shared.
    std::shared_ptr<Material> Instantiate() const;
    /// True for a copy made by Instantiate (or by a renderer handing out its own material).
    bool isInstance() const { return _isInstance; }
    /// Moves whenever a drawn property changes, through a setter or a field written directly; unique
    /// across materials, so a renderer's cached draw data stays while its materials' versions do.
    uint64_t changeVersion() const;

    static void Reflect(FieldTable<Material>& f);

private:
    std::string _mainTextureName;
    mutable std::shared_ptr<Texture2D> _mainTexture;
    std::map<std::string, std::shared_ptr<Texture2D>> _textures;
    bool _isInstance = false;
    // The drawn fields as last seen: they are public, so writes that skip the setters are caught here.
    struct Drawn {
        std::string shader;
        Color color;
        Vector2 offset, scale;
        bool operator==(const Drawn&) const = default;
    };
    mutable Drawn _seen;
    mutable ChangeStamp _stamp;
};

/// Per-renderer property overrides that leave the material shared (what the back end applies on top).
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    void SetColor(const std::string& name, Color c) { colors[name] = c; }
    void SetVector(const std::string& name, Vector4 v) { vectors[name] = v; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) { textures[name] = std::move(t); }
    /// The fallback when the block does not hold the property.
    float GetFloat(const std::string& name, float fallback = 0.f) const;
    Color GetColor(const std::string& name, Color fallback = Color::Clear()) const;
    Vector4 GetVector(const std::string& name, Vector4 fallback = Vector4{0.f}) const;
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    bool isEmpty() const { return floats.empty() && colors.empty() && vectors.empty() && textures.empty(); }
    void Clear();

    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
};

}  // namespace eng
