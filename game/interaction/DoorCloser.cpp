/*
 * Lists the player and character colliders inside the doorway and takes peopleCount from the size
 * of that list instead of counting up and down. Enter, exit and SafeToClose go through Recount,
 * which first drops colliders that are gone, disabled or inactive.
 */
#include "game/interaction/DoorCloser.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/DoorBodies.h"

namespace game {

namespace {
bool Counts(const eng::Collider& c) {
    const eng::SceneObject& o = c.gameObject();
    return IsPlayerBody(o) || IsCharacterBody(o);
}
}  // namespace

void DoorCloser::OnTriggerEnter(eng::Collider& other) {
    if (!Counts(other)) return;
    // Entries are colliders, so a body with two of them on the same object counts as two until
    // both have left.
    if (std::ranges::none_of(_inside, [&](const eng::Ref<eng::Collider>& r) { return r.Get() == &other; }))
        _inside.emplace_back(&other);
    Recount();
}

void DoorCloser::OnTriggerExit(eng::Collider& other) {
    std::erase_if(_inside, [&](const eng::Ref<eng::Collider>& r) { return r.Get() == &other; });
    Recount();
}

bool DoorCloser::SafeToClose() {
    // A body can vanish without an exit event, so the stored count may be out of date.
    Recount();
    return peopleCount == 0;
}

void DoorCloser::Recount() {
    std::erase_if(_inside, [](const eng::Ref<eng::Collider>& r) {
        const eng::Collider* c = r.Get();
        return !c || !c->enabled() || !c->gameObject().activeInHierarchy();
    });
    peopleCount = static_cast<int>(_inside.size());
}

void DoorCloser::Reflect(eng::FieldTable<DoorCloser>& f) {
    f.Add("peopleCount", &DoorCloser::peopleCount, 0);
}

}  // namespace game
