#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
template <class C>
class FieldTable;

/// Something a canvas draws: a colour over its rect transform, and whether touches stop on it.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// Off: touches pass through this graphic.
    bool raycastTarget = true;

    RectTransform& rectTransform() { return RectTransform::Ensure(gameObject()); }
    /// The nearest enabled canvas at or above it; null when it is on none.
    Canvas* canvas() const;
    /// A selectable's state tint, multiplied into the drawn colour (kept apart so `color` stays the game's).
    Color tint() const { return _tint; }
    void SetTint(Color c) {
        _tint = c;
        SetDirty();
    }
    /// The colour as drawn: colour, tint and the alpha of canvas groups above it.
    Color DrawnColor() const;

    /// Size a layout group gives it when it controls its children's size (0 when it has no natural size).
    virtual Vector2 preferredSize() const { return Vector2{0.f}; }
    /// Moves whenever what it draws may have changed: a setter (text, sprite, fill, tint, enabling) or a
    /// drawn field written directly. Unique across graphics, so a canvas keeps its vertices while it stays.
    uint64_t changeVersion() const;

    static void Reflect(FieldTable<Graphic>& f);

protected:
    void Awake() override { RectTransform::Ensure(gameObject()); }
    void OnEnable() override;
    void OnDisable() override;
    /// Setters of drawn properties call it.
    void SetDirty() { _stamp.Bump(); }
    /// The public fields that change what is drawn, folded into one number; compared when the version is
    /// read, since game code writes them without a setter.
    virtual uint64_t DrawnFieldsHash() const;
    /// Folds the bytes of `value` into `hash`.
    template <class T>
    static void Fold(uint64_t& hash, const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i)
            hash = (hash ^ p[i]) * 0x100000001B3ull;
    }

private:
    Color _tint = Color::White();
    mutable uint64_t _seenFields = 0;
    mutable ChangeStamp _stamp;
};

}  // namespace eng
