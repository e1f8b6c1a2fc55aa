#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/time/tween/TweenBase.h"

namespace eng {

/// Tweens and callbacks laid out on one timeline. Children are controlled by the sequence only; its layout is
/// fixed once it starts.
class SequenceTween final : public TweenBase {
public:
    /// Each returns false (and logs) when the child cannot be added: already started, already nested, the
    /// sequence itself, or a sequence that has started.
    bool Append(const std::shared_ptr<TweenBase>& child);
    bool Join(const std::shared_ptr<TweenBase>& child);
    bool Insert(double time, const std::shared_ptr<TweenBase>& child);
    bool Prepend(const std::shared_ptr<TweenBase>& child);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double time, std::function<void()> callback);

protected:
    void RenderSpan(int loop, double from, double to, bool fire) override;
    void OnLoopRestart() override;
    void ResetToStart() override;
    void OnKilled() override;

private:
    struct Child {
        double start;
        std::shared_ptr<TweenBase> node;
        std::function<void()> callback;
        uint32_t order;
    };
    bool CanBuild() const;
    bool Adopt(const std::shared_ptr<TweenBase>& child);
    void Place(double start, std::shared_ptr<TweenBase> node, std::function<void()> callback);
    void Shift(double seconds);
    void RenderLocal(double from, double to, bool fire);

    std::vector<Child> _children;
    double _lastStart = 0.0;
    uint32_t _nextOrder = 0;
    bool _sorted = true;
    bool _freshLoop = true;
};

}  // namespace eng
