#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "game/interaction/BaseInteractable.h"

namespace eng {
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PopUpRotation;
class QuickTaskList;

/// The offers board on the living room wall: each use with an empty hand opens the next of the
/// special outfits, the quick task and the relax panel, passing over an offer that has nothing to give.
class OffersBoard : public BaseInteractable {
public:
    enum class Offer : int { Outfits = 0, QuickTask = 1, Relax = 2 };
    static constexpr int kOfferCount = 3;

    /// Holds the outfits the outfits popup offers.
    eng::Ref<PopUpRotation> rotation;
    /// The quick-task popup's own list, asked whether a task qualifies for the saved day.
    std::shared_ptr<QuickTaskList> quickTasks;
    /// The offer the next use tries first.
    int _next = 0;

    void IdleInteraction(IPickable* pickable) override;
    /// Opens the next offer that can open; the one opened, or none.
    std::optional<Offer> OpenNext();
    bool CanOpen(Offer offer) const;

    static void Reflect(eng::FieldTable<OffersBoard>& f);

private:
    eng::SceneObject* Open(Offer offer);
};

}  // namespace game
