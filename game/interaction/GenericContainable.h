#pragma once

#include <functional>

#include "game/interaction/GenericBasePickable.h"

namespace game {

/// A prop that sits in a holder and tells the holder, once, when it is taken out.
class GenericContainable : public GenericBasePickable, public IContainable {
public:
    void SetOnContainedPickUp(std::function<void()> callback) override {
        _onContainedPickUp = std::move(callback);
    }
    std::function<void()> OnContainedPickUp() override { return _onContainedPickUp; }

    void OnPickUp(eng::Transform& hand) override {
        GenericBasePickable::OnPickUp(hand);
        // Cleared before the call so a holder that parks the prop again can hand in a new callback.
        if (auto callback = std::exchange(_onContainedPickUp, nullptr)) callback();
    }

private:
    std::function<void()> _onContainedPickUp;
};

}  // namespace game
