#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace eng {

class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class LineRenderer;
class TrailRenderer;
class Light;
class Outline;
class ParticleSystem;

/// What the world draws, kept by the components themselves as they are enabled and disabled, so a frame
/// reads lists instead of searching the world. Each list is in component creation order.
class RenderLists : public WorldSystem {
public:
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    /// The renderers again, by kind.
    const std::vector<MeshRenderer*>& meshRenderers() const { return _meshes; }
    const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return _skinned; }
    const std::vector<LineRenderer*>& lineRenderers() const { return _lines; }
    const std::vector<TrailRenderer*>& trailRenderers() const { return _trails; }
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<Outline*>& outlines() const { return _outlines; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }

    /// Engine use: the components' OnEnable and OnDisable.
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(Outline& o);
    void Remove(Outline& o);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    /// Engine use: adds on enable and removes on disable, for components of `component`'s world.
    template <class T>
    static void Enabled(T& component, bool on);

private:
    std::vector<Renderer*> _renderers;
    std::vector<MeshRenderer*> _meshes;
    std::vector<SkinnedMeshRenderer*> _skinned;
    std::vector<LineRenderer*> _lines;
    std::vector<TrailRenderer*> _trails;
    std::vector<Light*> _lights;
    std::vector<Outline*> _outlines;
    std::vector<ParticleSystem*> _particles;
};

}  // namespace eng
