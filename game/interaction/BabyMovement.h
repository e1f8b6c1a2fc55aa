#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

/// Authored crawling settings of the baby; nothing reads them (its floor behaviour has its own).
class BabyMovement : public eng::Behaviour {
public:
    static constexpr const char* kCrawlAnimation = "Crawl";

    eng::Ref<eng::NavMeshAgent> agent;
    bool canCrawl = false;
    eng::Ref<eng::Animator> animator;
    float moveRadius = 3.f;

    static void Reflect(eng::FieldTable<BabyMovement>& f) {
        f.Add("agent", &BabyMovement::agent)
            .Add("canCrawl", &BabyMovement::canCrawl, false)
            .Add("animator", &BabyMovement::animator)
            .Add("moveRadius", &BabyMovement::moveRadius, 3.f);
    }
};

}  // namespace game
