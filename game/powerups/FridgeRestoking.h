#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/minigames/IPowerup.h"
#include "game/powerups/FridgeItemType.h"
#include "game/powerups/PowerupFrame.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ItemBasket;
class PlayerReferenceManager;
class StockBasket;

/// The fridge-restocking power-up: the fridge opens before its own camera, a tapped tray slides out and
/// the crate of its food under it fills it while pressed.
class FridgeRestoking : public eng::Behaviour, public IPowerup {
public:
    static inline eng::Event<std::shared_ptr<eng::AudioClip>, float> PlaySound{"FridgeRestoking.PlaySound"};
    static inline eng::Query<ItemBasket*()> GetBasket{"FridgeRestoking.GetBasket"};
    static inline eng::Event<ItemBasket*> OnBasketClick{"FridgeRestoking.OnBasketClick"};
    static inline eng::Event<> OnBasketOpen{"FridgeRestoking.OnBasketOpen"};
    static inline eng::Event<> OnBasketClose{"FridgeRestoking.OnBasketClose"};
    static inline eng::Event<> OnItemAdd{"FridgeRestoking.OnItemAdd"};
    static inline eng::Query<int()> GetTotalItems{"FridgeRestoking.GetTotalItems"};
    static inline eng::Event<> StopGame{"FridgeRestoking.StopGame"};

    /// One crate of the stock row, keyed by its food; the row's order gives the crate's slide index.
    struct StockEntry {
        FridgeItemType type = FridgeItemType::Butter;
        eng::Ref<StockBasket> basket;
        static void Reflect(eng::FieldTable<StockEntry>& f);
    };

    static constexpr float StockStep = -0.154f;

    PowerupType powerupType = PowerupType::FridgeRestoking;
    eng::Ref<eng::Transform> door;
    /// The door's open turn; it swings back to where it stood when the game began.
    eng::Vector3 doorOpenEuler{0.f, -80.f, 0.f};
    eng::Ref<eng::Camera> gameCamera;
    eng::Vector3 camOffset{0.f, 0.2f, 0.7f};
    eng::Vector3 cameraPos{0.f};
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::AudioSource> bgSource;
    eng::Ref<eng::SceneObject> itemsParent;
    eng::Ref<eng::Transform> stockParent;
    std::vector<StockEntry> stocks;
    std::vector<eng::Ref<ItemBasket>> baskets;
    eng::Ref<PlayerReferenceManager> _player;
    eng::Ref<ItemBasket> selectedBasket;
    bool isBasketClicked = false;
    bool isStockClicked = false;

    /// The stock row's x for the crate at `index`.
    static float StockRowX(int index) { return static_cast<float>(index) * StockStep; }

    void StartPowerup(PowerupType type) override;
    void StopPowerup(PowerupType /*type*/) override {}
    void StartGame();
    void EndGame();
    void SelectBasket(ItemBasket* basket);
    void CloseBasket();
    ItemBasket* GetSelectedBasket() const { return selectedBasket.Get(); }
    int ReturnItemsCount() const;
    void PlayAudioClip(std::shared_ptr<eng::AudioClip> clip, float pitch);
    void CloseTutorial();
    void UpdateCameraPosition();
    void UpdateStocks();
    /// The authored index of `type` in the stock row; -1 when no crate holds it.
    int StockIndex(FridgeItemType type) const;

    static void Reflect(eng::FieldTable<FridgeRestoking>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);
    void OnDoorOpen();
    void OnDoorShut();
    void ShowPointerAt(const eng::Transform& target);

    // The hands and the camera come back as the door starts to shut, the rest once it has.
    PowerupFrame _view{{.hands = true}};
    PowerupFrame _frame{{.input = true,
                         .hud = true,
                         .waypoints = true,
                         .reminders = true,
                         .popups = true,
                         .music = true,
                         .banner = true}};
    eng::Vector3 _doorRest{0.f};
    bool _doorRestTaken = false;
};

}  // namespace game
