#include "engine/render/RenderLists.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

namespace {

// Creation order keeps the draw order and the chosen light what a search of the world would give; it
// also finds an entry by binary search, so loading and unloading a big scene stays cheap.
template <class T>
auto Find(std::vector<T*>& list, const Object* item) {
    return std::lower_bound(list.begin(), list.end(), item->GetInstanceID(),
                            [](const T* a, uint64_t id) { return a->GetInstanceID() < id; });
}

template <class T>
void Insert(std::vector<T*>& list, T* item) {
    auto at = Find(list, item);
    if (at == list.end() || *at != item) list.insert(at, item);
}

template <class T>
void Erase(std::vector<T*>& list, const Object* item) {
    auto at = Find(list, item);
    if (at != list.end() && static_cast<const Object*>(*at) == item) list.erase(at);
}

// The kind is looked up once, here, rather than by every frame that draws.
template <class T>
void AddIfKind(std::vector<T*>& list, Renderer& r) {
    if (auto* t = dynamic_cast<T*>(&r)) Insert(list, t);
}

}  // namespace

void RenderLists::Add(Renderer& r) {
    Insert(_renderers, &r);
    AddIfKind(_meshes, r);
    AddIfKind(_skinned, r);
    AddIfKind(_lines, r);
    AddIfKind(_trails, r);
}
void RenderLists::Remove(Renderer& r) {
    Erase(_renderers, &r);
    Erase(_meshes, &r);
    Erase(_skinned, &r);
    Erase(_lines, &r);
    Erase(_trails, &r);
}
void RenderLists::Add(Light& l) {
    Insert(_lights, &l);
}
void RenderLists::Remove(Light& l) {
    Erase(_lights, &l);
}
void RenderLists::Add(Outline& o) {
    Insert(_outlines, &o);
}
void RenderLists::Remove(Outline& o) {
    Erase(_outlines, &o);
}
void RenderLists::Add(ParticleSystem& p) {
    Insert(_particles, &p);
}
void RenderLists::Remove(ParticleSystem& p) {
    Erase(_particles, &p);
}

template <class T>
void RenderLists::Enabled(T& component, bool on) {
    if (on)
        component.world().template System<RenderLists>().Add(component);
    else if (auto* lists = component.world().template TrySystem<RenderLists>())
        lists->Remove(component);
}

template void RenderLists::Enabled<Renderer>(Renderer&, bool);
template void RenderLists::Enabled<Light>(Light&, bool);
template void RenderLists::Enabled<Outline>(Outline&, bool);
template void RenderLists::Enabled<ParticleSystem>(ParticleSystem&, bool);

}  // namespace eng
