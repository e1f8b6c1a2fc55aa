/*
 * Fills the shared type registry with the home's interactables, UI types and supporting types,
 * each under a string name. RegisterHouseholdTypes lets only its first call through, registers the
 * interaction types, and then adds its own list from top to bottom. Order matters where one entry
 * builds on another: PlayerZone precedes the zones that name it as base, and enum names are
 * registered ahead of the types that follow them. The strings match the C++ class names, with a
 * dot for nested types.
 */
#include "game/household/HouseholdTypes.h"

#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/household/AuthoredAnimation.h"
#include "game/household/FruitBasket.h"
#include "game/household/FruitPlucking.h"
#include "game/household/HouseFixtures.h"
#include "game/household/Ingredient.h"
#include "game/household/InteractableBaby.h"
#include "game/household/InteractableBabyChair.h"
#include "game/household/InteractableBathTub.h"
#include "game/household/InteractableBin.h"
#include "game/household/InteractableChangingStation.h"
#include "game/household/InteractableClothesBasket.h"
#include "game/household/InteractableCrib.h"
#include "game/household/InteractableDeliveryZone.h"
#include "game/household/InteractableDining.h"
#include "game/household/InteractableDiningTable.h"
#include "game/household/InteractableDishwasher.h"
#include "game/household/InteractableFeederHeater.h"
#include "game/household/InteractableFire.h"
#include "game/household/InteractableFloor.h"
#include "game/household/InteractableFoodDelivery.h"
#include "game/household/InteractableGroceryBag.h"
#include "game/household/InteractableGroceryShelf.h"
#include "game/household/InteractableGuest.h"
#include "game/household/InteractableHoop.h"
#include "game/household/InteractableHorse.h"
#include "game/household/InteractableIronTable.h"
#include "game/household/InteractableJuicer.h"
#include "game/household/InteractableKettle.h"
#include "game/household/InteractableLetterBox.h"
#include "game/household/InteractableLunchbox.h"
#include "game/household/InteractableMilkGlass.h"
#include "game/household/InteractableMilkMachine.h"
#include "game/household/InteractableNoticeBoard.h"
#include "game/household/InteractableOven.h"
#include "game/household/InteractablePainting.h"
#include "game/household/InteractablePan.h"
#include "game/household/InteractablePetShop.h"
#include "game/household/InteractablePetWashing.h"
#include "game/household/InteractablePhone.h"
#include "game/household/InteractablePiano.h"
#include "game/household/InteractablePiano3d.h"
#include "game/household/InteractablePlant.h"
#include "game/household/InteractablePlantField.h"
#include "game/household/InteractableRingLight.h"
#include "game/household/InteractableSeesaw.h"
#include "game/household/InteractableSelfieZone.h"
#include "game/household/InteractableShoeRack.h"
#include "game/household/InteractableShoppingShelf.h"
#include "game/household/InteractableSink.h"
#include "game/household/InteractableSofa.h"
#include "game/household/InteractableStroller.h"
#include "game/household/InteractableSwing.h"
#include "game/household/InteractableSwingZone.h"
#include "game/household/InteractableTablet.h"
#include "game/household/InteractableToaster.h"
#include "game/household/InteractableToyBox.h"
#include "game/household/InteractableTrampoline.h"
#include "game/household/InteractableWaterDispenser.h"
#include "game/household/InteractableWaterTap.h"
#include "game/household/Interactable_DogBowl.h"
#include "game/household/Melody.h"
#include "game/household/PlayerZone.h"
#include "game/household/ShopItem.h"
#include "game/household/SmellyArea.h"
#include "game/household/UI_FruitsPlucking.h"
#include "game/household/UI_IdleInteractions.h"
#include "game/household/UI_Livestream.h"
#include "game/household/UI_MobileShop.h"
#include "game/household/UI_PetWashing.h"
#include "game/household/UI_Piano.h"
#include "game/household/UI_TestCheck.h"
#include "game/household/UserComment.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/InteractionTypes.h"

namespace game {

// Each line pairs an enum with the macro listing its values. The names are registered further
// down, by RegisterMelodyTypeNames and RegisterShopitemNames, in the middle of the type list.
GAME_ENUM_NAMES(MelodyType, GAME_MELODY_TYPE_VALUES)
GAME_ENUM_NAMES(Shopitem, GAME_SHOPITEM_VALUES)

void RegisterHouseholdTypes() {
    // Once: a record type's codec keeps its registration, which a second one would free.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of registering everything twice.
    done = true;
    // BaseInteractable and Interactable_SingleDoor serve as bases below but have no entry in this
    // list, so the interaction types go in first.
    RegisterInteractionTypes();
    // Bound as a reference, so the entries below go into the shared instance and not into a copy.
    auto& r = eng::TypeRegistry::Instance();
    // The first template argument is the class, the second a base. The base need not be the direct
    // one: ToggleInteraction derives from HouseholdInteractable, which has no entry here, and so
    // names BaseInteractable. The string is independent of the class name, so renaming a class in
    // C++ leaves its registered name unchanged.
    r.Register<InteractableBabyChair, BaseInteractable>("InteractableBabyChair");
    r.Register<InteractableShoeRack, BaseInteractable>("InteractableShoeRack");
    r.Register<InteractableToyBox, BaseInteractable>("InteractableToyBox");
    r.Register<InteractableBin, BaseInteractable>("InteractableBin");
    r.Register<InteractableGroceryShelf, BaseInteractable>("InteractableGroceryShelf");
    r.Register<InteractableWaterDispenser, BaseInteractable>("InteractableWaterDispenser");
    r.Register<Interactable_DogBowl, BaseInteractable>("Interactable_DogBowl");
    // Must stay ahead of InteractableSelfieZone and InteractableSwingZone, which both name it as
    // their base.
    r.Register<PlayerZone, BaseInteractable>("PlayerZone");
    r.Register<InteractableSelfieZone, PlayerZone>("InteractableSelfieZone");
    r.Register<InteractableToaster, BaseInteractable>("InteractableToaster");
    r.Register<InteractableFeederHeater, BaseInteractable>("InteractableFeederHeater");
    r.Register<InteractableKettle, BaseInteractable>("InteractableKettle");
    r.Register<InteractableSink, BaseInteractable>("InteractableSink");
    r.Register<InteractableWaterTap, BaseInteractable>("InteractableWaterTap");
    r.Register<InteractableDiningTable, BaseInteractable>("InteractableDiningTable");
    r.Register<InteractableFloor, BaseInteractable>("InteractableFloor");
    r.Register<InteractablePainting, BaseInteractable>("InteractablePainting");
    r.Register<InteractableSofa, BaseInteractable>("InteractableSofa");
    r.Register<InteractableFire, BaseInteractable>("InteractableFire");
    r.Register<InteractableClothesBasket, BaseInteractable>("InteractableClothesBasket");
    r.Register<InteractableNoticeBoard, BaseInteractable>("InteractableNoticeBoard");
    r.Register<InteractableDining, BaseInteractable>("InteractableDining");
    r.Register<InteractableHoop, BaseInteractable>("InteractableHoop");
    r.Register<InteractableBaby, BaseInteractable>("InteractableBaby");
    // A single template argument gives no base. This entry sits ahead of the bath tub's, just as
    // the pan's lid comes before the pan.
    r.Register<TubWater>("TubWater");
    r.Register<InteractableBathTub, BaseInteractable>("InteractableBathTub");
    r.Register<InteractableCrib, BaseInteractable>("InteractableCrib");
    r.Register<InteractableChangingStation, BaseInteractable>("InteractableChangingStation");
    r.Register<InteractableStroller, BaseInteractable>("InteractableStroller");
    r.Register<InteractableHorse, BaseInteractable>("InteractableHorse");
    // The string has a dot where C++ writes two colons, which keeps the nested type's name apart
    // from any other Lid.
    r.Register<InteractablePan::Lid>("InteractablePan.Lid");
    r.Register<InteractablePan, BaseInteractable>("InteractablePan");
    r.Register<InteractableJuicer, BaseInteractable>("InteractableJuicer");
    r.Register<InteractableMilkMachine, BaseInteractable>("InteractableMilkMachine");
    r.Register<InteractableMilkGlass, BaseInteractable>("InteractableMilkGlass");
    r.Register<InteractableDishwasher, BaseInteractable>("InteractableDishwasher");
    r.Register<InteractableIronTable, BaseInteractable>("InteractableIronTable");
    r.Register<InteractableOven, BaseInteractable>("InteractableOven");
    r.Register<InteractableGroceryBag, BaseInteractable>("InteractableGroceryBag");
    r.Register<SmellyArea, BaseInteractable>("SmellyArea");
    r.Register<InteractablePlant, BaseInteractable>("InteractablePlant");
    r.Register<InteractablePlantField, BaseInteractable>("InteractablePlantField");
    // No base is given here, while UI_MobileShop and UI_FruitsPlucking further down name
    // eng::Behaviour. Both forms occur among the UI types, so the prefix alone does not tell which
    // one a class uses.
    r.Register<UI_IdleInteractions>("UI_IdleInteractions");
    r.Register<InteractableSwing, BaseInteractable>("InteractableSwing");
    // The second zone built on PlayerZone; it relies on that entry having been made above.
    r.Register<InteractableSwingZone, PlayerZone>("InteractableSwingZone");
    r.Register<InteractableSeesaw, BaseInteractable>("InteractableSeesaw");
    r.Register<InteractableTrampoline, BaseInteractable>("InteractableTrampoline");
    // InteractableGenericTween refers to this type through its `authoredAnimation` field, and its
    // own entry follows a few lines below.
    r.Register<AuthoredAnimation>("AuthoredAnimation");
    // From here to the science chair come the simple fixtures. Each declares its own static
    // Reflect, except the fridge and the chair, which add no fields.
    r.Register<ToggleInteraction, BaseInteractable>("ToggleInteraction");
    r.Register<SoundInteraction, BaseInteractable>("SoundInteraction");
    r.Register<InteractableGenericTween, BaseInteractable>("InteractableGenericTween");
    r.Register<InteractableLocker, BaseInteractable>("InteractableLocker");
    // Its Reflect covers `state` and the two water objects. Run time, fill time and water heights
    // are compile-time constants, so changing them means changing the header.
    r.Register<InteractableSinkSimple, BaseInteractable>("InteractableSinkSimple");
    r.Register<InteractableToilet, BaseInteractable>("InteractableToilet");
    // The fridge derives directly from Interactable_SingleDoor and not from HouseholdInteractable.
    // Naming BaseInteractable here, as the other fixtures do, would leave out the door level in
    // between.
    r.Register<InteractableFridge, Interactable_SingleDoor>("InteractableFridge");
    // The class body is empty; this entry is what gives the chair a name of its own in the
    // registry.
    r.Register<InteractableScienceChair, BaseInteractable>("InteractableScienceChair");
    r.Register<InteractableGuest, BaseInteractable>("InteractableGuest");
    r.Register<InteractablePetShop, BaseInteractable>("InteractablePetShop");
    r.Register<InteractablePetWashing, BaseInteractable>("InteractablePetWashing");
    r.Register<UI_PetWashing>("UI_PetWashing");
    r.Register<InteractableRingLight, BaseInteractable>("InteractableRingLight");
    r.Register<UI_Livestream>("UI_Livestream");
    r.Register<UserComment>("UserComment");
    r.Register<InteractablePiano, BaseInteractable>("InteractablePiano");
    r.Register<InteractablePiano3d, BaseInteractable>("InteractablePiano3d");
    r.Register<UI_Piano>("UI_Piano");
    // Placed ahead of MusicNote and Melody, so the MelodyType names are already in place when
    // those two are registered.
    RegisterMelodyTypeNames();
    r.Register<MusicNote>("MusicNote");
    r.Register<Melody>("Melody");
    r.Register<InteractableTablet, BaseInteractable>("InteractableTablet");
    // Another nested type with a dotted name, entered before the class that encloses it.
    r.Register<UI_TestCheck::QuestionData>("UI_TestCheck.QuestionData");
    r.Register<UI_TestCheck>("UI_TestCheck");
    r.Register<InteractableLetterBox, BaseInteractable>("InteractableLetterBox");
    // Shopitem is the enum and ShopItem the class: they differ only in the case of one letter, so
    // take care when editing either. The enum's names go in before the class.
    RegisterShopitemNames();
    // Names eng::Behaviour as its base in place of BaseInteractable, as do several of the entries
    // that follow.
    r.Register<ShopItem, eng::Behaviour>("ShopItem");
    r.Register<UI_MobileShop, eng::Behaviour>("UI_MobileShop");
    r.Register<InteractablePhone, BaseInteractable>("InteractablePhone");
    r.Register<InteractableDeliveryZone, BaseInteractable>("InteractableDeliveryZone");
    r.Register<InteractableShoppingShelf, BaseInteractable>("InteractableShoppingShelf");
    r.Register<InteractableFoodDelivery, BaseInteractable>("InteractableFoodDelivery");
    r.Register<FoodDeliveryTrigger, eng::Behaviour>("FoodDeliveryTrigger");
    // The tree's parts come before the tree: FruitPlucking holds references to its fruits and to a
    // FruitBasket.
    r.Register<PluckableFruit, eng::Behaviour>("PluckableFruit");
    // The only entry in this list with GenericBaseChangeable as its base.
    r.Register<FruitBasket, GenericBaseChangeable>("FruitBasket");
    // The constructor sets `hooksTasks`, so each instance is ready to attach to the task events by
    // the time OnEnable reads the flag.
    r.Register<FruitPlucking, BaseInteractable>("FruitPlucking");
    r.Register<UI_FruitsPlucking, eng::Behaviour>("UI_FruitsPlucking");
    r.Register<Ingredient, eng::Behaviour>("Ingredient");
    // A new household type needs its header included above and a line in this list, placed after
    // any type here that it names as base.
    r.Register<InteractableLunchbox, BaseInteractable>("InteractableLunchbox");
}

}  // namespace game
