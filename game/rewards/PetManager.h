#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CustomizationItemSO;
class PetController;

/// Owns the scene's pet models: the gameplay pet that roams under its controller, the preview pet of
/// the customisation panel and the pet the pet power-up brings in with a show. A model is the
/// resource "Customization/" + the pet item's id.
class PetManager : public eng::Behaviour {
public:
    static constexpr const char* ModelFolder = "Customization/";
    static constexpr const char* PreviewLayer = "UI";

    /// The pet items; the first Selected one roams from scene start.
    std::vector<std::shared_ptr<CustomizationItemSO>> petsData;
    eng::Ref<eng::Transform> customizationPetParent;
    /// Gameplay models ride on it as its children.
    eng::Ref<PetController> petController;
    bool canInstantiateInGameplay = true;

    void InstantiateGameplayPet(const std::string& petName);
    void InstantiateCustomizationPet(const std::string& petName);
    /// The pet power-up's arrival at `transformTarget`: the player turns to it, it pops in and roams.
    void InstantiateGameplayrAdPet(const std::string& petName, eng::Transform* transformTarget);
    /// Stops the pet and puts it at `target`.
    void MoveToPosition(eng::Transform* target);
    /// Puts the pet in front of the player and lets it roam again.
    void EnableMovement();
    /// The current pet model's object; null before any model was placed.
    eng::SceneObject* GetCurrentPet() const;
    void DeleteGameplayPet();

    static void Reflect(eng::FieldTable<PetManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Replaces the controller's model by a fresh one; null when there is no controller.
    eng::SceneObject* PlaceGameplayModel(const std::string& resource);
    void EnablePet();
};

}  // namespace game
