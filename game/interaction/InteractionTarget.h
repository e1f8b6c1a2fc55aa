#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_INTERACTION_TARGET_VALUES(X) \
    X(None, 0) X(Baby, 1) X(Dad, 2) X(Son, 3) X(Daughter, 4) X(Mom, 5) X(Guest, 6) X(Player, 7) X(Pet, 8) \
    X(BabyChair, 21) X(Horse, 22) X(BabyBed, 23) X(ChangingStation, 24) X(BathTub, 25) X(DogBowl, 41) \
    X(CoffeeMachine, 42) X(ChatSpot, 43) X(FilledMug, 44) X(Pizza, 45) X(GroceryShelf, 46) X(BabyStroller, 47) \
    X(HotPan, 48) X(ClothesBasket, 49) X(ClothesHanger, 50) X(DiningTable, 51) X(BottleWarmer, 52) \
    X(LivingRoomSofa, 53) X(Plant, 54) X(DustBin, 55) X(EmergencyFireTarget, 56) X(ShelfOnFire, 57) \
    X(WetSpot1, 58) X(WetSpot2, 59) X(WetSpot3, 60) X(MobileShop, 61) X(DeliveryShelf, 62) X(Juicer, 63) \
    X(Tablet, 64) X(SushiPan, 65) X(Fridge, 66) X(BasketBallHoop, 67) X(Toaster, 68) X(EmptyGlass, 69) \
    X(ToyBox, 70) X(PaintCanvas, 71) X(Swing, 72) X(Dishwasher, 73) X(IronTable, 74) X(DirtyCarpet, 75) \
    X(WaterKettle, 76) X(KitchenSink, 77) X(EmptyGroceryBag, 78) X(PlantField, 79) X(ShoeRack, 80) \
    X(Microwave, 81) X(WaterTap, 82) X(WaterDispenser, 83) X(Lunchbox, 90) X(RingLight, 91) X(Piano, 95) \
    X(SelfieZone, 96) X(BuildMode, 97) X(DeliveryZone, 98) X(SpinWheel, 99) X(AppleTree, 100) \
    X(Receptionist, 119) X(Self, 120) X(Student1, 121) X(Student2, 122) X(Student3, 123) X(Student4, 124) \
    X(Student5, 125) X(Student6, 126) X(Principal, 127) X(QNA_Start, 128) X(QNA_End, 129) \
    X(DrawNCheck1_Start, 130) X(DrawNCheck_End, 131) X(PaperDistribution_Start, 132) \
    X(PaperDistribution_End, 133) X(CheatCatch_Start, 134) X(CheatCatch_End, 135) X(PencilSharp, 136) \
    X(ArtRoom, 137) X(CafeChair, 138) X(ScienceRoom, 140) X(DrawNCheck2_Start, 141) X(NoticeBoard1, 142) \
    X(NoticeBoard2, 143) X(ScienceLab, 144) X(RoomInspection_Start, 145) X(RoomInspection_End, 146) \
    X(BooksOrganization_Start, 147) X(BooksOrganization_End, 148) X(PaperSorting1_Start, 149) \
    X(PaperSorting1_End, 150) X(BrushSorting1_Start, 151) X(BrushSorting1_End, 152) X(JigSawPuzzle1, 153) \
    X(PaperShredder, 154) X(HallMonitor_Start, 155) X(HallMonitor_End, 156) X(NoisePatrol_Start, 157) \
    X(NoisePatrol_End, 158) X(BlackBoard_Start, 159) X(BlackBoard_End, 160) X(Nursing_Start, 161) \
    X(Nursing_End, 162) X(TrashCollection_Start, 163) X(TrashCollection_End, 164) X(SwingZone, 165) \
    X(HaveLunch, 166) X(Plant1, 167) X(SmellSpot1, 168) X(SmellSpot2, 169) X(SmellSpot3, 170) \
    X(PetWashing, 171) X(FireTask1Spot1, 172) X(FireTask1Spot2, 173) X(Plant2, 174) X(Plant3, 175) \
    X(FoodDelivery, 190) X(PicnicSpot, 191)
// clang-format on

/// Kinds of interactable and task targets. Data assets store the numbers.
GAME_ENUM(InteractionTarget, GAME_INTERACTION_TARGET_VALUES)

}  // namespace game
