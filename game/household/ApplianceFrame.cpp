/*
 * Counts the locks an appliance holds on the player's input and interaction buttons, and runs its
 * timed steps as tween sequences. Lock and Unlock raise the hub's events, Play keeps a handle to
 * each sequence it starts, and CutShort uses the handles and the count together to end a use
 * early.
 */
#include "game/household/ApplianceFrame.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/MovementController.h"

namespace game {

void ApplianceFrame::Lock(LockOrder order) {
    ++_locks;
    if (order == LockOrder::InputFirst) {
        EventManager::InputEvents::DisableInput.Raise();
        EventManager::UI::HideInteractionUI.Raise();
    } else {
        EventManager::UI::HideInteractionUI.Raise();
        EventManager::InputEvents::DisableInput.Raise();
    }
}

void ApplianceFrame::Unlock() {
    // A repeated or late call raises nothing, so it cannot switch on input that something else has
    // locked.
    if (_locks == 0) return;
    --_locks;
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::UI::ShowInteractionUI.Raise();
}

void ApplianceFrame::Play(eng::Behaviour& owner, std::vector<Step> steps) {
    // Ended sequences are dropped first, so the list does not grow with every use.
    std::erase_if(_sequences, [](const eng::TweenHandle& s) { return !s.IsActive(); });
    eng::SequenceHandle sequence = eng::Tween::Sequence();
    // Times count from the start of the sequence, not from the previous step: steps at 0.5 and 2
    // run 1.5 seconds apart.
    for (Step& step : steps)
        sequence.InsertCallback(step.at, std::move(step.run));
    sequence.SetTarget(owner);
    _sequences.push_back(sequence);
}

void ApplianceFrame::CutShort(const eng::Behaviour& owner) {
    // Killed before the unlock, so that no remaining step runs for an appliance that is going
    // away.
    for (const eng::TweenHandle& s : _sequences)
        s.Kill();
    _sequences.clear();
    if (_locks == 0) return;
    eng::Log::Warning("{}: went away during its use; the player gets input back", owner.transform().Path());
    // Several locks are given back as one: a count of 3 becomes 1, then Unlock takes it to 0 and
    // raises the events once.
    _locks = 1;
    Unlock();
}

bool ApplianceFrame::CheckReferences(const eng::Behaviour& owner,
                                     std::initializer_list<std::pair<std::string_view, bool>> references) {
    bool all = true;
    for (const auto& [field, present] : references) {
        if (present) continue;
        eng::Log::Warning("{}: {} is not set; the appliance refuses every use", owner.transform().Path(),
                          field);
        all = false;
    }
    return all;
}

PlayerReferenceManager* PlayerParts::Refs() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerReferenceManager.Get() : nullptr;
}

MovementController* PlayerParts::Body() {
    PlayerReferenceManager* refs = Refs();
    return refs ? refs->playerMovement.Get() : nullptr;
}

}  // namespace game
