/*
 * Moves a character's face by fading blend-shape weights on its skinned mesh. A requested
 * expression is mapped to a face shape, then to a mesh index and a weight; ResetExpression first
 * fades the face to 0 and the new shape rises afterwards. Express lets it fall back after a while,
 * SetFacialExpression leaves it there. Blinking is a separate endless sequence on the eyelids,
 * which Sleep stops. Callbacks hold a Ref and test it, since they may outlive the component.
 */
#include "game/progression/ExpressionsHandler.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/tween/Tween.h"

namespace game {

namespace {
constexpr float kShapeFade = 0.2f;
constexpr float kBlinkHalf = 0.2f;
constexpr float kBlinkClosed = 100.f;
}  // namespace

int ExpressionsHandler::IndexOf(BlendShapes shape) const {
    auto it = std::ranges::find(expresssionIndex, shape, &ShapeIndex::shape);
    // -1 means the face has no such shape; callers test for it before using the index.
    return it == expresssionIndex.end() ? -1 : it->index;
}

int ExpressionsHandler::WeightFor(Expression exp) const {
    auto it = std::ranges::find(expressionValues, exp, &ExpressionValue::expression);
    return it == expressionValues.end() ? 100 : it->value;
}

float ExpressionsHandler::Weight(int index) const {
    eng::SkinnedMeshRenderer* mesh = _mesh.Get();
    return mesh ? mesh->GetBlendShapeWeight(index) : 0.f;
}

void ExpressionsHandler::SetWeight(int index, float weight) {
    if (eng::SkinnedMeshRenderer* mesh = _mesh.Get()) mesh->SetBlendShapeWeight(index, weight);
}

eng::TweenHandle ExpressionsHandler::AnimateShape(int index, float from, float to) {
    eng::Ref<ExpressionsHandler> self(this);
    SetWeight(index, from);
    return eng::Tween::To<float>(
        gameObject(), [self, index] { return self ? self->Weight(index) : 0.f; },
        [self, index](float w) {
            if (self) self->SetWeight(index, w);
        },
        to, kShapeFade);
}

void ExpressionsHandler::ResetExpression(std::function<void()> then) {
    for (auto& [index, tween] : _shapeAnimations)
        tween.Kill();
    for (const ShapeIndex& s : expresssionIndex)
        AnimateShape(s.index, Weight(s.index), 0.f);
    if (!then) return;
    eng::Ref<ExpressionsHandler> self(this);
    // The wait equals the fade, so the new expression starts as the old one reaches 0.
    eng::Tween::DelayedCall(kShapeFade, [self, then = std::move(then)] {
        if (self) then();
    });
}

void ExpressionsHandler::GiveExpression(int index, float time, int value) {
    if (!_mesh) return;
    eng::Ref<ExpressionsHandler> self(this);
    ResetExpression([self, index, time, value] {
        // self needs no test here: ResetExpression checks its own Ref to the same object just
        // before the call. With a time of 2 the whole takes 2.6 s: 0.2 reset, 0.2 rise, 2 hold,
        // 0.2 fall.
        float rest = self->Weight(index);
        self->_shapeAnimations[index] =
            self->AnimateShape(index, rest, static_cast<float>(value)).OnComplete([self, index, time, rest] {
                if (self) self->AnimateShape(index, self->Weight(index), rest).SetDelay(time);
            });
    });
}

void ExpressionsHandler::SetExpression(int index, int value) {
    if (!_mesh) return;
    eng::Ref<ExpressionsHandler> self(this);
    ResetExpression([self, index, value] {
        self->_shapeAnimations[index] =
            self->AnimateShape(index, self->Weight(index), static_cast<float>(value));
    });
}

namespace {
// Which face shape an expression moves; Blink, Sleep and None move none.
bool ShapeOf(Expression exp, ExpressionsHandler::BlendShapes& shape) {
    using S = ExpressionsHandler::BlendShapes;
    switch (exp) {
        case Expression::Anger:
            shape = S::Anger;
            return true;
        // These three share one shape and can differ only by their weights in expressionValues.
        case Expression::Surprise:
        case Expression::Smile:
        case Expression::Laugh:
            shape = S::Smile;
            return true;
        case Expression::Sad:
            shape = S::Sad;
            return true;
        // shape stays unset here, so callers must check the result before reading it.
        default:
            return false;
    }
}
}  // namespace

void ExpressionsHandler::Express(Expression exp, float duration) {
    int value = WeightFor(exp);
    if (exp == Expression::Blink) {
        // Blink starts the endless loop, not a single blink, and a loop already running is left
        // alone. After Sleep has stopped the loop, this starts it again.
        if (canBlink && !eyeblink.IsActive()) BlinkEye();
        return;
    }
    BlendShapes shape;
    if (!ShapeOf(exp, shape)) return;
    int index = IndexOf(shape);
    if (index >= 0) GiveExpression(index, duration, value);
}

void ExpressionsHandler::SetFacialExpression(Expression exp) {
    int value = WeightFor(exp);
    if (exp == Expression::Sleep) {
        // A running blink would keep writing the lid weights and open the eyes again.
        eyeblink.Kill();
        eyeblink = {};
        // Two SetExpression calls in a row work because the second reset leaves the first one's
        // delayed callback in place, so both lids close.
        for (BlendShapes lid : {BlendShapes::Eyelid1, BlendShapes::Eyelid2})
            if (int index = IndexOf(lid); index >= 0) SetExpression(index, value);
        return;
    }
    BlendShapes shape;
    if (!ShapeOf(exp, shape)) return;
    if (int index = IndexOf(shape); index >= 0) SetExpression(index, value);
}

void ExpressionsHandler::BlinkEye() {
    eng::Ref<ExpressionsHandler> self(this);
    auto lids = [self](float w) {
        if (!self) return;
        for (BlendShapes lid : {BlendShapes::Eyelid1, BlendShapes::Eyelid2})
            if (int index = self->IndexOf(lid); index >= 0) self->SetWeight(index, w);
    };
    auto close = eng::Tween::Custom([] {}, [lids](float, float t) { lids(t * kBlinkClosed); }, kBlinkHalf,
                                    &gameObject());
    auto open = eng::Tween::Custom([] {}, [lids](float, float t) { lids((1.f - t) * kBlinkClosed); },
                                   kBlinkHalf, &gameObject());
    // Drawn once per call, so the loop repeats the same gap: a pause of 3 makes a 3.4 s cycle.
    float pause = static_cast<float>(eng::Random::Range(2, 6));
    eyeblink = eng::Tween::Sequence();
    eyeblink.Append(close).Append(open).AppendInterval(pause).SetLoops(-1).SetTarget(gameObject());
}

void ExpressionsHandler::Start() {
    if (canBlink) BlinkEye();
}

void ExpressionsHandler::OnDestroy() {
    // The blink loop has no end of its own, so it must be stopped here.
    eyeblink.Kill();
    for (auto& [index, tween] : _shapeAnimations)
        tween.Kill();
}

void ExpressionsHandler::ShapeIndex::Reflect(eng::FieldTable<ShapeIndex>& f) {
    f.Add("shape", &ShapeIndex::shape, BlendShapes::Anger).Add("index", &ShapeIndex::index, 0);
}

void ExpressionsHandler::ExpressionValue::Reflect(eng::FieldTable<ExpressionValue>& f) {
    f.Add("expression", &ExpressionValue::expression, Expression::None)
        .Add("value", &ExpressionValue::value, 100);
}

void ExpressionsHandler::Reflect(eng::FieldTable<ExpressionsHandler>& f) {
    f.Add("canBlink", &ExpressionsHandler::canBlink, true)
        .Add("_mesh", &ExpressionsHandler::_mesh)
        .Add("expresssionIndex", &ExpressionsHandler::expresssionIndex)
        .Add("expressionValues", &ExpressionsHandler::expressionValues);
}

}  // namespace game
