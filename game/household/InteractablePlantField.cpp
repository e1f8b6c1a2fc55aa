/*
 * Steps the bed through digging, sowing and watering. Three flags say which tool is accepted;
 * InteractionAction matches the held item against them and starts a ToolHandSequence, whose
 * callbacks move the flags and the icon on. ResetField returns to the shovel from whatever state
 * the bed is in, and Arm calls it for a task that ends here. FixedUpdate separately shows the icon
 * to a nearby player and turns it.
 */
#include "game/household/InteractablePlantField.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/household/ChoreEffects.h"
#include "game/household/PropReturn.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/ItemType.h"

namespace game {

namespace {
// The values are indices into icons, so the list in the scene data must keep this order.
enum Step : size_t { kShovelIcon = 0, kSeedsIcon = 1, kWateringIcon = 2 };
}  // namespace

bool InteractablePlantField::ConcernsTask(const Task& task) {
    return TaskHooks::LastStepTargets(task, InteractionTarget::PlantField);
}

void InteractablePlantField::Arm(const Task& /*task*/) {
    ResetField();
}

void InteractablePlantField::ResetField() {
    if (eng::SceneObject* f = flowers.Get()) {
        eng::Ref<eng::SceneObject> ref(f);
        // A growth still running gives way to the shrink.
        eng::Tween::Kill(f->transform());
        // The flowers are switched off only after the shrink has finished, or it would not be
        // seen. The Ref covers flowers destroyed during those 0.25 s.
        eng::DOScale(f->transform(), 0.f, kFlowersHideSeconds).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    if (eng::SceneObject* h = dirtHole.Get()) h->SetActive(false);
    ChoreEffects::SetTargetable(gameObject(), true);
    SetSteps(true, false, false);
    // Water switches the icon's whole object off, so it has to be switched on again here;
    // FixedUpdate toggles only the renderer.
    if (eng::Renderer* r = sprite.Get()) r->gameObject().SetActive(true);
    ShowIcon(kShovelIcon);
}

// The arguments are not in playing order: water comes before seed. After digging the call is
// (false, false, true), after sowing (false, true, false).
void InteractablePlantField::SetSteps(bool shovel, bool water, bool seed) {
    canShovel = shovel;
    canWater = water;
    canPlantSeed = seed;
}

void InteractablePlantField::ShowIcon(size_t step) {
    eng::Renderer* r = sprite.Get();
    if (!r) return;
    // A list that is too short leaves the previous picture in place: with two entries, step 2 is
    // logged and the seeds icon stays.
    if (step >= icons.size()) {
        eng::Log::Error("{}: icons has no sprite for step {}", transform().Path(), step);
        return;
    }
    r->material()->SetMainTexture(eng::Sprite::Load(icons[step])->texture);
}

void InteractablePlantField::FixedUpdate() {
    // Looked up on each physics step until the manager is found, then kept.
    if (!_player)
        if (GameManager* gm = GameManager::Instance())
            if (PlayerReferenceManager* refs = gm->PlayerReferenceManager.Get()) _player = &refs->transform();
    eng::Renderer* r = sprite.Get();
    eng::Transform* player = _player.Get();
    if (!r || !player) return;
    const eng::Vector3 p = player->position();
    // Strictly closer than the distance. The icon turns about the vertical only, to the player's point at
    // its own height; a quad shows its -Z face, so that is the side turned to the player.
    const bool near = glm::length(p - transform().position()) < displayDistance;
    r->SetEnabled(near);
    if (!near) return;
    eng::Transform& icon = r->transform();
    const eng::Vector3 at = icon.position();
    // LookAt turns +Z to its target, so the target is the player's point mirrored through the
    // icon: with the icon at x 2 and the player at x 5 it is 2 * 2 - 5 = -1, which leaves -Z
    // facing the player.
    icon.LookAt({2.f * at.x - p.x, at.y, 2.f * at.z - p.z});
}

void InteractablePlantField::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    // A tool that is out of turn does nothing: its flag is false, and the flags change only when a
    // step's callback or ResetField sets them.
    switch (pickable->ItemType()) {
        case ItemType::Shovel:
            if (canShovel) Dig(*pickable);
            break;
        case ItemType::Seeds:
            if (canPlantSeed) Sow(*pickable);
            break;
        case ItemType::WaterCan:
            if (canWater) Water(*pickable);
            break;
        default:
            break;
    }
}

// Switches the part on and scales it up from nothing. The scale is set to zero at once, not by the
// tween, so the part stays unseen during the delay. The hole waits 0.5 s and grows for 2 s, so it
// is full size after 2.5 s. The returned handle lets the caller add a completion callback.
eng::TweenHandle InteractablePlantField::Grow(eng::SceneObject& part, eng::Vector3 to, float delay,
                                              float seconds) {
    part.SetActive(true);
    eng::Tween::Kill(part.transform());
    part.transform().SetLocalScale(eng::Vector3{0.f});
    return eng::DOScale(part.transform(), to, seconds).SetDelay(delay);
}

void InteractablePlantField::Dig(IPickable& shovel) {
    // A missing reference ends the dig before anything has changed, so the bed stays at the shovel
    // step.
    if (!ToolHandSequence::HasReferences(*this,
                                         {{"dirtHole", bool(dirtHole)}, {"digParticle", bool(digParticle)}}))
        return;
    // The callbacks run later, when the bed may be gone, so each of them tests this Ref before
    // touching a member.
    eng::Ref<InteractablePlantField> self(this);
    ToolHandSequence::Play(ToolHandSequence::Member(ToolHandSequence::Chore::PlantDigging), *this, shovel,
                           {.startEffects =
                                [self] {
                                    if (eng::SceneObject* h = self ? self->dirtHole.Get() : nullptr)
                                        self->Grow(*h, kHoleScale, kHoleDelay, kHoleGrowSeconds);
                                },
                            .startParticles =
                                [self] {
                                    if (self) ChoreEffects::Play(self->digParticle);
                                },
                            .objectEnd =
                                [self] {
                                    if (!self) return;
                                    self->ShowIcon(kSeedsIcon);
                                    self->SetSteps(false, false, true);
                                }});
}

void InteractablePlantField::Sow(IPickable& seeds) {
    if (!ToolHandSequence::HasReferences(*this, {{"sparkle", bool(sparkle)}})) return;
    eng::Ref<InteractablePlantField> self(this);
    // The particles belong to the seeds, not to the bed, so the callback holds the tool's object
    // by Ref and finds them when it runs.
    eng::Ref<eng::SceneObject> tool(&seeds.Transform().gameObject());
    // The seeds bring their own reset, which hands them to PropReturn with kSeedsReturnSeconds.
    ToolHandSequence::Play(
        ToolHandSequence::Member(ToolHandSequence::Chore::PlantSowing), *this, seeds,
        {.startParticles =
             [tool] {
                 if (eng::SceneObject* t = tool.Get())
                     if (auto* p = t->GetComponentInChildren<eng::ParticleSystem>(true)) p->Play();
             },
         .objectEnd =
             [self] {
                 if (!self) return;
                 ChoreEffects::Play(self->sparkle);
                 self->SetSteps(false, true, false);
                 self->ShowIcon(kWateringIcon);
             },
         .reset = [](IPickable& p) { PropReturn::HideAndReturn(p, kSeedsReturnSeconds); }});
}

void InteractablePlantField::Water(IPickable& can) {
    if (!ToolHandSequence::HasReferences(*this, {{"flowers", bool(flowers)}, {"splash", bool(splash)}}))
        return;
    eng::Ref<InteractablePlantField> self(this);
    // The first callback slot is left empty, because the flowers grow on their own timer below;
    // the second pays the coins and closes the last step.
    const bool started = ToolHandSequence::PlayWatering(*this, can, splash.Get(), {}, [self] {
        if (!self) return;
        if (eng::Renderer* r = self->sprite.Get()) r->gameObject().SetActive(false);
        // The coins start from the middle of the screen in pixels; at 1920 by 1080 that is (960,
        // 540). The halving is done in integers, so an odd size rounds down.
        const eng::Vector3 from{static_cast<float>(eng::Screen::width() / 2),
                                static_cast<float>(eng::Screen::height() / 2), 0.f};
        eng::Transform* to = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
        EventManager::Economy::AddCash.Raise(kCoins, from, to, CanvasType::Overlay);
        // With all three flags false the bed ignores every tool until ResetField runs.
        self->SetSteps(false, false, false);
    });
    // If the watering did not start, the flowers must not appear; the flags are untouched, so the
    // can is still accepted.
    if (!started) return;
    // The dereference relies on the HasReferences check above. Growth is timed from the start of
    // the watering, 1 s of delay and 2 s of scaling, and the dirt hole stays until it is complete.
    Grow(*flowers.Get(), eng::Vector3{kFlowersScale}, kFlowersDelay, kFlowersGrowSeconds).OnComplete([self] {
        if (!self) return;
        ChoreEffects::Play(self->sparkle);
        if (eng::SceneObject* h = self->dirtHole.Get()) h->SetActive(false);
    });
}

// The default flags equal those ResetField sets, so a bed that no task has armed yet accepts the
// shovel first.
void InteractablePlantField::Reflect(eng::FieldTable<InteractablePlantField>& f) {
    f.Add("dirtHole", &InteractablePlantField::dirtHole)
        .Add("flowers", &InteractablePlantField::flowers)
        .Add("digParticle", &InteractablePlantField::digParticle)
        .Add("sparkle", &InteractablePlantField::sparkle)
        .Add("splash", &InteractablePlantField::splash)
        .Add("sprite", &InteractablePlantField::sprite)
        .Add("icons", &InteractablePlantField::icons)
        .Add("displayDistance", &InteractablePlantField::displayDistance, 1.f)
        .Add("canShovel", &InteractablePlantField::canShovel, true)
        .Add("canWater", &InteractablePlantField::canWater, false)
        .Add("canPlantSeed", &InteractablePlantField::canPlantSeed, false);
}

}  // namespace game
