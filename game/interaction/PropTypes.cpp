/*
 * Adds the household props and a few placement behaviours to the type registry, each under a text
 * name and, where one is given, with the base type it extends. The name is passed apart from the
 * C++ type, so renaming a class leaves its registered name as it was until the string is changed
 * too.
 */
#include "game/interaction/PropTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/interaction/BabyMovement.h"
#include "game/interaction/BoxPickable.h"
#include "game/interaction/DeliveryBox.h"
#include "game/interaction/EdibleCookie.h"
#include "game/interaction/GenericProps.h"
#include "game/interaction/ItemEnabler.h"
#include "game/interaction/PaperPlane.h"
#include "game/interaction/PickableBaby.h"
#include "game/interaction/PickableBlocks.h"
#include "game/interaction/PickableBread.h"
#include "game/interaction/PickableDishes.h"
#include "game/interaction/PickableFeeder.h"
#include "game/interaction/PickableJuiceGlass.h"
#include "game/interaction/PickableMilk.h"
#include "game/interaction/PickableMug.h"
#include "game/interaction/PickableWrinkledShirt.h"
#include "game/interaction/PositionSetter.h"

namespace game {

void RegisterPropTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // The second template argument gives one base only. The interfaces a prop also implements,
    // such as IPickable on PickableWrinkledShirt, are not listed here.
    r.Register<PickableBaby, BasePickableObject>("PickableBaby");
    r.Register<PickableBlock>("PickableBlock");
    r.Register<PickableBlocks, BasePickableObject>("PickableBlocks");
    r.Register<PickableBread, BasePickableObject>("PickableBread");
    r.Register<PickableDishes, BasePickableObject>("PickableDishes");
    r.Register<PickableFeeder, BasePickableObject>("PickableFeeder");
    // Names PickableFeeder, not BasePickableObject, as its base, and follows that type's own
    // registration just above.
    r.Register<PickableWaterFeeder, PickableFeeder>("PickableWaterFeeder");
    r.Register<PickableJuiceGlass, BasePickableObject>("PickableJuiceGlass");
    r.Register<PickableMug, BasePickableObject>("PickableMug");
    r.Register<PickableWrinkledShirt, BasePickableObject>("PickableWrinkledShirt");
    r.Register<BoxPickable, BasePickableObject>("BoxPickable");
    // Another two-step chain: PickableMilk extends BoxPickable, which was registered one line
    // earlier on top of BasePickableObject.
    r.Register<PickableMilk, BoxPickable>("PickableMilk");
    r.Register<PickableBasketball, GenericBasePickable>("PickableBasketball");
    r.Register<PickableFood, GenericBasePickable>("PickableFood");
    r.Register<PickableFoodTray, GenericBasePickable>("PickableFoodTray");
    r.Register<PickableFriedEgg, GenericBasePickable>("PickableFriedEgg");
    r.Register<PickablePerfume, GenericBasePickable>("PickablePerfume");
    r.Register<PaperPlane, GenericBasePickable>("PaperPlane");
    r.Register<EdibleCookie, GenericBasePickable>("EdibleCookie");
    r.Register<DeliveryBox, GenericBasePickable>("DeliveryBox");
    r.Register<PickableSushi, GenericBaseChangeable>("PickableSushi");
    r.Register<PickableWatercan, GenericBaseChangeable>("PickableWatercan");
    // The last three are plain behaviours, so they take eng::Behaviour as base and none of the
    // pickable bases.
    r.Register<ItemEnabler, eng::Behaviour>("ItemEnabler");
    r.Register<PositionSetter, eng::Behaviour>("PositionSetter");
    r.Register<BabyMovement, eng::Behaviour>("BabyMovement");
}

}  // namespace game
