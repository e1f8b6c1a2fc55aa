#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/progression/Expression.h"

namespace eng {
class SkinnedMeshRenderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A character's face on blend shapes: timed expressions, held expressions and a blink loop.
class ExpressionsHandler : public eng::Behaviour {
public:
    /// The face shapes this component knows.
    enum class BlendShapes { Anger = 0, Smile = 1, Sad = 2, Eyelid1 = 3, Eyelid2 = 4 };

    struct ShapeIndex {
        BlendShapes shape = BlendShapes::Anger;
        int index = 0;
        static void Reflect(eng::FieldTable<ShapeIndex>& f);
    };
    struct ExpressionValue {
        Expression expression = Expression::None;
        int value = 100;
        static void Reflect(eng::FieldTable<ExpressionValue>& f);
    };

    bool canBlink = true;
    eng::Ref<eng::SkinnedMeshRenderer> _mesh;
    /// Blend-shape index on the mesh for each known shape; shapes left out are skipped.
    std::vector<ShapeIndex> expresssionIndex;
    /// Target weight per expression; one left out uses 100.
    std::vector<ExpressionValue> expressionValues;
    std::map<int, eng::TweenHandle> _shapeAnimations;
    eng::SequenceHandle eyeblink;

    /// Shows the expression's shape for `duration` seconds, then lets it fall back.
    void Express(Expression exp, float duration);
    /// Holds the expression's shape until the next reset.
    void SetFacialExpression(Expression exp);
    void GiveExpression(int index, float time, int value);
    void SetExpression(int index, int value);
    void ResetExpression(std::function<void()> then = {});
    void BlinkEye();

    static void Reflect(eng::FieldTable<ExpressionsHandler>& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// -1 when the shape is not mapped.
    int IndexOf(BlendShapes shape) const;
    int WeightFor(Expression exp) const;
    float Weight(int index) const;
    void SetWeight(int index, float weight);
    eng::TweenHandle AnimateShape(int index, float from, float to);
};

}  // namespace game
