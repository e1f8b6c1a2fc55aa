#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/framework/EventPayloads.h"
#include "game/interaction/ItemType.h"

namespace eng {
class AudioClip;
}

namespace game {

class CustomizationItemSO;
/// Build-mode furniture categories; the rewards code gives the values.
enum class BuildModeCategoryType : int;

// The hands reach world objects only through these; a class opts into a behaviour by declaring the
// contract, so the base classes' methods alone never make an object highlight or show its name.

class IPickable;

/// Something the held item (or an empty hand) can be used on.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// Using an item here takes it out of the hand.
    virtual bool IsInteractionEndPoint() = 0;
    virtual bool HasIdleAction() = 0;
    virtual std::vector<game::ItemType> RequiredItems() = 0;
    /// `pickable` is the held item, or null for an empty hand.
    virtual bool CanInteract(IPickable* pickable) = 0;
    virtual void Interact(IPickable* pickable) = 0;
};

/// A prop the hand can hold.
class IPickable {
public:
    virtual ~IPickable() = default;
    virtual eng::Transform& Transform() = 0;
    virtual game::ItemType ItemType() = 0;
    virtual void OnPickUp(eng::Transform& bodyPart) = 0;
};

/// A held prop that may be put down.
class IDropabble {
public:
    virtual ~IDropabble() = default;
    virtual bool CanDrop() = 0;
    virtual void SetCanDrop(bool value) = 0;
    virtual void OnDrop() = 0;
};

/// A held prop that may be thrown.
class IThrowable {
public:
    virtual ~IThrowable() = default;
    virtual bool CanThrow() = 0;
    virtual void OnThrow(eng::Vector3 force) = 0;
};

/// A held prop that reacts when an interactable uses it.
class IUsable {
public:
    virtual ~IUsable() = default;
    virtual void OnUse() = 0;
};

/// Shows an outline while aimed at.
class IHighlight {
public:
    virtual ~IHighlight() = default;
    virtual void OnHighlightStart() = 0;
    virtual void OnHighlightEnd() = 0;
};

/// Shows a name prompt while aimed at.
class IName {
public:
    virtual ~IName() = default;
    virtual std::string Name() = 0;
};

/// A prop that turns into another item kind (an empty mug becomes a filled one).
class IChangeable {
public:
    virtual ~IChangeable() = default;
    virtual void ChangeItemType(game::ItemType itemType) = 0;
};

/// A prop sitting in a holder; the holder learns through the callback when it is taken out.
class IContainable {
public:
    virtual ~IContainable() = default;
    virtual void SetOnContainedPickUp(std::function<void()> callback) = 0;
    virtual std::function<void()> OnContainedPickUp() = 0;
};

/// A use gated by a rewarded advertisement (power-up stations, the spin wheel).
class IInteractionAd {
public:
    virtual ~IInteractionAd() = default;
    virtual std::shared_ptr<CustomizationItemSO> Item() = 0;
    virtual PowerupType Type() = 0;
    virtual bool EmptyHands() = 0;
    virtual bool Enabled() = 0;
    virtual std::shared_ptr<eng::AudioClip> RewardClip() = 0;
    virtual void StopAdFill() = 0;
    /// Whether the interact button carries the video badge while this is in view; stations always do.
    virtual bool ShouldShowAdIcon() { return true; }
};

/// An object with furniture variants in build mode.
class IBuildable {
public:
    virtual ~IBuildable() = default;
    virtual BuildModeCategoryType GetCategoryType() = 0;
};

/// A holder that can receive the baby at day start.
class IPositioner {
public:
    virtual ~IPositioner() = default;
    virtual void SetPosition(eng::Transform& transform) = 0;
};

}  // namespace game
