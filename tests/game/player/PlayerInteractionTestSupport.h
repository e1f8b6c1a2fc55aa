#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/EventManager.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameManager.h"
#include "game/framework/PowerupType.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/interaction/InteractionTypes.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerTypes.h"
#include "game/screens/UI_HUD.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// A target that only highlights and names itself, counting the highlight calls.
class Marker : public eng::Behaviour, public IHighlight, public IName {
public:
    // Separate counters let a test tell a highlight that was started twice from one that was ended
    // and started again.
    int starts = 0, ends = 0;
    void OnHighlightStart() override { ++starts; }
    void OnHighlightEnd() override { ++ends; }
    std::string Name() override { return gameObject().name; }
};

/// A power-up station stand-in that records whether its fill was stopped.
class Station : public eng::Behaviour, public IInteractionAd {
public:
    // Both flags are returned as they stand at each call, so a test can change the station's
    // answers between two interactions.
    bool emptyHands = true;
    bool enabledForAds = true;
    int stops = 0;
    std::shared_ptr<CustomizationItemSO> Item() override { return nullptr; }
    PowerupType Type() override { return PowerupType::Sprint; }
    bool EmptyHands() override { return emptyHands; }
    bool Enabled() override { return enabledForAds; }
    std::shared_ptr<eng::AudioClip> RewardClip() override { return nullptr; }
    void StopAdFill() override { ++stops; }
};

/// A prop that can be held but neither dropped nor thrown.
class KeptProp : public BasePickableObject, public IPickable {
public:
    // The qualified calls are needed: an unqualified Transform() here would call this override
    // again without end.
    eng::Transform& Transform() override { return BasePickableObject::Transform(); }
    // The return type is written game::ItemType because inside the class the plain name means this
    // method.
    game::ItemType ItemType() override { return BasePickableObject::ItemType(); }
    void OnPickUp(eng::Transform& hand) override { BasePickableObject::OnPickUp(hand); }
};

/// A player rig with a camera at eye height looking along +Z, a hand holder and a minimal HUD whose
/// interact, drop and rewarded-ad widgets are plain objects the test can read.
class HandsTest : public ::testing::Test {
public:
    // Types are registered before any object is built. Resources, the screen and the day flag are
    // static and outlive a test, so they are put back to a known state here. The HUD comes before
    // the rig because the rig never sets the hands' uiHUD; it has to be in the scene to be found.
    HandsTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterInteractionTypes();
        RegisterPlayerTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Screen::Reset();
        GameManager::isDayCompleted = false;
        BuildHud();
        BuildRig();
    }
    // This body runs before the members are destroyed, so the static state is reset while the test
    // world still exists.
    ~HandsTest() override {
        GameManager::isDayCompleted = false;
        eng::Layers::Reset();
    }

    eng::World& world() { return tw.world(); }

    // The HUD is kept inactive until its three widgets are assigned, so it does not wake with
    // empty references. The buttons are children that carry only a pointer listener; other widgets
    // of the HUD are left unset.
    void BuildHud() {
        eng::SceneObject* o = world().CreateObject("HUD", nullptr);
        o->SetActive(false);
        auto button = [&](const char* name) {
            eng::SceneObject* b = world().CreateObject(name, &o->transform());
            return b->AddComponent<ButtonPointerDownListener>();
        };
        hud = o->AddComponent<UI_HUD>();
        hud->interactionButton = button("InteractBtn");
        hud->dropButton = button("DropBtn");
        hud->radIcon = world().CreateObject("RadIcon", &o->transform());
        o->SetActive(true);
    }

    // Builds the chain Player, Main Camera, BothHands, HandPropHolder. Because the hands hang
    // below the camera, turning the view with AimAt also moves whatever is held. The player is
    // activated last, once the camera and the three hand references are set.
    void BuildRig() {
        eng::SceneObject* player = world().CreateObject("Player", nullptr);
        player->SetActive(false);
        eng::SceneObject* cam = world().CreateObject("Main Camera", &player->transform());
        cam->transform().SetLocalPosition({0.f, 1.6f, 0.f});
        camera = cam->AddComponent<eng::Camera>();
        bothHands = world().CreateObject("BothHands", &cam->transform());
        holder = &world().CreateObject("HandPropHolder", &bothHands->transform())->transform();
        hands = player->AddComponent<PlayerInteractionHandler>();
        hands->camera = camera;
        hands->bothHands = bothHands;
        hands->hand = &bothHands->transform();
        hands->handPropHolder = holder;
        player->SetActive(true);
    }

    /// A resting prop on the props layer, awoken after its data is set.
    template <class T = GenericBasePickable>
    T* MakeProp(const std::string& name, ItemType type, eng::Vector3 at) {
        // Placed returns the object inactive, which leaves time to add the body and the prop and
        // to give the prop its own data object. Each prop gets fresh data, so changing one prop's
        // type does not affect another.
        eng::SceneObject* o = Placed(name, at, "InteractableProps");
        o->AddComponent<eng::Rigidbody>();
        T* p = o->AddComponent<T>();
        auto data = std::make_shared<PickableItemData>();
        data->itemType = type;
        p->pickableData = data;
        o->SetActive(true);
        return p;
    }

    /// An inactive object with a small box collider; the caller adds components and activates it.
    eng::SceneObject* Placed(const std::string& name, eng::Vector3 at, const char* layer = "Interactable") {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        // The layer is looked up by name. Plain targets take the default, while MakeProp asks for
        // the props layer.
        o->SetLayer(eng::Layers::NameToLayer(layer));
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(eng::Vector3{0.3f});
        o->AddComponent<eng::BoxCollider>();
        return o;
    }

    // For targets without a rigid body or pickable data, such as Marker and Station. The pointer
    // is returned after activation, so fields a test sets on it come too late for anything read on
    // waking.
    template <class T>
    T* MakeTarget(const std::string& name, eng::Vector3 at) {
        eng::SceneObject* o = Placed(name, at);
        T* t = o->AddComponent<T>();
        o->SetActive(true);
        return t;
    }

    /// Puts the prop into the hand and lets it attach.
    void Hold(IPickable* prop) {
        // The collider is taken from the prop's own object, not from its children, and is handed
        // over the way an aimed pickup would name what it hit.
        auto* c = prop->Transform().gameObject().GetComponent<eng::Collider>();
        hands->PickItem(prop, c);
        tw.Step();
    }

    /// Turns the camera to the object and lets one frame of the ray run.
    void AimAt(const eng::Component& target) {
        // The aim goes to the object's pivot, which for objects from Placed is the position the
        // test passed in.
        camera->transform().LookAt(target.transform().position());
        tw.Step();
    }
    void AimAtSky() {
        // The direction is ten up and one forward, about 84 degrees above the horizon. The small
        // forward part keeps it from being parallel to the up axis, where a look rotation has no
        // defined roll.
        camera->transform().LookAt(camera->transform().position() + eng::Vector3{0.f, 10.f, 1.f});
        tw.Step();
    }

    // Reads the widget's own flag and ignores its parents, so hiding the whole HUD would not
    // change the answer. A null widget counts as not shown.
    bool Shown(const eng::Component* widget) const { return widget && widget->gameObject().activeSelf(); }
    bool PickupShown() const { return Shown(hud->interactionButton.Get()); }
    bool DropShown() const { return Shown(hud->dropButton.Get()); }
    bool RadShown() const { return hud->radIcon && hud->radIcon->activeSelf(); }

    // The world is declared before the pointers into it. They point to objects created in this
    // world and are not to be deleted by a test.
    eng::test::TestWorld tw;
    UI_HUD* hud = nullptr;
    eng::Camera* camera = nullptr;
    eng::SceneObject* bothHands = nullptr;
    eng::Transform* holder = nullptr;
    PlayerInteractionHandler* hands = nullptr;
};

}  // namespace game::test
