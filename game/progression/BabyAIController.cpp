/*
 * Runs a baby through idle, crawling and crying. The controller owns one object per state, each
 * holding a reference back to it, and hands them to the state machine as plain pointers. A state
 * times itself in Update and asks the controller for the next one when it is done. The machine is
 * stepped only while isOnGround is set, which EnableAI and DisableAI switch, and the durations and
 * odds come from Config.
 */
#include "game/progression/BabyAIController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/progression/BabyStateConfig.h"

namespace game {

// A missing, disabled or still path-finding agent counts as not arrived, since its remaining
// distance says nothing yet about the destination.
bool AgentReachedPoint(const eng::NavMeshAgent* agent) {
    if (!agent || !agent->isActiveAndEnabled() || agent->pathPending()) return false;
    if (agent->remainingDistance() > agent->stoppingDistance) return false;
    eng::Vector3 v = agent->velocity();
    // Being within the stopping distance is not enough while a path is left: the agent must also
    // have come to a full stop.
    return !agent->hasPath() || (v.x == 0.f && v.y == 0.f && v.z == 0.f);
}

namespace BabyStates {

IdleState::IdleState(BabyAIController& baby) : BabyState(baby) {
    validator.AddAllowedTransition<CrawlingState>();
    validator.AddAllowedTransition<CryingState>();
}

void IdleState::Enter() {
    if (eng::Animator* a = _babyAI.Animator()) a->CrossFade("sit", 0.5f);
    // The state object is reused, so each entry draws a new length and restarts the timer.
    stateDuration = eng::Random::Range(_babyAI.Config().minIdleTime, _babyAI.Config().maxIdleTime);
    stateTimer = 0.f;
}

void IdleState::Update() {
    stateTimer += eng::Time::deltaTime();
    if (stateTimer < stateDuration) return;
    // With the default 0.6, a draw of 0.45 leads to crawling and one of 0.7 to crying.
    if (eng::Random::value() < _babyAI.Config().idleToCrawlChance)
        _babyAI.TransitionToCrawling();
    else
        _babyAI.TransitionToCrying();
}

CrawlingState::CrawlingState(BabyAIController& baby) : BabyState(baby) {
    validator.AddAllowedTransition<IdleState>();
    validator.AddAllowedTransition<CryingState>();
}

void CrawlingState::Enter() {
    if (eng::Animator* a = _babyAI.Animator()) a->CrossFade("crawl", 0.1f);
    stateDuration = eng::Random::Range(_babyAI.Config().minCrawlTime, _babyAI.Config().maxCrawlTime);
    stateTimer = 0.f;
    SendToNextPoint();
}

// Picks a random point without repeats inside a round: the list of unused indices is refilled only
// once it has run empty. The last point of one round can therefore come up first in the next.
void CrawlingState::SendToNextPoint() {
    const auto& paths = _babyAI.paths;
    if (paths.empty()) return;
    if (availablePathIndices.empty())
        for (int i = 0; i < static_cast<int>(paths.size()); ++i)
            availablePathIndices.push_back(i);
    // This is a position in the list, not a point index: with 0 and 2 left, pick 1 means point 2.
    // The upper bound must be exclusive for the lookup to stay in range.
    int pick = eng::Random::Range(0, static_cast<int>(availablePathIndices.size()));
    int index = availablePathIndices[static_cast<size_t>(pick)];
    availablePathIndices.erase(availablePathIndices.begin() + pick);
    eng::Transform* point = paths[static_cast<size_t>(index)].Get();
    if (eng::NavMeshAgent* agent = _babyAI.Agent(); agent && point) agent->SetDestination(point->position());
}

void CrawlingState::Update() {
    stateTimer += eng::Time::deltaTime();
    // Without crawl points there is nowhere to reach; the crawl ends on its time alone.
    bool reached = _babyAI.paths.empty() || AgentReachedPoint(_babyAI.Agent());
    if (!reached) return;
    // Time alone does not end a crawl that has points. With a duration of 5 s, a point reached at
    // 4 s sends the baby on, and the choice falls at the next arrival.
    if (stateTimer < stateDuration) {
        SendToNextPoint();
        return;
    }
    if (eng::Random::value() < _babyAI.Config().crawlToIdleChance)
        _babyAI.TransitionToIdle();
    else
        _babyAI.TransitionToCrying();
}

// Idle is the single way out of crying, matching the one transition its Update asks for.
CryingState::CryingState(BabyAIController& baby) : BabyState(baby) {
    validator.AddAllowedTransition<IdleState>();
}

void CryingState::Enter() {
    eng::Log::Info("Baby: Crying");
    if (eng::Animator* a = _babyAI.Animator()) a->Play("sit");
    stateDuration = eng::Random::Range(_babyAI.Config().minCryTime, _babyAI.Config().maxCryTime);
    stateTimer = 0.f;
}

void CryingState::Update() {
    stateTimer += eng::Time::deltaTime();
    if (stateTimer >= stateDuration) _babyAI.TransitionToIdle();
}

}  // namespace BabyStates

// The states get a reference to a controller still under construction, so their constructors may
// store it but must not read through it.
BabyAIController::BabyAIController()
    : idleState(std::make_unique<BabyStates::IdleState>(*this)),
      crawlingState(std::make_unique<BabyStates::CrawlingState>(*this)),
      cryingState(std::make_unique<BabyStates::CryingState>(*this)) {}

BabyAIController::~BabyAIController() = default;

const BabyStateConfig& BabyAIController::Config() const {
    // One shared set of defaults for babies without a config, so callers need no null check.
    static const BabyStateConfig defaults;
    return config ? *config : defaults;
}

void BabyAIController::Awake() {
    _animator = gameObject().GetComponentInChildren<eng::Animator>();
    _agent = gameObject().GetComponent<eng::NavMeshAgent>();
    if (paths.empty())
        eng::Log::Warning("{}: the baby has no crawl points; it crawls on the spot", transform().Path());
}

void BabyAIController::Update() {
    if (isOnGround) stateMachine.Execute();
}

void BabyAIController::EnableAI() {
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    // Putting the baby down asks for idle, whichever state was current when it was picked up.
    stateMachine.ChangeState(idleState.get());
    isOnGround = true;
}

void BabyAIController::DisableAI() {
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    // Stops Update from stepping the machine, so the current state's timer stands still too.
    isOnGround = false;
}

void BabyAIController::TransitionToIdle() {
    stateMachine.ChangeState(idleState.get());
}

void BabyAIController::TransitionToCrawling() {
    stateMachine.ChangeState(crawlingState.get());
}

void BabyAIController::TransitionToCrying() {
    stateMachine.ChangeState(cryingState.get());
}

// These defaults repeat the member initialisers, which Config falls back on; change both together.
void BabyStateConfig::Reflect(eng::FieldTable<BabyStateConfig>& f) {
    f.Add("minIdleTime", &BabyStateConfig::minIdleTime, 2.f)
        .Add("maxIdleTime", &BabyStateConfig::maxIdleTime, 5.f)
        .Add("idleToCrawlChance", &BabyStateConfig::idleToCrawlChance, 0.6f)
        .Add("minCrawlTime", &BabyStateConfig::minCrawlTime, 3.f)
        .Add("maxCrawlTime", &BabyStateConfig::maxCrawlTime, 7.f)
        .Add("crawlToIdleChance", &BabyStateConfig::crawlToIdleChance, 0.8f)
        .Add("minCryTime", &BabyStateConfig::minCryTime, 2.f)
        .Add("maxCryTime", &BabyStateConfig::maxCryTime, 4.f);
}

void BabyAIController::Reflect(eng::FieldTable<BabyAIController>& f) {
    f.Add("paths", &BabyAIController::paths)
        .Add("config", &BabyAIController::config)
        .Add("isOnGround", &BabyAIController::isOnGround, false);
}

}  // namespace game
