/*
 * Runs the layout pass and answers size queries for it. Controllers register with the UI system
 * while enabled, and RunAll sorts the ones it is given by depth twice: deepest first to gather
 * sizes, then shallowest first to set rects. The size helpers read what the gathering step stored,
 * so they depend on that order.
 */
#include "engine/ui/LayoutController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace eng {

void LayoutController::OnEnable() {
    world().System<UISystem>().Register(*this);
}

void LayoutController::OnDisable() {
    // The system may be absent here, in which case there is nothing to unregister from.
    if (auto* ui = world().TrySystem<UISystem>()) ui->Unregister(*this);
}

void LayoutController::RunAll(const std::vector<LayoutController*>& controllers) {
    struct Item {
        LayoutController* c;
        int depth;
    };
    std::vector<Item> items;
    for (LayoutController* c : controllers) {
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        // Depth is the number of ancestors, so a controller on a root object gets 0.
        int d = 0;
        for (Transform* t = c->transform().parent(); t; t = t->parent())
            ++d;
        items.push_back({c, d});
    }
    // Children must gather before their parents, because a parent group adds up the sizes its
    // children have just worked out.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (auto& i : items)
        i.c->CalculateLayoutInput();
    // A parent sets its children's rects, and each child then places its own children inside the
    // new rect. Equal depths fall back to orderOnObject.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.c->orderOnObject() < b.c->orderOnObject();
    });
    // Checked again because an earlier SetLayout may have disabled a later controller. The list
    // holds raw pointers, so controllers must stay alive until the pass ends.
    for (auto& i : items)
        if (i.c->isActiveAndEnabled()) i.c->SetLayout();
}

namespace LayoutUtility {

namespace {
template <class F>
float Largest(RectTransform& rt, F get) {
    // Starting from 0 means a negative size never wins and an object with no layout components
    // yields 0.
    float v = 0.f;
    for (auto& comp : rt.gameObject().components()) {
        auto* b = dynamic_cast<Behaviour*>(comp.get());
        if (!b || !b->enabled() || b->IsDestroying()) continue;
        v = std::max(v, get(b));
    }
    return v;
}
}  // namespace

float GetPreferredSize(RectTransform& rt, int axis) {
    return Largest(rt, [&](Behaviour* b) {
        if (auto* g = dynamic_cast<Graphic*>(b)) return g->preferredSize()[axis];
        if (auto* l = dynamic_cast<LayoutController*>(b)) return l->preferredSize()[axis];
        return 0.f;
    });
}

float GetMinSize(RectTransform& rt, int axis) {
    // Graphics add no minimum, so an object with only an image or text can be asked to shrink to
    // 0.
    return Largest(rt, [&](Behaviour* b) {
        if (auto* l = dynamic_cast<LayoutController*>(b)) return l->minSize()[axis];
        return 0.f;
    });
}

std::vector<RectTransform*> ActiveChildren(RectTransform& rt) {
    std::vector<RectTransform*> out;
    for (Transform* c : rt.children())
        if (auto* r = dynamic_cast<RectTransform*>(c);
            r && c->gameObject().activeSelf() && !c->gameObject().IsDestroying())
            out.push_back(r);
    return out;
}

}  // namespace LayoutUtility
}  // namespace eng
