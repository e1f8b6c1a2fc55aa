/*
 * Plays the ironing as a chain in which each stage starts the next on completion: iron to the
 * first point, three passes, iron back, shirt back to the hand. InteractionAction builds the later
 * stages as lambdas and starts the first; MoveIron and IronShirt each run one leg and then call
 * what they were given. The frame stays locked from the start until the shirt has landed in the
 * hand. The chain dereferences the default point and the path points directly, so it depends on
 * the references that ReferencesSet checks.
 */
#include "game/household/InteractableIronTable.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"
#include "game/household/HandReturn.h"
#include "game/interaction/PickableWrinkledShirt.h"

namespace game {

namespace {
constexpr size_t kPathPoints = 3;
constexpr float kShirtScale = 0.55f;
constexpr float kBarDrop = 0.15f;

// An inactive table counts as gone too, even when only a parent was switched off.
bool Alive(const InteractableIronTable* t) {
    return t && t->gameObject().activeInHierarchy();
}
}  // namespace

void InteractableIronTable::InteractionAction(IPickable* pickable) {
    if (Refuses(pickable)) return;
    _frame.Lock(ApplianceFrame::LockOrder::InteractionUIFirst);
    // Made before the shirt's tweens start, and shared because the lambdas that carry it are
    // copied along the chain.
    auto hand = std::make_shared<HandReturn>(*pickable);
    eng::Transform& shirt = pickable->Transform();
    if (eng::Transform* at = _shirtPosition.Get()) {
        // The shirt's tweens run beside the iron's first move: 0.35 seconds against 1, so the
        // shirt lies still before the first pass.
        eng::DOMove(shirt, at->position(), kLayDownSeconds);
        eng::DORotate(shirt, at->eulerAngles(), kLayDownSeconds);
        eng::DOScale(shirt, kShirtScale, kLayDownSeconds);
    }

    eng::Ref<InteractableIronTable> self(this);
    eng::Ref<eng::SceneObject> item(&shirt.gameObject());
    // Each step goes on only while the table stands: a table that went away gave input back already.
    auto pressed = [self, item, hand] {
        InteractableIronTable* t = self.Get();
        if (!Alive(t)) return;
        eng::SceneObject* o = item.Get();
        // The type changes before the flight, so the item already travels back as _newItemType.
        if (auto* changeable = o ? o->GetComponent<IChangeable>() : nullptr)
            changeable->ChangeItemType(t->_newItemType);
        hand->Back(kBackSeconds).OnComplete([self] {
            InteractableIronTable* t = self.Get();
            if (!Alive(t)) return;
            if (ParticlesManager* particles = ParticlesManager::Instance())
                particles->Play(ParticleType::ConfettiCircle);
            // Unlocking waits for the end of the flight, so the player cannot act while the shirt
            // is still in the air.
            t->_frame.Unlock();
        });
    };
    auto ironed = [self, item, pressed] {
        InteractableIronTable* t = self.Get();
        if (!Alive(t)) return;
        eng::SceneObject* o = item.Get();
        // The use is reported while the item still has its old type; pressed changes it only after
        // the iron is back. Naming the base class skips this class's override, which would start
        // the ironing again.
        t->HouseholdAppliance::InteractionAction(o ? o->GetComponent<IPickable>() : nullptr);
        t->MoveIron(*t->_ironDefaultPoint, kIronMoveSeconds, pressed);
    };
    // The iron goes to the first point because that is where each pass begins.
    MoveIron(*_ironingPath[0], kIronMoveSeconds, [self, ironed] {
        if (InteractableIronTable* t = self.Get(); Alive(t)) t->IronShirt(ironed);
    });
}

void InteractableIronTable::MoveIron(const eng::Transform& point, float duration,
                                     std::function<void()> onCompleteAction) {
    eng::Transform* iron = _iron.Get();
    // The iron must be set: without it the callback is not called and the chain goes no further.
    if (!iron) return;
    eng::DORotate(*iron, point.eulerAngles(), duration);
    eng::TweenHandle move = eng::DOMove(*iron, point.position(), duration);
    if (onCompleteAction) move.OnComplete(std::move(onCompleteAction));
}

void InteractableIronTable::IronShirt(std::function<void()> onCompleteAction) {
    eng::Transform* iron = _iron.Get();
    if (!iron) return;
    if (eng::AudioSource* audio = _ironingAudio.Get()) audio->Play();
    if (eng::ParticleSystem* smoke = _smokeParticles.Get()) smoke->Play();
    // The bar runs for a fixed 3 seconds, while the passes depend on the path. They end together
    // when one pass takes 1 second, which is a path 0.75 long.
    EventManager::UI::ShowProcessUI.Raise(transform().position() - eng::Vector3{0.f, kBarDrop, 0.f},
                                          kBarSeconds);
    std::vector<eng::Vector3> points;
    for (size_t i = 0; i < kPathPoints; ++i)
        points.push_back(_ironingPath[i]->position());
    eng::Ref<InteractableIronTable> self(this);
    eng::DOPath(*iron, std::move(points), PassSeconds())
        .SetLoops(kPasses, eng::LoopType::Restart)
        .OnComplete([self, done = std::move(onCompleteAction)] {
            // A plain null check is enough here: sound and smoke should stop on an inactive table
            // too, and the callback does its own check.
            InteractableIronTable* t = self.Get();
            if (!t) return;
            if (eng::AudioSource* audio = t->_ironingAudio.Get()) audio->Stop();
            if (eng::ParticleSystem* smoke = t->_smokeParticles.Get()) smoke->Stop();
            if (done) done();
        });
}

float InteractableIronTable::PassSeconds() const {
    // The iron starts a pass on the first point, so a pass is the length of the two segments.
    float length = 0.f;
    // Each step measures from the previous point, so the count starts at 1. A missing point drops
    // the segments that touch it, and an empty path gives 0.
    for (size_t i = 1; i < kPathPoints && i < _ironingPath.size(); ++i)
        if (_ironingPath[i] && _ironingPath[i - 1])
            length += glm::length(_ironingPath[i]->position() - _ironingPath[i - 1]->position());
    // Segments of 0.5 and 0.25 add up to 0.75, which gives 1 second a pass and 3 seconds of
    // ironing.
    return length / kIronSpeed;
}

void InteractableIronTable::OnDisable() {
    // The stroke is a chain of the iron's own moves, not a sequence of the frame.
    if (eng::Transform* iron = _iron.Get()) eng::Tween::Kill(*iron);
    HouseholdAppliance::OnDisable();
}

bool InteractableIronTable::ReferencesSet() {
    // The size is checked first so that the loop stays in range. Points after the third are not
    // used and so not checked.
    bool path = _ironingPath.size() >= kPathPoints;
    for (size_t i = 0; path && i < kPathPoints; ++i)
        path = bool(_ironingPath[i]);
    return ApplianceFrame::CheckReferences(*this, {{"_shirtPosition", bool(_shirtPosition)},
                                                   {"_iron", bool(_iron)},
                                                   {"_ironDefaultPoint", bool(_ironDefaultPoint)},
                                                   {"_ironingPath", path}});
}

bool InteractableIronTable::FitsSequence(IPickable& pickable) {
    // Only the shirt knows its hold offsets to come back into the hand.
    return pickable.Transform().gameObject().GetComponent<PickableWrinkledShirt>() != nullptr;
}

void InteractableIronTable::Reflect(eng::FieldTable<InteractableIronTable>& f) {
    f.Add("_newItemType", &InteractableIronTable::_newItemType, game::ItemType::None)
        .Add("_shirtPosition", &InteractableIronTable::_shirtPosition)
        .Add("_iron", &InteractableIronTable::_iron)
        .Add("_ironDefaultPoint", &InteractableIronTable::_ironDefaultPoint)
        .Add("_ironingPath", &InteractableIronTable::_ironingPath)
        .Add("_smokeParticles", &InteractableIronTable::_smokeParticles)
        .Add("_ironingAudio", &InteractableIronTable::_ironingAudio);
}

}  // namespace game
