/*
 * Plays the reveal of a found item and puts the item away again. Animate switches the collider
 * off, shows the model and builds one tween sequence for the item's kind, whose end runs the
 * caller's callback. HideItem stops what still runs on the model, shrinks it and switches the
 * collider back on, so the two are meant to alternate. The reflection of the item data lives here
 * as well.
 */
#include "game/school/InspectionItem.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
constexpr float kPop = 0.25f;
constexpr float kOut = -0.1f;

void Sound(SoundEffect s) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(s, 1.f);
}

// The parts are the children of the model's first child, picked by position, so their order in the
// scene matters. A missing part gives null, and the reveal leaves out its steps.
eng::Transform* Part(eng::Transform& render, int index) {
    if (render.childCount() == 0) return nullptr;
    eng::Transform* parts = render.GetChild(0);
    return parts && index < parts->childCount() ? parts->GetChild(index) : nullptr;
}

// Each step turns further from where the last one ended: the duck's 5 steps of -75 degrees make
// -375 degrees in 1 s, the cactus's 4 steps of 80 make 320 degrees in 0.4 s.
void Spin(eng::SequenceHandle& s, eng::Transform& t, eng::Vector3 step, int times, float each) {
    for (int i = 0; i < times; ++i)
        s.Append(eng::DOLocalRotate(t, step, each, eng::RotateMode::LocalAxisAdd).SetEase(eng::Ease::Linear));
}
}  // namespace

// Must agree with the switch in Animate: a kind with a case there but not listed here never
// reaches its reveal.
bool InspectionItem::HasReveal(ItemType type) {
    switch (type) {
        case ItemType::WaterGun:
        case ItemType::ChickenToy:
        case ItemType::RubberDuck:
        case ItemType::Cactus:
            return true;
        default:
            return false;
    }
}

void InspectionItem::Animate(std::function<void()> onComplete) {
    // Off before anything else, so the item cannot be found a second time while it pops out.
    if (eng::Collider* c = col.Get()) c->SetEnabled(false);
    eng::Transform* r = render.Get();
    auto done = [ref = eng::Ref<InspectionItem>(this), onComplete = std::move(onComplete)] {
        // If the item is gone by the end of the reveal, the callback is dropped.
        if (ref && onComplete) onComplete();
    };
    if (!r || !HasReveal(data.type)) {
        if (r) r->gameObject().SetActive(true);
        return done();
    }
    r->gameObject().SetActive(true);
    eng::Transform& t = *r;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.SetTarget(t);
    switch (data.type) {
        case ItemType::WaterGun:
            t.SetLocalScale(eng::Vector3{0.f});
            // Here and for the duck kOut is an offset from the current z, so 0.3 becomes 0.2; for
            // the chicken and the cactus it is the target z itself.
            s.Append(eng::DOLocalMoveZ(t, t.localPosition().z + kOut, kPop)).Join(eng::DOScale(t, 1.f, kPop));
            s.OnComplete([done] {
                done();
                Sound(SoundEffect::SmallError);
            });
            return;
        // With all parts present the show lasts 1.7 s: pop 0.25, body swelling and shrinking 0.7,
        // cap and glass together 0.25, pause 0.25, belt 0.25.
        case ItemType::ChickenToy: {
            eng::Transform* belt = Part(t, 0);
            eng::Transform* cap = Part(t, 1);
            eng::Transform* glass = Part(t, 2);
            eng::Transform* body = Part(t, 3);
            for (eng::Transform* p : {cap, glass}) {
                if (!p) continue;
                // Raised now and lowered by the same 0.05 later. The targets below are worked out
                // after this raise, so a cap at y 1.00 goes to 1.05 and settles at 1.00 again.
                p->SetLocalPosition(p->localPosition() + eng::Vector3{0.f, 0.05f, 0.f});
                p->gameObject().SetActive(false);
            }
            if (belt) {
                // The belt starts at double size and tightens to 1 when it appears as the last
                // step.
                belt->SetLocalScale(eng::Vector3{2.f});
                belt->gameObject().SetActive(false);
            }
            t.SetLocalScale(eng::Vector3{0.f});
            s.Append(eng::DOLocalMoveZ(t, kOut, kPop)).Join(eng::DOScale(t, 1.f, kPop));
            s.AppendCallback([] { Sound(SoundEffect::Laugh1); });
            if (body) s.Append(eng::DOScale(*body, 2.f, 0.35f)).Append(eng::DOScale(*body, 1.f, 0.35f));
            // The parts are held by Ref because this runs well after Animate has returned.
            s.AppendCallback([cap = eng::Ref<eng::Transform>(cap), glass = eng::Ref<eng::Transform>(glass)] {
                for (eng::Transform* p : {cap.Get(), glass.Get()})
                    if (p) p->gameObject().SetActive(true);
            });
            if (cap) s.Append(eng::DOLocalMoveY(*cap, cap->localPosition().y - 0.05f, kPop));
            if (glass) s.Join(eng::DOLocalMoveY(*glass, glass->localPosition().y - 0.05f, kPop));
            s.AppendInterval(kPop);
            if (belt) {
                s.AppendCallback([b = eng::Ref<eng::Transform>(belt)] {
                    if (b) b->gameObject().SetActive(true);
                });
                s.Append(eng::DOScale(*belt, 1.f, kPop));
            }
            s.OnComplete(done);
            return;
        }
        case ItemType::RubberDuck:
            t.SetLocalScale(eng::Vector3{0.f});
            s.Append(eng::DOLocalMoveZ(t, t.localPosition().z + kOut, kPop));
            s.AppendCallback([] { Sound(SoundEffect::Quack); });
            Spin(s, t, {0.f, -75.f, 0.f}, 5, 0.2f);
            s.Join(eng::DOScale(t, 1.f, 1.f).SetEase(eng::Ease::OutElastic));
            s.OnComplete(done);
            return;
        case ItemType::Cactus:
            t.SetLocalScale(eng::Vector3{0.f});
            s.Append(eng::DOLocalMoveZ(t, kOut, kPop));
            Spin(s, t, {0.f, 0.f, 80.f}, 4, 0.1f);
            s.Join(eng::DOScale(t, 1.f, kPop).SetEase(eng::Ease::Linear));
            s.AppendCallback([] { Sound(SoundEffect::Laugh2); });
            s.Append(eng::DOShakeScale(t, 2.f, {0.1f, 0.f, 0.f}, 10, 90.f, true));
            s.OnComplete(done);
            return;
        default:
            return done();
    }
}

void InspectionItem::HideItem() {
    eng::Ref<InspectionItem> self = this;
    eng::Transform* r = render.Get();
    auto finish = [self] {
        if (!self) return;
        if (eng::Transform* t = self->render.Get()) {
            eng::DOLocalMoveZ(*t, t->localPosition().z + 0.15f, kPop).SetTarget(*t);
            t->gameObject().SetActive(false);
        }
        if (eng::Collider* c = self->col.Get()) c->SetEnabled(true);
        self->gameObject().SetActive(false);
    };
    if (!r) return finish();
    // Animate gives its sequence this same target, so a reveal still running is stopped here;
    // otherwise it would fight the shrinking over the scale.
    eng::Tween::Kill(*r);
    eng::DOScale(*r, 0.f, 0.2f).SetTarget(*r).OnComplete(finish);
}

void InspectionItemData::Reflect(eng::FieldTable<InspectionItemData>& f) {
    f.Add("type", &InspectionItemData::type, ItemType::None).Add("isSafe", &InspectionItemData::isSafe, true);
}

void InspectionData::Reflect(eng::FieldTable<InspectionData>& f) {
    f.Add("allItems", &InspectionData::allItems);
}

void InspectionItem::Reflect(eng::FieldTable<InspectionItem>& f) {
    f.Add("col", &InspectionItem::col)
        .Add("data", &InspectionItem::data)
        .Add("render", &InspectionItem::render);
}

}  // namespace game
