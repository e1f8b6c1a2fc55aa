/*
 * Finds the canvas a graphic draws on, works out its final colour and keeps the version number
 * that tells a canvas when to rebuild. Changes reach that version two ways: setters and enabling
 * bump the stamp at once, while direct writes to public fields are caught by comparing hashes when
 * the version is read.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace eng {

Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Color Graphic::DrawnColor() const {
    Color c = color * _tint;
    c.a *= CanvasGroup::AlphaFor(gameObject());
    return c;
}

void Graphic::OnEnable() {
    SetDirty();
    UISystem::MarkStructureChanged();
}
void Graphic::OnDisable() {
    SetDirty();
    UISystem::MarkStructureChanged();
}

uint64_t Graphic::DrawnFieldsHash() const {
    uint64_t h = 0xCBF29CE484222325ull;
    Fold(h, color);
    return h;
}

uint64_t Graphic::changeVersion() const {
    // Reading is what detects a direct write, so a colour changed and put back between two reads
    // leaves the version alone.
    if (uint64_t fields = DrawnFieldsHash(); fields != _seenFields) {
        _seenFields = fields;
        _stamp.Bump();
    }
    return _stamp.value();
}

void Graphic::Reflect(FieldTable<Graphic>& f) {
    f.Add("color", &Graphic::color, Color::White());
    f.Add("raycastTarget", &Graphic::raycastTarget, true);
}

}  // namespace eng
