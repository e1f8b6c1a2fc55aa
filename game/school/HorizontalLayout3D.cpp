/*
 * Places child objects in a row along one local axis. Start, and LateUpdate when the child list
 * differs, call Rebuild, which collects the active children, sorts them, adds up the row's length,
 * finds its start and then walks a cursor from box to box. Children without a box collider take no
 * space and are not moved.
 */
#include "game/school/HorizontalLayout3D.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"

namespace game {

namespace {
const eng::BoxCollider* BoxOf(const eng::Transform& t) {
    return t.gameObject().GetComponent<eng::BoxCollider>();
}
}  // namespace

void HorizontalLayout3D::Start() {
    if (rebuildOnStart) Rebuild(true);
    // Taken after the first layout, so the next LateUpdate does not see a change and lay the row
    // out again.
    _seen = CurrentChildren();
}

std::vector<const eng::Transform*> HorizontalLayout3D::CurrentChildren() const {
    std::vector<const eng::Transform*> list;
    const eng::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        list.push_back(t.GetChild(i));
    return list;
}

// Compares pointers in order, so adding, removing or reordering children triggers a pass, while
// switching one on or off does not and needs a call to Rebuild or Refresh. The stored pointers are
// only compared, never dereferenced.
void HorizontalLayout3D::LateUpdate() {
    if (!rebuildOnChildrenChanged) return;
    std::vector<const eng::Transform*> now = CurrentChildren();
    if (now == _seen) return;
    _seen = std::move(now);
    Rebuild(true);
}

void HorizontalLayout3D::CollectChildren() {
    children.clear();
    const eng::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* c = t.GetChild(i); c && c->gameObject().activeSelf()) children.emplace_back(c);
}

void HorizontalLayout3D::SortChildren() {
    auto alive = [](const eng::Ref<eng::Transform>& r) { return r.Get() != nullptr; };
    // Dead references go first because both sorts dereference their entries.
    std::erase_if(children, [&](const auto& r) { return !alive(r); });
    if (sortMode == LayoutSortMode::ByName)
        std::ranges::stable_sort(children, {}, [](const auto& r) { return r->gameObject().name; });
    else if (sortMode == LayoutSortMode::ByHierarchy)
        std::ranges::stable_sort(children, {}, [](const auto& r) { return r->GetSiblingIndex(); });
}

float HorizontalLayout3D::GetAxisSize(eng::Vector3 size) const {
    // The enum values 0, 1 and 2 double as the vector's component index.
    return size[static_cast<int>(axis)];
}

void HorizontalLayout3D::SetAxis(eng::Vector3& pos, float value) const {
    pos[static_cast<int>(axis)] = value;
}

float HorizontalLayout3D::CalculateTotalSize() const {
    float total = paddingStart + paddingEnd;
    for (size_t i = 0; i < children.size(); ++i) {
        const eng::Transform* c = children[i].Get();
        const eng::BoxCollider* box = c ? BoxOf(*c) : nullptr;
        if (!box) continue;
        total += GetAxisSize(box->bounds().size());
        if (i + 1 < children.size()) total += spacing;
    }
    return total;
}

// For two boxes of length 1 with spacing 0.2 and paddings of 0.1 the total is 2.4. Start then
// begins at 0.1, Center at 0.1 - 1.2 = -1.1 and End at -2.3, which puts the last box's far edge at
// -0.1.
float HorizontalLayout3D::GetStartPosition(float totalSize) const {
    switch (alignment) {
        case LayoutAlignment::Start:
            return paddingStart;
        case LayoutAlignment::Center:
            return paddingStart - totalSize / 2.f;
        case LayoutAlignment::End:
            return paddingStart - totalSize;
    }
    return paddingStart;
}

void HorizontalLayout3D::Rebuild(bool animate) {
    CollectChildren();
    SortChildren();
    float cursor = GetStartPosition(CalculateTotalSize());
    for (const auto& ref : children) {
        eng::Transform* c = ref.Get();
        const eng::BoxCollider* box = c ? BoxOf(*c) : nullptr;
        if (!box) continue;
        const float half = GetAxisSize(box->bounds().size()) / 2.f;
        // The cursor stands at a box's near edge and the child goes half a box further: starting
        // from -1.1, two boxes of length 1 with spacing 0.2 land at -0.6 and 0.6.
        cursor += half;
        eng::Vector3 pos = c->localPosition();
        SetAxis(pos, cursor);
        if (animate)
            eng::DOLocalMove(*c, pos, kMoveSeconds).SetEase(eng::Ease::OutCubic);
        else
            c->SetLocalPosition(pos);
        cursor += half + spacing;
    }
}

void HorizontalLayout3D::Reflect(eng::FieldTable<HorizontalLayout3D>& f) {
    using H = HorizontalLayout3D;
    f.Add("axis", &H::axis, LayoutAxis::X)
        .Add("alignment", &H::alignment, LayoutAlignment::Center)
        .Add("sortMode", &H::sortMode, LayoutSortMode::ByHierarchy)
        .Add("spacing", &H::spacing, 0.2f)
        .Add("paddingStart", &H::paddingStart, 0.1f)
        .Add("paddingEnd", &H::paddingEnd, 0.1f)
        .Add("rebuildOnStart", &H::rebuildOnStart, true)
        .Add("rebuildOnChildrenChanged", &H::rebuildOnChildrenChanged, true);
}

}  // namespace game
