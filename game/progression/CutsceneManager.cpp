/*
 * Runs cutscenes one at a time, from an event request through to the caller's callback. A request
 * passes StartCutScene, which queues it, answers it at once or starts it; SetUp then snapshots and
 * freezes the characters, the Play routine steps through the shots, and Finish undoes the setup
 * and starts the next queued request. The static isCutSceneActive flag is the gate for all of
 * this, and currentScene has to stay set until Restore has read it. Init must have found the
 * player's animator before anything can play.
 */
#include "game/progression/CutsceneManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetPaths.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/SoundManager.h"
#include "game/progression/BaseStateMachine.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {
namespace {

using E = EventManager;

// SetUp stops these three and Finish releases the same three, so one list serves both.
constexpr TaskCharacter kFrozen[] = {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter};

// Expands to one comparison per TaskCharacter value, so a value added to that list is recognised
// here too. The match is exact and case-sensitive; any other text gives nullopt.
std::optional<TaskCharacter> CharacterNamed(const std::string& name) {
#define GAME_CUTSCENE_MATCH(value, number) \
    if (name == #value) return TaskCharacter::value;
    GAME_TASK_CHARACTER_VALUES(GAME_CUTSCENE_MATCH)
#undef GAME_CUTSCENE_MATCH
    return std::nullopt;
}

eng::Animator* AnimatorOf(eng::Transform* node) {
    return node ? node->gameObject().GetComponent<eng::Animator>() : nullptr;
}

// FadeInOut counts at both ends, FadeIn only at the opening and FadeOut only at the close; None
// matches neither.
bool Fades(TransitionType t, bool opening) {
    return t == TransitionType::FadeInOut ||
           t == (opening ? TransitionType::FadeIn : TransitionType::FadeOut);
}

}  // namespace

void CutsceneManager::OnEnable() {
    E::CutScene::StartCutScene.Attach(this, &CutsceneManager::OnCutSceneStart);
}

void CutsceneManager::OnDisable() {
    E::CutScene::StartCutScene.Detach(this, &CutsceneManager::OnCutSceneStart);
    if (_muted) {
        // Leaving mid-scene must not leave the music silent.
        if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMusicMuted(false);
        _muted = false;
    }
    if (_playing) {
        // The routine dies with the manager; characters must not wait for an end that never comes.
        _playing = false;
        // The flag is static and outlives this object, so leaving it set would make the next
        // manager queue every request.
        isCutSceneActive = false;
        currentScene = CutScene::None;
    }
}

void CutsceneManager::Start() {
    Init();
}

// Turns the name-keyed scene data into the enum-keyed map used during play and adds the player
// model as Teacher. Unknown names are skipped with a warning. Without a player animator it returns
// early and _initialized stays false, after which StartCutScene just calls its callback.
void CutsceneManager::Init() {
    _characters.clear();
    for (const auto& [name, node] : characters) {
        std::optional<TaskCharacter> who = CharacterNamed(name);
        if (!who) {
            eng::Log::Warning("CutsceneManager on '{}': characters.{} is not a character; skipped",
                              gameObject().name, name);
            continue;
        }
        _characters[*who] = node;
    }
    // The player's own model, when there is one, takes precedence over the node assigned in the
    // scene.
    if (PlayerReferenceManager* player =
            GameManager::Instance() ? GameManager::Instance()->PlayerReferenceManager.Get() : nullptr)
        if (player->player3D) playerModel3d = player->player3D;
    if (eng::Transform* model = playerModel3d.Get()) {
        if (_characters.count(TaskCharacter::Teacher))
            eng::Log::Error(
                "CutsceneManager on '{}': characters already holds Teacher; the player model "
                "is not added",
                gameObject().name);
        else
            _characters[TaskCharacter::Teacher] = model;
        _playerAnim = AnimatorOf(model);
    }
    if (!_playerAnim) {
        eng::Log::Warning("CutScene:Initialize:Failed");
        return;
    }
    for (const auto& [who, node] : _characters) {
        if (eng::Animator* anim = AnimatorOf(node.Get()))
            _animators[who] = anim;
        else
            eng::Log::Warning("CutScene:{}:NoAnimatorAttached",
                              node ? node->gameObject().name : game::ToString(who));
    }
    _initialized = true;
}

eng::Transform* CutsceneManager::Character(TaskCharacter who) const {
    auto it = _characters.find(who);
    return it == _characters.end() ? nullptr : it->second.Get();
}

// Looks the scene up by its enum name, so CutScene::Cooking finds "Cooking". An empty list counts
// as no scene, which lets callers use front() and back() on any non-null result; single entries
// may still be null.
const std::vector<std::shared_ptr<CutsceneSnap>>* CutsceneManager::Shots(CutScene scene) const {
    const char* name = NameOf(scene);
    auto it = name ? sceneData.find(name) : sceneData.end();
    if (it == sceneData.end() || it->second.empty()) return nullptr;
    return &it->second;
}

// Day 3 with "Start" gives "Gameplay:Day3:CutScene:Start"; if nobody supplies a day, the number is
// left blank.
void CutsceneManager::LogDesignEvent(const char* what) {
    std::optional<int> day = E::Day::GetDayNum.Raise();
    ZelkCoreSDK::LogDesignEvent(
        eng::Format("Gameplay:Day{0}:CutScene:{1}", day ? std::to_string(*day) : std::string(), what));
}

// The start is logged when the request arrives, even if the scene then waits or cannot play.
// Queued scenes resume through StartCutScene directly, so they are not logged as started twice.
void CutsceneManager::OnCutSceneStart(CutScene scene, Callback callback) {
    isLog = true;
    LogDesignEvent("Start");
    StartCutScene(scene, std::move(callback));
}

void CutsceneManager::StartCutScene(CutScene scene, Callback callback) {
    if (isCutSceneActive) {
        // Two callers must each get their scene and their callback; the second waits its turn.
        _queued.emplace_back(scene, std::move(callback));
        return;
    }
    currentScene = scene;
    if (!_initialized) {
        eng::Log::Error("CutScene:NotInitialized");
        currentScene = CutScene::None;
        if (callback) callback();
        return;
    }
    // A scene without shots is over at once: the caller gets its callback, but no setup happens
    // and OnCutSceneComplete is not raised.
    if (!Shots(scene)) {
        currentScene = CutScene::None;
        if (callback) callback();
        return;
    }
    onCompleteCallback = std::move(callback);
    isCutSceneActive = true;
    _playing = true;
    eng::Log::Info("CutsceneManager: {} starts", game::ToString(scene));
    // SetUp reads currentScene and dereferences its shots, so it may run only after the checks
    // above.
    SetUp();
    _routine = StartRoutine(Play(scene));
}

void CutsceneManager::SetUp() {
    const auto& shots = *Shots(currentScene);
    if (shots.front() && Fades(shots.front()->transition, true)) E::UI::DoFadeAnim.RaiseIfHeard(1.f);
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->SetMusicMuted(true);
        _muted = true;
    }
    for (const auto& [who, node] : _characters) {
        eng::Animator* anim = AnimatorOf(node.Get());
        // A character already in the snapshot is left alone, so the pose from before the scene is
        // never overwritten by a later one.
        if (!anim || !anim->isActiveAndEnabled() || _aiStates.count(who)) continue;
        CharacterState state;
        state.position = node->localPosition();
        state.rotation = node->localEulerAngles();
        // CharacterState stores its animation as text, so the hash is written in decimal and
        // Restore parses it back.
        state.animation = std::to_string(anim->GetCurrentAnimatorStateInfo(0).fullPathHash);
        _aiStates[who] = state;
        if (who == TaskCharacter::Baby) {
            // The local pose was recorded above while the baby still had its parent. Restore must
            // therefore reattach it before applying that pose.
            _babyParent = node->parent();
            node->SetParent(nullptr, true);
        }
    }
    E::Character::DisableNPCItems.RaiseIfHeard();
    for (TaskCharacter who : kFrozen)
        BaseStateMachine::DisableMovement.RaiseIfHeard(who);
    // Shown after the snapshot loop, so a model that was inactive until now has no saved pose to
    // restore. Its animator stays off until Play has waited out the setup time.
    if (eng::Transform* model = playerModel3d.Get()) model->gameObject().SetActive(true);
    if (eng::Animator* anim = _playerAnim.Get()) anim->SetEnabled(false);
}

eng::Routine CutsceneManager::Play(CutScene scene) {
    co_await eng::RealSeconds(kSetupSeconds);
    // A copy of the list is held because the routine pauses many times while using it; the shared
    // pointers keep the shots alive.
    const std::vector<std::shared_ptr<CutsceneSnap>> shots = *Shots(scene);
    ShowHud(false);
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(false);
    if (eng::Camera* cam = cutsceneCamera.Get())
        if (shots.front() && shots.front()->useCamera) cam->SetEnabled(true);
    if (eng::Animator* anim = _playerAnim.Get()) anim->SetEnabled(true);
    // The last shot alone decides whether there is a closing fade, but once decided it is raised
    // near the end of every shot.
    const bool fadeOut = shots.back() && Fades(shots.back()->transition, false);
    for (size_t i = 0; i < shots.size(); ++i) {
        const CutsceneSnap* shot = shots[i].get();
        if (!shot) continue;
        eng::Log::Info("CutsceneManager: {} shot {}", game::ToString(scene), i + 1);
        PlaceShot(*shot);
        // A shot of 4 seconds waits 2.5, then 1.5 for the tail. One of 1 second is clamped to 0
        // here and still lasts 1.5.
        co_await eng::Seconds(std::max(0.f, shot->duration - kShotTailSeconds));
        if (fadeOut) E::UI::DoFadeAnim.RaiseIfHeard(3.f);
        co_await eng::Seconds(kShotTailSeconds);
    }
    Finish();
}

void CutsceneManager::PlaceShot(const CutsceneSnap& shot) {
    // With useCamera off, the camera keeps the placement of the shot before.
    if (eng::Camera* cam = cutsceneCamera.Get(); cam && shot.useCamera) {
        cam->farClipPlane = shot.camFar;
        cam->fieldOfView = shot.fov;
        cam->transform().SetLocalPosition(shot.camPosition);
        cam->transform().SetLocalEulerAngles(shot.camRotation);
    }
    for (const auto& [name, state] : shot.characterStates) {
        std::optional<TaskCharacter> who = CharacterNamed(name);
        eng::Transform* node = who ? Character(*who) : nullptr;
        if (!node) continue;
        // The baby was detached from its parent in SetUp, so its pose is given in world space; the
        // others are posed relative to their parents.
        if (*who == TaskCharacter::Baby) {
            node->SetPosition(state.position);
            node->SetEulerAngles(state.rotation);
        } else {
            node->SetLocalPosition(state.position);
            node->SetLocalEulerAngles(state.rotation);
        }
        // An empty animation name changes the pose but lets the current animation run on.
        if (eng::Animator* anim = AnimatorOf(node); anim && !state.animation.empty())
            anim->CrossFade(state.animation, 0.01f, 0);
    }
    if (!shot.clipPath.empty() && !std::filesystem::exists(eng::Assets::Path("resources/" + shot.clipPath)))
        eng::Log::Warning("CutsceneManager:Clip:{}:NotFound!", shot.clipPath);
}

void CutsceneManager::Finish() {
    for (TaskCharacter who : kFrozen)
        BaseStateMachine::EnableMovement.RaiseIfHeard(who);
    if (_muted) {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMusicMuted(false);
        _muted = false;
    }
    // Has to come before currentScene is reset, because Restore uses it to find the first shot.
    Restore();
    ShowHud(true);
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(true);
    if (eng::Camera* cam = cutsceneCamera.Get()) cam->SetEnabled(false);
    if (eng::Transform* model = playerModel3d.Get()) model->gameObject().SetActive(false);
    LogDesignEvent("Complete");
    eng::Log::Info("CutsceneManager: {} complete", game::ToString(currentScene));
    // Moved out before the call, so the member is already empty when the callback runs and it
    // cannot be called twice.
    Callback callback = std::move(onCompleteCallback);
    onCompleteCallback = nullptr;
    if (callback) callback();
    // Cleared only after the callback, so a scene requested from inside it joins the queue instead
    // of starting halfway through this cleanup.
    isCutSceneActive = false;
    _playing = false;
    currentScene = CutScene::None;
    E::CutScene::OnCutSceneComplete.RaiseIfHeard();
    // A listener to the completion event may have started a scene of its own; the queue then waits
    // for that one to finish.
    if (!_queued.empty() && !isCutSceneActive) {
        auto [scene, next] = std::move(_queued.front());
        _queued.pop_front();
        StartCutScene(scene, std::move(next));
    }
}

void CutsceneManager::Restore() {
    const auto* shots = Shots(currentScene);
    const CutsceneSnap* first = shots ? shots->front().get() : nullptr;
    for (const auto& [who, state] : _aiStates) {
        // Only the characters the first shot posed are put back; later shots leave their pose on purpose.
        const char* name = NameOf(who);
        if (!first || !name || !first->characterStates.count(name)) continue;
        eng::Transform* node = Character(who);
        if (!node) continue;
        if (who == TaskCharacter::Baby) node->SetParent(_babyParent.Get(), true);
        node->SetLocalPosition(state.position);
        node->SetLocalEulerAngles(state.rotation);
        // Text that does not parse leaves the hash at 0.
        int hash = 0;
        std::from_chars(state.animation.data(), state.animation.data() + state.animation.size(), hash);
        if (eng::Animator* anim = AnimatorOf(node); anim && anim->isActiveAndEnabled())
            anim->Play(hash, 0, 0.f);
    }
    // SetUp skips characters it finds here, so the map must be empty for the next scene to take
    // fresh snapshots.
    _aiStates.clear();
}

void CutsceneManager::ShowHud(bool show) {
    if (show) {
        eng::WaypointIndicator::ShowAll();
        E::UI::ShowHUD.RaiseIfHeard();
        E::InputEvents::EnableInput.RaiseIfHeard();
    } else {
        eng::WaypointIndicator::HideAll();
        E::UI::HideHUD.RaiseIfHeard();
        E::InputEvents::DisableInput.RaiseIfHeard();
    }
    // Calling an empty std::function throws, so this is tested in case no handler was installed.
    if (showHands) showHands(show);
}

void CutsceneManager::Reflect(eng::FieldTable<CutsceneManager>& f) {
    f.Add("mainCamera", &CutsceneManager::mainCamera)
        .Add("cutsceneCamera", &CutsceneManager::cutsceneCamera)
        .Add("playerModel3d", &CutsceneManager::playerModel3d)
        .Add("characters", &CutsceneManager::characters)
        .Add("sceneData", &CutsceneManager::sceneData);
}

}  // namespace game
