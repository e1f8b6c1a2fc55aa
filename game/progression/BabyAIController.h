#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/interaction/IBabyAI.h"
#include "game/progression/IState.h"
#include "game/progression/StateMachine.h"
#include "game/progression/StateValidator.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BabyAIController;
class BabyStateConfig;

namespace BabyStates {

/// What every baby state shares: its controller, its validator and its timer.
class BabyState : public IState {
public:
    explicit BabyState(BabyAIController& baby) : _babyAI(baby) {}
    bool CanTransitionTo(IState* newState) override { return validator.CanTransitionTo(newState); }

    BabyAIController& _babyAI;
    StateValidator validator;
    float stateTimer = 0.f;
    float stateDuration = 0.f;
};

/// Sitting on the floor; then crawls or cries.
class IdleState : public BabyState {
public:
    explicit IdleState(BabyAIController& baby);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "IdleState"; }
};

/// Crawling from point to point; decides at the first point reached after its time is up.
class CrawlingState : public BabyState {
public:
    explicit CrawlingState(BabyAIController& baby);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "CrawlingState"; }

    /// The crawl points not yet visited in this round.
    std::vector<int> availablePathIndices;

private:
    void SendToNextPoint();
};

/// Crying for a while, then sitting again.
class CryingState : public BabyState {
public:
    explicit CryingState(BabyAIController& baby);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "CryingState"; }
};

}  // namespace BabyStates

/// The baby on the floor: sits, crawls between its crawl points and cries, while it is on the ground.
class BabyAIController : public eng::Behaviour, public IBabyAI {
public:
    BabyAIController();
    ~BabyAIController() override;

    std::vector<eng::Ref<eng::Transform>> paths;
    std::shared_ptr<BabyStateConfig> config;
    StateMachine stateMachine;
    std::unique_ptr<BabyStates::IdleState> idleState;
    std::unique_ptr<BabyStates::CrawlingState> crawlingState;
    std::unique_ptr<BabyStates::CryingState> cryingState;
    bool isOnGround = false;

    const BabyStateConfig& Config() const;
    eng::Animator* Animator() const { return _animator.Get(); }
    eng::NavMeshAgent* Agent() const { return _agent.Get(); }

    /// The baby is put down.
    void EnableAI() override;
    /// The baby is picked up; its state stays current.
    void DisableAI() override;
    void TransitionToIdle();
    void TransitionToCrawling();
    void TransitionToCrying();

    static void Reflect(eng::FieldTable<BabyAIController>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::NavMeshAgent> _agent;
};

/// The agent stands at its destination: nothing pending, within the stopping distance, and either
/// without a path or stock still.
bool AgentReachedPoint(const eng::NavMeshAgent* agent);

}  // namespace game
