#include "engine/render/RenderLists.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Creation order keeps the draw order and the chosen light what a search of the world would give.
template <class T>
void Insert(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    list.insert(at, item);
}

}  // namespace

void RenderLists::Add(Renderer& r) {
    Insert(_renderers, &r);
}
void RenderLists::Remove(Renderer& r) {
    std::erase(_renderers, &r);
}
void RenderLists::Add(Light& l) {
    Insert(_lights, &l);
}
void RenderLists::Remove(Light& l) {
    std::erase(_lights, &l);
}
void RenderLists::Add(Outline& o) {
    Insert(_outlines, &o);
}
void RenderLists::Remove(Outline& o) {
    std::erase(_outlines, &o);
}
void RenderLists::Add(ParticleSystem& p) {
    Insert(_particles, &p);
}
void RenderLists::Remove(ParticleSystem& p) {
    std::erase(_particles, &p);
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
