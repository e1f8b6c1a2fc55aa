/*
 * Builds the world that appliance tests run in: a player whose body, camera and arm rig an
 * appliance can take over, makers for wired appliances and their props, and a recorder of the
 * events they raise. The constructor completes the player and subscribes to the static event hubs;
 * the destructor detaches again, since those hubs outlive the fixture. A test makes an appliance
 * and a prop, calls StartLog at the press, steps time and then compares the entries through
 * ExpectTimeline or Count. Makers wire an object while it is inactive and wake it last, so it
 * finds its references in place when it starts.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/InteractableDishwasher.h"
#include "game/household/InteractableFeederHeater.h"
#include "game/household/InteractableGroceryBag.h"
#include "game/household/InteractableIronTable.h"
#include "game/household/InteractableJuicer.h"
#include "game/household/InteractableKettle.h"
#include "game/household/InteractableMilkGlass.h"
#include "game/household/InteractableMilkMachine.h"
#include "game/household/InteractableOven.h"
#include "game/household/InteractablePan.h"
#include "game/household/InteractableSink.h"
#include "game/household/InteractableToaster.h"
#include "game/household/InteractableWaterTap.h"
#include "game/interaction/GenericProps.h"
#include "game/interaction/PickableBread.h"
#include "game/interaction/PickableDishes.h"
#include "game/interaction/PickableFeeder.h"
#include "game/interaction/PickableMilk.h"
#include "game/interaction/PickableMug.h"
#include "game/interaction/PickableWrinkledShirt.h"
#include "game/player/MovementController.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/player/PlayerInteractionTestSupport.h"

namespace game::test {

/// One moment of an appliance's sequence: seconds of game time from the press, and what was raised.
struct Moment {
    float at;
    std::string what;
};

// GoogleTest uses this operator when it prints a Moment, so a failed timeline shows readable times
// and names instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const Moment& m) {
    return os << m.at << " s " << m.what;
}

/// The hands' rig with the references an appliance takes over (body, camera, arm rig), a game
/// manager to reach them, and a hub log that stamps every entry an appliance raises with its time.
class ApplianceTest : public HandsTest {
public:
    // The tolerance on each side of an expected time: an entry expected at 2 s passes from 1.96 s
    // to 2.04 s. Events fall on frame boundaries, so exact times cannot be asked for.
    static constexpr float kFrameSlack = 0.04f;

    ApplianceTest() {
        // Registered before any appliance component is added to an object.
        RegisterHouseholdTypes();
        eng::SceneObject* player = &hands->gameObject();
        body = player->AddComponent<MovementController>();
        rig = player->AddComponent<eng::RigBuilder>();
        // The rig starts disabled and the arm with weight 0, so the arm is in its free state and
        // whatever an appliance does to it shows as a change.
        rig->SetEnabled(false);
        arm = player->AddComponent<eng::TwoBoneIKConstraint>();
        arm->weight = 0.f;
        // The target has no parent, so it does not move along when the player turns or walks.
        arm->target = &world().CreateObject("ArmTarget", nullptr)->transform();
        refs = player->AddComponent<PlayerReferenceManager>();
        refs->playerMovement = body;
        refs->mainCamera = camera;
        refs->playerInteractionHandler = hands;
        refs->playerRigBuilder = rig;
        refs->twoBoneIKConstraint = arm;
        // The manager is made once the references are filled in, so there is no moment at which an
        // appliance could reach a half-filled player through it.
        MakeGameManager(world(), refs);
        Listen();
    }
    ~ApplianceTest() override {
        // The time scale is static. A test that stops early while paused would otherwise leave the
        // next one with a frozen clock.
        eng::Time::SetTimeScale(1.f);
        // These five events take no arguments and share one type, which lets a single list hold
        // them; the others differ in signature and are detached one by one. The handlers capture
        // this fixture, so an event left attached would call into a destroyed object.
        for (auto* e : {&EventManager::UI::HideInteractionUI, &EventManager::UI::ShowInteractionUI,
                        &EventManager::InputEvents::DisableInput, &EventManager::InputEvents::EnableInput,
                        &EventManager::Interactions::EmptyHand})
            e->DetachOwner(this);
        EventManager::UI::ShowProcessUI.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotClip.DetachOwner(this);
        EventManager::Haptics::PlayHaptic.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
    }

    /// An inactive appliance at `at` with a box collider, under a counter object of its own; the caller
    /// wires it and activates it.
    template <class T>
    T* MakeAppliance(const std::string& name, eng::Vector3 at, InteractionTarget target,
                     std::vector<ItemType> accepts) {
        eng::SceneObject* o = Placed(name, at);
        // With unit scale, the offsets given to Point below are plain world distances. The
        // toaster's drop point at 0.6 above a body at height 1.2 ends up at 1.8.
        o->transform().SetLocalScale(eng::Vector3{1.f});
        // The counter is more than scenery: several makers hang the player's standing point from
        // parent(), beside the appliance and not under it, and would dereference null without it.
        o->transform().SetParent(&world().CreateObject("Counter", nullptr)->transform(), true);
        T* a = o->AddComponent<T>();
        a->interactableType = target;
        a->requiredItems = std::move(accepts);
        return a;
    }
    // Each appliance in view, 2 m ahead, under a counter of its own, fully wired; `activate` false leaves
    // it asleep so a test can take a reference away first.
    InteractableToaster* MakeToaster(std::vector<ItemType> accepts = {ItemType::PlainBread},
                                     bool activate = true) {
        auto* t = MakeAppliance<InteractableToaster>("Toaster", {0.f, 1.2f, 2.f}, InteractionTarget::Toaster,
                                                     std::move(accepts));
        // The drop point sits on top of the body, so the toast is in the ray's reach once it is up.
        t->breadDropPoint = Point("BreadDrop", *t, {0.f, 0.6f, 0.f});
        // Slightly higher than the drop point, 0.7 against 0.6, so the two places can be told
        // apart.
        t->slicePoint = Point("SlicePoint", *t, {0.f, 0.7f, 0.f});
        t->breadScale = {0.5f, 0.5f, 0.5f};
        t->effects = Effect("Glow", *t);
        if (activate) t->gameObject().SetActive(true);
        return t;
    }
    // Like the other carried props, the bread waits at 3, 0.5, -3, behind the player, where it
    // cannot get between the aim and an appliance at z = 2.
    PickableBread* MakeBread() {
        auto* bread = MakeProp<PickableBread>("Bread", ItemType::PlainBread, {3.f, 0.5f, -3.f});
        bread->slice = &world().CreateObject("Slice", &bread->transform())->transform();
        return bread;
    }
    InteractableFeederHeater* MakeWarmer(std::vector<ItemType> accepts = {ItemType::MilkEmptyBottle},
                                         bool activate = true) {
        auto* w = MakeAppliance<InteractableFeederHeater>(
            "Warmer", {0.f, 1.2f, 2.f}, InteractionTarget::BottleWarmer, std::move(accepts));
        w->isInteractionEndPoint = false;
        w->feederDropPoint = Point("BottleDrop", *w, {0.f, 0.2f, 0.f});
        w->feederScale = {0.5f, 0.5f, 0.5f};
        w->effects = Effect("Glow", *w);
        w->steam = Particles("Steam", *w);
        if (activate) w->gameObject().SetActive(true);
        return w;
    }
    InteractableKettle* MakeKettle(bool activate = true) {
        auto* k = MakeAppliance<InteractableKettle>("Kettle", {0.f, 1.2f, 2.f},
                                                    InteractionTarget::WaterKettle, {ItemType::WashedFeeder});
        k->isInteractionEndPoint = false;
        // A child of the counter, so the place to stand stays put whatever the kettle does while
        // it pours.
        k->interactionPos = Point("StandHere", *k->transform().parent(), {0.f, 0.f, 1.f});
        k->feederPos = Point("FeederHere", *k, {0.4f, -0.2f, 0.f});
        k->waterPour = Point("PourFrom", *k, {0.3f, 0.1f, 0.f});
        // The roll of 40 degrees makes the pouring pose differ from the resting one in rotation as
        // well as in place.
        k->waterPour->SetLocalEulerAngles({0.f, 0.f, 40.f});
        k->water = Particles("Stream", *k);
        if (activate) k->gameObject().SetActive(true);
        return k;
    }
    // The kind is a parameter because two appliances take this prop: the sink wants a DirtyFeeder,
    // the kettle a WashedFeeder.
    PickableWaterFeeder* MakeWaterFeeder(ItemType type) {
        auto* f = MakeProp<PickableWaterFeeder>("WaterFeeder", type, {3.f, 0.5f, -3.f});
        // The hold pose has its own offset and rotation, so a feeder put back into the hand
        // without them would end up visibly elsewhere.
        f->pickableData->holdPositionOffset = {0.1f, -0.1f, 0.4f};
        f->pickableData->holdRotationOffset = {0.f, 30.f, 0.f};
        f->lid = &world().CreateObject("Lid", &f->transform())->transform();
        f->fill = world().CreateObject("Water", &f->transform());
        // The feeder starts out empty; its water is there as a child but switched off.
        f->fill->SetActive(false);
        return f;
    }
    InteractableSink* MakeSink(bool activate = true) {
        auto* s = MakeAppliance<InteractableSink>("Sink", {0.f, 1.f, 2.f}, InteractionTarget::KitchenSink,
                                                  {ItemType::DirtyFeeder});
        s->isInteractionEndPoint = false;
        // Set here and on the tap, the two appliances where pressing with an empty hand is tested
        // to run the water.
        s->hasIdleAction = true;
        s->interactPos = Point("StandHere", *s->transform().parent(), {0.f, 0.f, 1.2f});
        s->targetLookAt = Point("Tap", *s, {0.f, 0.3f, 0.f});
        s->handTarget = Point("Reach", *s, {0.1f, 0.2f, -0.2f});
        s->waterParticle = Particles("Water", *s);
        if (activate) s->gameObject().SetActive(true);
        return s;
    }
    InteractableWaterTap* MakeTap(bool activate = true) {
        auto* t = MakeAppliance<InteractableWaterTap>("Tap", {0.f, 1.f, 2.f}, InteractionTarget::WaterTap,
                                                      {ItemType::WaterCan});
        t->hasIdleAction = true;
        // The hook is 0.4 below the tap, at world height 0.6, so that the can hangs under the
        // water.
        t->dropPos = Point("Hook", *t, {0.f, -0.4f, 0.f});
        t->waterParticle = Particles("Water", *t);
        if (activate) t->gameObject().SetActive(true);
        return t;
    }

    // The kitchen's cooking, washing and mending members, wired like the level's.
    InteractablePan* MakeSushiPot(bool activate = true) {
        auto* p = MakeAppliance<InteractablePan>("Pot", {0.f, 1.2f, 2.f}, InteractionTarget::SushiPan,
                                                 {ItemType::Sushi});
        p->lid.obj = Point("Lid", *p, {0.f, 0.2f, 0.f});
        // The closed position equals the place where the lid was just created, so the pot starts
        // closed and opening raises the lid by 0.3.
        p->lid.closePos = {0.f, 0.2f, 0.f};
        p->lid.openPos = {0.f, 0.5f, 0.f};
        p->foodDropPoint = Point("FoodDrop", *p, {0.f, 0.1f, 0.f});
        p->foodScale = {0.4f, 0.2f, 0.2f};
        p->steam = Particles("Steam", *p);
        if (activate) p->gameObject().SetActive(true);
        return p;
    }
    // The same class as the sushi pot, but without a lid or a drop point: an egg needs neither,
    // while sushi is refused when the lid is missing.
    InteractablePan* MakeFryingPan(bool activate = true) {
        auto* p = MakeAppliance<InteractablePan>("Pan", {0.f, 1.2f, 2.f}, InteractionTarget::HotPan,
                                                 {ItemType::Egg});
        p->steam = Particles("Steam", *p);
        // The fried egg is a separate prop that waits hidden just above the pan. It is not a child
        // of the pan, so its position is given in world units: 1.3 against the pan's 1.2.
        p->friedEgg = MakeProp("FriedEgg", ItemType::FriedEgg, {0.f, 1.3f, 2.f});
        p->friedEgg->gameObject().SetActive(false);
        if (activate) p->gameObject().SetActive(true);
        return p;
    }
    PickableSushi* MakeSushi() {
        return MakeProp<PickableSushi>("Sushi", ItemType::Sushi, {3.f, 0.5f, -3.f});
    }
    InteractableJuicer* MakeJuicer(bool activate = true) {
        auto* j = MakeAppliance<InteractableJuicer>("Juicer", {0.f, 1.2f, 2.f}, InteractionTarget::Juicer,
                                                    {ItemType::Apple});
        // One unit in front of the juicer, which stands at z = 2, so the player ends up between
        // the start and the appliance.
        j->interactionPos = Point("StandHere", *j->transform().parent(), {0.f, 0.f, 1.f});
        j->jugBody = Point("Jug", *j, {0.f, 0.2f, 0.f});
        j->grind = Particles("Grind", *j);
        j->juiceFill = Effect("Juice", *j);
        // The glass is a full prop of its own, half a unit to the side, and stays hidden until
        // there is juice to show.
        j->juiceGlass = &MakeProp("JuiceGlass", ItemType::JuiceGlass, {0.5f, 1.2f, 2.f})->gameObject();
        j->juiceGlass->SetActive(false);
        if (activate) j->gameObject().SetActive(true);
        return j;
    }
    InteractableMilkMachine* MakeMilkMachine(bool activate = true) {
        auto* m = MakeAppliance<InteractableMilkMachine>(
            "MilkMachine", {0.f, 1.2f, 2.f}, InteractionTarget::CoffeeMachine, {ItemType::EmptyMug});
        m->isInteractionEndPoint = false;
        m->hasIdleAction = true;
        m->targetTransform = Point("StandHere", *m->transform().parent(), {0.f, 0.f, 1.2f});
        // The appliance stands at positive z and the player looks towards it, so a negative z
        // offset is on the player's side. The spout and the reach point are both placed that way.
        m->targetLookAt = Point("Spout", *m, {0.f, 0.2f, -0.1f});
        m->handTarget = Point("Reach", *m, {0.1f, 0.1f, -0.2f});
        m->waterParticle = Particles("Stream", *m);
        // What the empty mug turns into. Checks on the result depend on this value, since EmptyMug
        // is the sole kind the machine accepts.
        m->newItemType = ItemType::FilledMug;
        if (activate) m->gameObject().SetActive(true);
        return m;
    }
    PickableMug* MakeMug() {
        auto* mug = MakeProp<PickableMug>("Mug", ItemType::EmptyMug, {3.f, 0.5f, -3.f});
        // The milk stream belongs to the mug, while the machine has a stream of its own under the
        // name Stream.
        mug->particle = Particles("Milk", *mug);
        return mug;
    }
    /// The glass is itself the changeable prop the pour fills.
    InteractableMilkGlass* MakeMilkGlass(bool activate = true) {
        // Put together by hand and not through MakeAppliance, because the body and the prop have
        // to be on the object before the appliance that fills it. There is also no counter, so
        // this object may have no parent to hang points from.
        eng::SceneObject* o = Placed("MilkGlass", {0.f, 1.2f, 2.f});
        o->AddComponent<eng::Rigidbody>();
        auto* prop = o->AddComponent<GenericBaseChangeable>();
        prop->pickableData = std::make_shared<PickableItemData>();
        prop->pickableData->itemType = ItemType::EmptyMilkGlass;
        auto* g = o->AddComponent<InteractableMilkGlass>();
        g->interactableType = InteractionTarget::EmptyGlass;
        g->requiredItems = {ItemType::MilkBox};
        // Local to the glass at 0, 1.2, 2, so the player stands on the floor at 0, 0, 1.
        g->pourPos = Point("StandHere", o->transform(), {0.f, -1.2f, -1.f});
        g->milkFill = world().CreateObject("Fill", &o->transform());
        // Height 0 is the empty glass: the fill is present but flat, and pouring can raise it by
        // scaling y alone.
        g->milkFill->transform().SetLocalScale({1.f, 0.f, 1.f});
        if (activate) o->SetActive(true);
        return g;
    }
    PickableMilk* MakeMilkBox() {
        auto* box = MakeProp<PickableMilk>("MilkBox", ItemType::MilkBox, {3.f, 0.5f, -3.f});
        // The result is not stored in a field. The stream is simply a child of the box, and that
        // is the one way to reach it from there.
        Particles("Pour", *box);
        return box;
    }
    InteractableDishwasher* MakeDishwasher(bool activate = true) {
        auto* d = MakeAppliance<InteractableDishwasher>(
            "Dishwasher", {0.f, 1.f, 2.f}, InteractionTarget::Dishwasher, {ItemType::DirtyDishes});
        d->isInteractionEndPoint = false;
        d->hasIdleAction = true;
        d->_newItemType = ItemType::CleanDishes;
        d->_dishesPositionInDishwasher = Point("Rack", *d, {0.f, 0.1f, 0.f});
        // A quarter turn, so that dishes placed in the rack must take over its rotation as well as
        // its position.
        d->_dishesPositionInDishwasher->SetLocalEulerAngles({0.f, 90.f, 0.f});
        d->_door = Point("Door", *d, {0.f, -0.2f, -0.3f});
        // The door is created without rotation, which is its closed pose; opening swings it 80
        // degrees about x.
        d->_doorOpenRotation = {80.f, 0.f, 0.f};
        // The two clips carry different names because the log records a clip by name, as "Clip
        // Plates" or "Clip Machine", and a timeline could not tell them apart otherwise.
        d->_platesAudio = eng::AudioClip::Tone("Plates", 0.2f);
        d->_machineAudio = eng::AudioClip::Tone("Machine", 0.2f);
        if (activate) d->gameObject().SetActive(true);
        return d;
    }
    PickableDishes* MakeDishes() {
        auto* dishes = MakeProp<PickableDishes>("Dishes", ItemType::DirtyDishes, {3.f, 0.5f, -3.f});
        // The dishes also have a hold scale of their own, so handing them back has to restore
        // their size and not just their place.
        dishes->pickableData->holdPositionOffset = {0.f, -0.15f, 0.4f};
        dishes->pickableData->holdScaleOffset = {0.3f, 0.04f, 0.3f};
        return dishes;
    }
    /// `stroke` is the three points of the ironing path, local to the table.
    InteractableIronTable* MakeIronTable(std::vector<eng::Vector3> stroke = {{0.f, 0.1f, -0.3f},
                                                                             {0.f, 0.1f, 0.3f},
                                                                             {0.f, 0.1f, -0.3f}},
                                         bool activate = true) {
        auto* t = MakeAppliance<InteractableIronTable>(
            "IronTable", {0.f, 1.f, 2.f}, InteractionTarget::IronTable, {ItemType::WrinkledTShirt});
        t->isInteractionEndPoint = false;
        t->_newItemType = ItemType::PressedTShirt;
        t->_shirtPosition = Point("ShirtPlace", *t, {0.f, 0.05f, 0.f});
        // Iron and rest point share one spot, so the iron begins at rest and its return can be
        // checked against a point that does not move.
        t->_iron = Point("Iron", *t, {0.f, 0.1f, -0.6f});
        t->_ironDefaultPoint = Point("IronRest", *t, {0.f, 0.1f, -0.6f});
        // The order of the list is the order of travel. The default runs from z = -0.3 to 0.3 and
        // back, two strokes of 0.6 each. The points share a name, so they are told apart by index
        // and not by looking them up.
        for (size_t i = 0; i < stroke.size(); ++i)
            t->_ironingPath.push_back(Point("Stroke", *t, stroke[i]));
        t->_smokeParticles = Particles("Steam", *t);
        if (activate) t->gameObject().SetActive(true);
        return t;
    }
    PickableWrinkledShirt* MakeShirt() {
        return MakeProp<PickableWrinkledShirt>("Shirt", ItemType::WrinkledTShirt, {3.f, 0.5f, -3.f});
    }
    InteractableOven* MakeMicrowave(bool activate = true) {
        auto* o = MakeAppliance<InteractableOven>("Microwave", {0.f, 1.2f, 2.f}, InteractionTarget::Microwave,
                                                  {ItemType::Pliers});
        o->hasIdleAction = true;
        o->_light = Effect("Light", *o);
        // These are SoundEffect values and not clips, so they travel through the other sound event
        // and are logged as "Sound SwitchToggle" and "Sound DoorClose".
        o->onClip = SoundEffect::SwitchToggle;
        o->offClip = SoundEffect::DoorClose;
        // Three separate systems, so a test can tell from which one is emitting how far the repair
        // has got.
        o->electric = Particles("Sparks", *o);
        o->fixParticle = Particles("Dust", *o);
        o->sparkle = Particles("Sparkle", *o);
        o->interactPos = Point("StandHere", *o->transform().parent(), {0.f, -1.2f, 1.f});
        if (activate) o->gameObject().SetActive(true);
        return o;
    }
    InteractableGroceryBag* MakeGroceryBag(std::vector<ItemType> list = {ItemType::Apple, ItemType::MilkBox},
                                           bool changeable = true, bool activate = true) {
        eng::SceneObject* o = Placed("GroceryBag", {0.f, 1.f, 2.f});
        // Passing false leaves the bag without its prop component, for tests of a bag that has
        // nothing to change into. When there is one, it is added before the bag component, as with
        // the glass.
        if (changeable) {
            auto* prop = o->AddComponent<GenericBaseChangeable>();
            prop->pickableData = std::make_shared<PickableItemData>();
            prop->pickableData->itemType = ItemType::EmptyGroceryBag;
        }
        auto* b = o->AddComponent<InteractableGroceryBag>();
        b->interactableType = InteractionTarget::EmptyGroceryBag;
        // For the bag this list is the shopping list as well as the filter of what it accepts.
        b->requiredItems = std::move(list);
        b->itemScale = {0.2f, 0.2f, 0.2f};
        if (activate) o->SetActive(true);
        return b;
    }

    /// A task of the given steps (item, target), first to last.
    static std::shared_ptr<Task> TaskOf(std::vector<std::pair<ItemType, InteractionTarget>> steps) {
        auto task = std::make_shared<Task>();
        for (auto [item, target] : steps) {
            auto step = std::make_shared<TaskData>();
            step->interactionItem = item;
            step->interactionTarget = target;
            task->taskData.push_back(step);
        }
        return task;
    }

    // The position is local to the parent, so moving or turning the appliance carries the point
    // along. The world owns the new object; the pointer is good for as long as the object exists.
    eng::Transform* Point(const char* name, eng::Component& under, eng::Vector3 local) {
        eng::Transform* t = &world().CreateObject(name, &under.transform())->transform();
        t->SetLocalPosition(local);
        return t;
    }
    eng::SceneObject* Effect(const char* name, eng::Component& under) {
        eng::SceneObject* o = world().CreateObject(name, &under.transform());
        // Starts hidden, so an appliance that switches the effect on causes a change a test can
        // see.
        o->SetActive(false);
        return o;
    }
    eng::ParticleSystem* Particles(const char* name, eng::Component& under) {
        eng::ParticleSystem* p =
            world().CreateObject(name, &under.transform())->AddComponent<eng::ParticleSystem>();
        // Both lines are needed: the flag keeps the system quiet when the appliance above it wakes
        // up later, and Stop ends a playback that adding the component may have begun.
        p->playOnAwake = false;
        p->Stop();
        return p;
    }

    /// Starts the clock of the log: moments are stamped from here.
    void StartLog() {
        log.clear();
        // Game time and not real time, so the stamps stand still during a pause and a timeline
        // reads the same with or without one.
        t0 = eng::Time::time();
    }
    void Note(std::string what) { log.push_back({eng::Time::time() - t0, std::move(what)}); }

    /// The log matches `expected` entry for entry, each within a frame or two of its time.
    void ExpectTimeline(const std::vector<Moment>& expected) const {
        // A different length ends the comparison here, so the loop cannot read past the end of
        // `expected`. It leaves just this function; the calling test goes on.
        ASSERT_EQ(log.size(), expected.size()) << testing::PrintToString(log);
        for (size_t i = 0; i < log.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "entry " << i << ": " << expected[i]);
            EXPECT_EQ(log[i].what, expected[i].what);
            EXPECT_NEAR(log[i].at, expected[i].at, kFrameSlack);
        }
    }
    // Compares the whole text, so "Lock" does not count "Unlock", and an entry with a value, such
    // as a bar, has to be given with its number.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Moment& m : log)
            n += m.what == what;
        return n;
    }

    // These components belong to the player object in the test world, so the fixture must not
    // delete them.
    MovementController* body = nullptr;
    eng::RigBuilder* rig = nullptr;
    eng::TwoBoneIKConstraint* arm = nullptr;
    PlayerReferenceManager* refs = nullptr;
    std::vector<Moment> log;
    float t0 = 0.f;
    /// Where the last progress bar was raised.
    eng::Vector3 barAt{0.f};

private:
    void Listen() {
        // Makes a handler for an event without arguments. It keeps the bare pointer to the name,
        // which is fine for the string literals passed below but would dangle for a temporary
        // string.
        auto note = [this](const char* name) { return [this, name] { Note(name); }; };
        EventManager::UI::HideInteractionUI.Attach(this, note("HideUI"));
        EventManager::UI::ShowInteractionUI.Attach(this, note("ShowUI"));
        // The log calls the two input events Lock and Unlock, the words that tests count. Each
        // event attached in this function needs its counterpart in the destructor.
        EventManager::InputEvents::DisableInput.Attach(this, note("Lock"));
        EventManager::InputEvents::EnableInput.Attach(this, note("Unlock"));
        EventManager::Interactions::EmptyHand.Attach(this, note("EmptyHand"));
        EventManager::UI::ShowProcessUI.Attach(this, [this](eng::Vector3 at, float seconds) {
            // The place is kept apart from the text, so timelines can name a bar by its duration
            // alone and check its position separately. A second bar overwrites the first.
            barAt = at;
            Note(eng::Format("Bar {} s", seconds));
        });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { Note("Sound " + std::string(eng::EnumName(s))); });
        // A null clip is logged as "none" instead of being dereferenced, so a missing sound shows
        // up in the timeline. The float argument is left out of the entry, here and for the enum
        // sounds.
        EventManager::Sounds::PlaySoundOneShotClip.Attach(
            this,
            [this](std::shared_ptr<eng::AudioClip> c, float) { Note("Clip " + (c ? c->name : "none")); });
        EventManager::Haptics::PlayHaptic.Attach(
            this, [this](GameHaptic h) { Note("Haptic " + std::string(eng::EnumName(h))); });
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                Note(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
    }
};

}  // namespace game::test
