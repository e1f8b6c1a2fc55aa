/*
 * Opens one of three panels per use, in a fixed cycle. OpenNext walks the cycle from `_next`, asks
 * CanOpen whether each offer has something to give, and passes the first that does to Open, which
 * raises the panel event. `_next` is kept between uses, so the following use carries on after the
 * offer just opened.
 */
#include "game/rewards/OffersBoard.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/framework/EventManager.h"
#include "game/framework/SavedDay.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/QuickTask.h"
#include "game/rewards/UI_PopUp_SpecialOutfits.h"

namespace game {

void OffersBoard::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    OpenNext();
}

// Relax has no condition, so one full turn of the cycle always finds an offer to open.
bool OffersBoard::CanOpen(Offer offer) const {
    switch (offer) {
        case Offer::Outfits: {
            const PopUpRotation* r = rotation.Get();
            return r && r->OutfitsAvailable();
        }
        case Offer::QuickTask:
            return quickTasks && !quickTasks->Qualifying(SavedDayNumber()).empty();
        case Offer::Relax:
            return true;
    }
    return false;
}

std::optional<OffersBoard::Offer> OffersBoard::OpenNext() {
    for (int tried = 0; tried < kOfferCount; ++tried) {
        const Offer offer = static_cast<Offer>(_next);
        // Advances before the test, so a skipped offer also gives up its turn. From 0, with no
        // outfits and no qualifying task, Relax opens on the third try and `_next` is 0 again.
        _next = (_next + 1) % kOfferCount;
        if (!CanOpen(offer)) continue;
        Open(offer);
        // Names the offer chosen, even if no panel came up for it.
        return offer;
    }
    return std::nullopt;
}

eng::SceneObject* OffersBoard::Open(Offer offer) {
    using OpenPanel = decltype(EventManager::UI::OpenPanel);
    OpenPanel& open = EventManager::UI::OpenPanel;
    switch (offer) {
        case Offer::Outfits: {
            eng::SceneObject* panel =
                open.Raise(UIPanels::UI_Popup_SpecialOutfits, CanvasType::Overlay).value_or(nullptr);
            UI_PopUp_SpecialOutfits* popup = panel ? panel->GetComponent<UI_PopUp_SpecialOutfits>() : nullptr;
            // The popup gets its outfits only after it has opened, since the component is found on
            // the panel that the event returns.
            if (popup && rotation.Get()) popup->Init(rotation.Get()->outfits);
            return panel;
        }
        case Offer::QuickTask:
            return open.Raise(UIPanels::UI_Popup_QuickTask, CanvasType::Overlay).value_or(nullptr);
        case Offer::Relax:
            return open.Raise(UIPanels::UI_RelaxPanel, CanvasType::Overlay).value_or(nullptr);
    }
    return nullptr;
}

void OffersBoard::Reflect(eng::FieldTable<OffersBoard>& f) {
    f.Add("rotation", &OffersBoard::rotation).Add("quickTasks", &OffersBoard::quickTasks);
}

}  // namespace game
