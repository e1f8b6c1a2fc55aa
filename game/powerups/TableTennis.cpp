/*
 * Runs a match as a cycle of serve, rally and point, and moves the player's racket by dragging.
 * The static point events lead to AddPoints and SubtractPoint, which pass the score to the bot and
 * hand over to UpdateTurn for the next serve. turnCount decides both the ball's marker and who
 * serves, so it has to be set before SetBall. Apart from the match, Update turns finger travel
 * into racket travel on the plane y = posY. Enabling the component takes the player out of play
 * and disabling it restores the player.
 */
#include "game/powerups/TableTennis.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/powerups/TennisBall.h"
#include "game/powerups/TennisBat.h"
#include "game/powerups/TennisBot.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

// Where a ray meets the plane y = height, or nothing when the plane lies behind it.
std::optional<eng::Vector3> OnPlane(const eng::Ray& ray, float height) {
    // A level ray never crosses the plane and would divide by zero below.
    if (ray.direction.y == 0.f) return std::nullopt;
    // For example, from y = 52.25 with direction y = -0.5 down to 50.25 the distance is -2 / -0.5
    // = 4.
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance < 0.f) return std::nullopt;
    return ray.GetPoint(distance);
}

}  // namespace

// Grows linearly with the score: a speed of 1 becomes 1.12 at two points and 1.3 at five.
float TableTennis::SpeedFactorFor(float speed, float score) {
    return speed + score / static_cast<float>(WinningScore) * 0.3f;
}

void TableTennis::OnEnable() {
    HookGame(true);
    DisableHUD();
}

void TableTennis::OnDisable() {
    HookGame(false);
    EnableHUD();
}

// Attaching and detaching share this list, so a handler added here is also removed on disable.
void TableTennis::HookGame(bool attach) {
    eng::Hook(attach, OnPointGain, this, &TableTennis::AddPoints);
    eng::Hook(attach, OnPointLost, this, &TableTennis::SubtractPoint);
    eng::Hook(attach, OnClickStop, this, &TableTennis::StopGame);
}

void TableTennis::DisableHUD() {
    GameManager* gm = GameManager::Instance();
    _player = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    _frame.TakeOut();
    if (eng::Camera* c = cam.Get()) _frame.UseOwnCamera(*c);
}

void TableTennis::EnableHUD() {
    _frame.Restore();
}

void TableTennis::StartGame() {
    gameInProgress = true;
    turnCount = 0;
    SetCountsPoints(true);
    SetBall();
    if (TennisBat* bat = playerRacket.Get()) bat->TakeServe();
    score = 0;
    std::optional<eng::SceneObject*> opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_TableTennis, CanvasType::ScreenSpace);
    // Either no one answered the event or the answer was null; the match goes on without the
    // panel.
    if (!opened || !*opened)
        eng::Log::Warning("{}: the UI_TableTennis panel did not open", transform().Path());
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:TableTennis:Start");
}

void TableTennis::CloseGame() {
    _frame.Restore();
    if (eng::Camera* c = cam.Get()) c->gameObject().SetActive(false);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:TableTennis:End");
}

// Puts the rally back to its start for the current turn. The bot is reset even when there is no
// ball.
void TableTennis::SetBall() {
    if (TennisBot* bot = botRacket.Get()) bot->ResetPosition();
    TennisBall* b = ball.Get();
    if (!b) return;
    b->ResetBall();
    // Placed after ResetBall so that the marker's position is the one that stands. Without a
    // marker the ball stays where the reset left it.
    if (eng::Transform* at = (turnCount == 0 ? servePos1 : servePos2).Get())
        b->transform().SetPosition(at->position());
}

void TableTennis::UpdateTurn() {
    if (!gameInProgress) return;
    // Alternates 0, 1, 0 after each point, whoever won it.
    turnCount = (turnCount + 1) % 2;
    SetBall();
    if (turnCount == 1) {
        if (TennisBot* bot = botRacket.Get()) bot->TakeServe();
    } else if (TennisBat* bat = playerRacket.Get()) {
        bat->TakeServe();
    }
}

void TableTennis::AddPoints() {
    score += 1;
    // The bot learns the new score before UpdateTurn can make it serve.
    if (TennisBot* bot = botRacket.Get()) bot->UpdateDifficulty(static_cast<float>(score));
    if (score < WinningScore) {
        UpdateTurn();
        return;
    }
    // The fifth point ends here: 5 < 5 fails, so no further serve is given and the ball stops
    // counting points.
    gameInProgress = false;
    SetCountsPoints(false);
}

// The score is unchanged, so points lost do not bring the match nearer to its end.
void TableTennis::SubtractPoint() {
    if (TennisBot* bot = botRacket.Get()) bot->UpdateDifficulty(static_cast<float>(score));
    UpdateTurn();
}

void TableTennis::StopGame() {
    // Cleared first, so a point arriving after the stop makes UpdateTurn return without a new
    // serve.
    gameInProgress = false;
    SetCountsPoints(false);
    if (TennisBall* b = ball.Get()) b->ResetBall();
    if (TennisBot* bot = botRacket.Get()) bot->StopServe();
}

void TableTennis::SetCountsPoints(bool on) {
    if (TennisBall* b = ball.Get()) b->countsPoints = on;
}

void TableTennis::Update() {
    GetNormalizedPosition();
}

void TableTennis::GetNormalizedPosition() {
    if (eng::Input::touchCount() == 0) {
        isDragging = false;
        return;
    }
    const eng::Vector2 at = eng::Input::GetTouch(0).position;
    // The first frame of a touch just records where the finger is. Without this the racket would
    // jump by the distance from the last touch's end.
    if (!isDragging) {
        lastScreenPos = at;
        isDragging = true;
        return;
    }
    const eng::Vector2 delta = at - lastScreenPos;
    lastScreenPos = at;
    RayCastDelta(delta);
}

void TableTennis::RayCastDelta(eng::Vector2 screenDelta) {
    const eng::Camera* c = cam.Get();
    TennisBat* bat = playerRacket.Get();
    if (!c || !bat) return;
    const eng::Vector3 centre{static_cast<float>(eng::Screen::width()) / 2.f,
                              static_cast<float>(eng::Screen::height()) / 2.f, 0.f};
    // Both rays start from the screen centre, so the same finger travel moves the racket equally
    // far wherever the finger touches.
    const std::optional<eng::Vector3> from = OnPlane(c->ScreenPointToRay(centre), posY);
    const std::optional<eng::Vector3> to =
        OnPlane(c->ScreenPointToRay(centre + eng::Vector3{screenDelta.x, screenDelta.y, 0.f}), posY);
    // If either ray misses the plane, the racket keeps its place for this frame.
    if (!from || !to) return;
    eng::Transform& t = bat->transform();
    const eng::Vector3 p = t.position();
    // Each clamp vector holds the lower bound in x and the upper in y, and std::clamp needs them
    // in that order. From -97, a travel of 1 would reach -96 and is held at -96.5.
    const float x =
        std::clamp(p.x + (to->x - from->x) * dragSensitivity, horizontalClamp.x, horizontalClamp.y);
    const float z = std::clamp(p.z + (to->z - from->z) * dragSensitivity, verticalClamp.x, verticalClamp.y);
    t.SetPosition({x, posY, z});
    // Tilted across the table and leaning further the nearer the net it is.
    if (eng::Transform* m = bat->mesh.Get())
        m->SetEulerAngles({(z + 48.5f) * 40.f, 0.f, (x + 96.5f) * -30.f});
}

// The defaults repeat the initialisers in the header, so a change belongs in both places.
void TableTennis::Reflect(eng::FieldTable<TableTennis>& f) {
    f.Add("playerRacket", &TableTennis::playerRacket)
        .Add("botRacket", &TableTennis::botRacket)
        .Add("ball", &TableTennis::ball)
        .Add("cam", &TableTennis::cam)
        .Add("servePos1", &TableTennis::servePos1)
        .Add("servePos2", &TableTennis::servePos2)
        .Add("verticalClamp", &TableTennis::verticalClamp, eng::Vector2{-49.3f, -47.7f})
        .Add("horizontalClamp", &TableTennis::horizontalClamp, eng::Vector2{-98.5f, -96.5f})
        .Add("posY", &TableTennis::posY, 50.25f)
        .Add("dragSensitivity", &TableTennis::dragSensitivity, 1.f);
}

}  // namespace game
