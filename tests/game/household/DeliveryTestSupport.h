#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/household/InteractableDeliveryZone.h"
#include "game/household/InteractablePhone.h"
#include "game/household/InteractableShoppingShelf.h"
#include "game/household/UI_MobileShop.h"
#include "game/interaction/DeliveryBox.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {

/// The appliance rig plus the delivery pieces: a box of groceries, the drone zone, the phone with a
/// stand-in shop panel, the shelf, and the hub's movement switches in the log.
class DeliveryTest : public ApplianceTest {
public:
    DeliveryTest() {
        // The player's body is what the zones' triggers recognise.
        playerCollider = hands->gameObject().AddComponent<eng::BoxCollider>();
        EventManager::InputEvents::DisableMovement.Attach(this, [this] { Note("Hold"); });
        EventManager::InputEvents::EnableMovement.Attach(this, [this] { Note("Release"); });
        // The panel system's stand-in: a shop with four groceries, built fresh for every opening.
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            Note(eng::Format("Open {}", eng::EnumName(panel)));
            if (panel != UIPanels::UI_MobilePhone) return nullptr;
            eng::SceneObject* o = world().CreateObject("Shop", nullptr);
            o->SetActive(false);
            shop = o->AddComponent<UI_MobileShop>();
            for (Shopitem kind : {Shopitem::Apple, Shopitem::Milk, Shopitem::Eggs, Shopitem::Bread}) {
                eng::SceneObject* b = world().CreateObject(ToString(kind), &o->transform());
                auto* item = b->AddComponent<ShopItem>();
                item->type = kind;
                item->btn = b->AddComponent<eng::Button>();
                shop->items.push_back(item);
            }
            eng::SceneObject* done = world().CreateObject("CompleteBtn", &o->transform());
            done->SetActive(false);
            shop->completeBtn = done->AddComponent<eng::Button>();
            o->SetActive(true);
            return o;
        });
    }
    ~DeliveryTest() override {
        EventManager::InputEvents::DisableMovement.DetachOwner(this);
        EventManager::InputEvents::EnableMovement.DetachOwner(this);
        EventManager::UI::OpenPanel.DetachOwner(this);
    }

    DeliveryBox* MakeBox(const std::vector<std::string>& groceries = {"Apple", "Bread", "Eggs", "Milk"}) {
        eng::SceneObject* o = Placed("DeliveryBox", {3.f, 0.2f, 3.f}, "InteractableProps");
        o->transform().SetLocalScale(eng::Vector3{1.f});
        o->AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto* box = o->AddComponent<DeliveryBox>();
        box->pickableData = std::make_shared<PickableItemData>();
        box->pickableData->itemType = ItemType::EmptyBox;
        // Hidden in the box from the start, so the box is where they belong; no gravity, as the test
        // shelf has no board to stand them on.
        for (const std::string& n : groceries) {
            eng::SceneObject* g = world().CreateObject(n, &o->transform());
            g->SetActive(false);
            g->SetLayer(eng::Layers::NameToLayer("InteractableProps"));
            g->transform().SetLocalPosition({0.f, 0.1f, 0.f});
            g->transform().SetLocalScale(eng::Vector3{0.1f});
            g->AddComponent<eng::BoxCollider>()->SetEnabled(false);
            auto* body = g->AddComponent<eng::Rigidbody>();
            body->isKinematic = true;
            body->useGravity = false;
            auto* prop = g->AddComponent<GenericBasePickable>();
            prop->pickableData = std::make_shared<PickableItemData>();
            box->allItems[n] = g;
        }
        o->SetActive(true);
        return box;
    }
    InteractableDeliveryZone* MakeZone(DeliveryBox* box) {
        eng::SceneObject* o = Placed("Zone", {2.f, 0.f, 2.f}, "Trigger");
        o->transform().SetLocalScale(eng::Vector3{1.f});
        auto* zone = o->AddComponent<InteractableDeliveryZone>();
        zone->interactableType = InteractionTarget::DeliveryZone;
        zone->_collider = o->GetComponent<eng::Collider>();
        zone->_particles = Effect("Marker", *zone);
        eng::SceneObject* drone = world().CreateObject("Drone", nullptr);
        zone->drone = &drone->transform();
        zone->boxPos = {0.f, -0.4f, 0.f};
        zone->box = box ? &box->gameObject() : nullptr;
        zone->deliveryPath = {{2.f, 6.f, -6.f}, {2.f, 1.8f, 0.8f}};
        zone->exitPath = {{2.f, 8.f, -8.f}};
        o->SetActive(true);
        return zone;
    }
    InteractablePhone* MakePhone(DeliveryBox* box, InteractableDeliveryZone* zone) {
        auto* phone =
            MakeAppliance<InteractablePhone>("Phone", {0.f, 1.2f, 2.f}, InteractionTarget::MobileShop, {});
        phone->hasIdleAction = true;
        phone->isInteractionEndPoint = false;
        phone->_lockScreen = Effect("LockScreen", *phone);
        phone->_particle = Effect("Glow", *phone);
        phone->_particle->SetActive(true);
        phone->_deliveryBox = box;
        phone->_zone = zone;
        phone->gameObject().SetActive(true);
        return phone;
    }
    /// Beside the drone pad, out of the line from the start to the phone and the tree.
    InteractableShoppingShelf* MakeShelf(int slots = 8) {
        auto* shelf = MakeAppliance<InteractableShoppingShelf>(
            "Shelf", {2.f, 1.2f, 0.5f}, InteractionTarget::DeliveryShelf,
            {ItemType::DeliveryBox, ItemType::FilledFruitBucket});
        shelf->isInteractionEndPoint = false;
        for (int i = 0; i < slots; ++i)
            shelf->points.push_back(Point("Slot", *shelf, {-1.f + 0.25f * static_cast<float>(i), 0.6f, 0.f}));
        shelf->gameObject().SetActive(true);
        return shelf;
    }

    /// Taps the phone with an empty hand, as the hands do.
    void TapPhone(InteractablePhone& phone) {
        AimAt(phone);
        hands->Interaction(true);
        tw.Step();
    }
    /// Picks `picks` on the open shop and presses its complete button.
    void Order(const std::vector<size_t>& picks) {
        ASSERT_NE(shop, nullptr);
        for (size_t i : picks)
            shop->Select(i);
        shop->Complete();
        tw.Step();
    }
    template <class Zone>
    void Enter(Zone& zone) {
        zone.OnTriggerEnter(*playerCollider);
    }

    eng::Collider* playerCollider = nullptr;
    UI_MobileShop* shop = nullptr;
};

}  // namespace game::test
