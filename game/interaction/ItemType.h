#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_ITEM_TYPE_VALUES(X) \
    X(None, 0) X(Baby, 1) X(MilkEmptyBottle, 2) X(MilkFilledBottle, 3) X(Pacifier, 4) X(Horse, 5) X(Swing, 6) \
    X(Powder, 7) X(MilkHeater, 8) X(Jelly, 9) X(MilkBox, 10) X(DogBowl, 21) X(DogFood, 22) X(Cookie, 40) \
    X(Pizza, 41) X(Cake, 42) X(FilledMug, 199) X(EmptyMug, 200) X(Calculator, 201) X(Gift, 202) X(Laptop, 203) \
    X(Comb, 204) X(Basketball, 205) X(Torch, 206) X(Book, 207) X(Schoolbag, 208) X(ShoppingBag, 209) \
    X(Egg, 210) X(TShirt, 211) X(Sponge, 212) X(Gamepad, 213) X(Perfume, 214) X(WaterCan, 215) \
    X(FoodPlate, 216) X(TrashBag, 217) X(Detergent, 218) X(BeachBall, 219) X(Extinguisher, 220) X(Mop, 221) \
    X(MobileShop, 222) X(DeliveryBox, 223) X(PurchaseItems, 224) X(Apple, 225) X(JuiceGlass, 226) \
    X(Tablet, 227) X(TabletCheck, 228) X(BabySponge, 229) X(Sushi, 230) X(CookedSushi, 231) X(WakeUp, 232) \
    X(OpenFridge, 233) X(PlainBread, 234) X(Toast, 235) X(EmptyMilkGlass, 236) X(FilledMilkGlass, 237) \
    X(Blocks, 238) X(PaintBrush, 239) X(BabySwing, 240) X(DirtyDishes, 241) X(CleanDishes, 242) \
    X(WrinkledTShirt, 243) X(PressedTShirt, 244) X(Pliers, 245) X(Screwdriver, 246) X(Tape, 247) \
    X(MeasuringTape, 248) X(Cutter, 249) X(VaccumCleaner, 250) X(WaterFilledFeeder, 251) X(WashedFeeder, 252) \
    X(DirtyFeeder, 253) X(FilledGroceryBag, 254) X(EmptyGroceryBag, 255) X(Letter, 266) X(Shovel, 267) \
    X(Seeds, 268) X(Teddy, 269) X(Shoes, 270) X(WaterBottle, 271) X(FilledWaterBottle, 272) X(RingLight, 273) \
    X(Lunchbox, 275) X(EmptyBox, 276) X(PositionForSelfie, 277) X(TakeSelfie, 278) X(Burger, 279) \
    X(Piano, 280) X(FriedEgg, 281) X(SpinWheel, 282) X(FruitsBucket, 283) X(FilledFruitBucket, 284) \
    X(PluckFruits, 285) X(WaterGun, 290) X(Vape, 291) X(MobilePhone, 292) X(Cactus, 293) X(SmartPhone, 294) \
    X(Guitar, 295) X(BurgerTray, 300) X(Pencil, 301) X(Duster, 302) X(Flyer, 303) X(PositionForSwing, 304) \
    X(PizzaBox, 305) X(FilledWaterCan, 306) X(ChickenToy, 307) X(RubberDuck, 308)
// clang-format on

/// What the hand can hold, and the task-step keys that name actions. Data assets store the numbers.
GAME_ENUM(ItemType, GAME_ITEM_TYPE_VALUES)

}  // namespace game
