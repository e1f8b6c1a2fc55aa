#include <optional>
#include <vector>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/BowlingBall.h"
#include "game/powerups/FridgeRestoking.h"
#include "game/powerups/ItemBasket.h"
#include "game/powerups/PopItem.h"
#include "game/powerups/PowerupFrame.h"
#include "game/powerups/StockBasket.h"
#include "game/powerups/TableTennis.h"
#include "game/powerups/UI_BalloonGame.h"
#include "game/powerups/UI_BaseBallGame.h"
#include "game/powerups/UI_BowlingArena.h"
#include "game/powerups/UI_Dartboard.h"
#include "game/powerups/UI_FridgeRestocking.h"
#include "game/powerups/UI_PinataSmashing.h"
#include "game/powerups/UI_PunchBag.h"
#include "game/powerups/UI_TableTennis.h"
#include "game/powerups/UI_WhackAToy.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackItem.h"

namespace app {

namespace {

/// Inputs a station's game gets before the player has had enough and stops it.
constexpr int kPlayRounds = 12;

bool Shown(const eng::Ref<eng::SceneObject>& o) {
    return o.Get() && o.Get()->activeInHierarchy();
}

eng::Camera* ViewOf(const eng::Ref<eng::Camera>& own) {
    eng::Camera* cam = own.Get();
    return cam && cam->enabled() ? cam : eng::Camera::main();
}

// Whether the player has had enough of the game and stops it now.
bool Enough(Play& p) {
    return p.round >= kPlayRounds;
}

// A station game with results, a close on them and a stop: its results closed once shown, or the game
// stopped once the player has had enough. False while it is still being played.
template <class Panel>
bool LeftWhenDone(Play& p, Panel& panel) {
    if (Shown(panel.resultsParent)) {
        PressButton(p, panel.closeGame);
        return true;
    }
    if (!Enough(p)) return false;
    PressButton(p, panel.stopBtn);
    p.wait = 1.f;
    return true;
}

// The balloon nearest the crosshair, the blasts last: the view is turned onto it a step at a time and
// fired at once the crosshair is on it (or every third try, as the wheel turns on).
bool AimAtBalloon(Play& p) {
    eng::Camera* cam = game::PowerupFrame::PlayerCamera();
    if (!cam) cam = eng::Camera::main();
    if (!cam) return false;
    const eng::Vector2 centre = ScreenPoint(0.5f, 0.5f);
    std::optional<eng::Vector2> best;
    bool bestBlast = true;
    for (game::PopItem* item : p.world.FindObjectsOfType<game::PopItem>()) {
        eng::Vector2 at;
        if (!item->live() || !item->gameObject().activeInHierarchy() ||
            !OnScreen(*cam, item->transform().position(), at))
            continue;
        const bool blast = item->type == game::BalloonItemType::Blast;
        if (!best || (bestBlast && !blast) ||
            (blast == bestBlast && glm::length(at - centre) < glm::length(*best - centre))) {
            best = at;
            bestBlast = blast;
        }
    }
    if (!best) return false;
    const eng::Vector2 off = *best - centre;
    if (glm::length(off) < 0.03f * static_cast<float>(eng::Screen::height()) || p.round % 3 == 2)
        return false;
    // A drag to the right turns the view right, one upward tilts it up.
    p.input.TouchLook(off * 0.5f, 0.25f);
    return true;
}

void BalloonGame(Play& p) {
    auto* panel = PanelOf<game::UI_BalloonGame>(p);
    if (!panel) return;
    if (panel->resultsShown()) {
        if (!PressButton(p, panel->results.resumeBtn)) PressButton(p, panel->results.closeButton);
        return;
    }
    if (!panel->initialized()) return;
    if (panel->gameEnded || panel->bulletsCount <= 0) {
        // The results come by themselves after the blast or the last bullet.
        p.wait = 1.f;
        return;
    }
    if (p.round >= kPlayRounds * 3) {
        PressButton(p, panel->closeBtn);
        return;
    }
    if (AimAtBalloon(p)) return;
    PressButton(p, panel->fireBtn);
    p.wait = 0.4f;
}

// The baseball bat and the pinata stick: start, swing a few times, stop, and leave from the results.
void TimingGame(Play& p, game::TimingGamePanel* panel) {
    if (!panel) return;
    if (panel->resultsShown()) {
        PressButton(p, panel->closeGame);
        return;
    }
    if (PressButton(p, panel->startBtn)) {
        p.wait = 1.f;
        return;
    }
    if (Enough(p)) {
        PressButton(p, panel->stopBtn);
        p.wait = 1.f;
        return;
    }
    PressButton(p, panel->hitButton);
    p.wait = 0.7f;
}

void BaseBallGame(Play& p) {
    TimingGame(p, PanelOf<game::UI_BaseBallGame>(p));
}

void PinataSmashing(Play& p) {
    TimingGame(p, PanelOf<game::UI_PinataSmashing>(p));
}

// An upward swipe from the ball down the lane, a little to one side or the other each time.
void BowlingArena(Play& p) {
    auto* panel = PanelOf<game::bowling::UI_BowlingArena>(p);
    if (!panel) return;
    if (LeftWhenDone(p, *panel)) return;
    auto* arena = p.world.FindObjectOfType<game::bowling::BowlingArena>();
    game::bowling::BowlingBall* ball = arena ? arena->ball.Get() : nullptr;
    eng::Camera* cam = arena ? ViewOf(arena->gameCamera) : nullptr;
    eng::Vector2 at;
    if (!ball || ball->isShot || !cam || !OnScreen(*cam, ball->transform().position(), at)) {
        p.wait = 0.5f;
        return;
    }
    const float slant = p.round % 2 == 0 ? 20.f : -20.f;
    p.input.Drag(at, at + eng::Vector2{slant, 400.f}, 0.3f);
    p.wait = 4.f;
}

// A dart when the accuracy bar allows one; the results are left by the resume button.
void Dartboard(Play& p) {
    auto* panel = PanelOf<game::UI_Dartboard>(p);
    if (!panel) return;
    if (Shown(panel->_result)) {
        if (!PressButton(p, panel->_resumeButton)) PressButton(p, panel->_stopResultButton);
        return;
    }
    if (Enough(p)) {
        PressButton(p, panel->_stopGameplayButton);
        return;
    }
    if (PressButton(p, panel->_throwButton)) p.wait = 1.5f;
}

// A tray out of the fridge, then its crate held until it has handed over its food.
void FridgeRestocking(Play& p) {
    auto* panel = PanelOf<game::UI_FridgeRestocking>(p);
    if (!panel) return;
    if (LeftWhenDone(p, *panel)) return;
    auto* fridge = p.world.FindObjectOfType<game::FridgeRestoking>();
    eng::Camera* cam = fridge ? ViewOf(fridge->gameCamera) : nullptr;
    if (!cam) return;
    p.wait = 1.f;
    eng::Vector2 at;
    if (game::ItemBasket* open = fridge->GetSelectedBasket(); open && !open->IsFull()) {
        for (const game::FridgeRestoking::StockEntry& e : fridge->stocks) {
            game::StockBasket* crate = e.basket.Get();
            if (crate && crate->isEnabled && OnScreen(*cam, crate->transform().position(), at)) {
                p.input.Drag(at, at, 2.5f);
                p.wait = 0.5f;
                return;
            }
        }
    }
    std::vector<eng::Vector2> trays;
    for (const eng::Ref<game::ItemBasket>& ref : fridge->baskets)
        if (game::ItemBasket* tray = ref.Get();
            tray && !tray->IsFull() && !tray->isOpen && OnScreen(*cam, tray->transform().position(), at))
            trays.push_back(at);
    if (!trays.empty()) p.input.Tap(trays[static_cast<size_t>(p.round) % trays.size()]);
}

// Punches, then the stop that hands the player back.
void PunchBag(Play& p) {
    auto* panel = PanelOf<game::UI_PunchBag>(p);
    if (!panel) return;
    if (Enough(p)) {
        PressButton(p, panel->_stopGameplayButton);
        return;
    }
    if (PressButton(p, panel->punchBtn)) p.wait = 0.6f;
}

// The bat is dragged across the table, back and forth, to meet the ball.
void TableTennis(Play& p) {
    auto* panel = PanelOf<game::UI_TableTennis>(p);
    if (!panel) return;
    if (LeftWhenDone(p, *panel)) return;
    const float from = p.round % 2 == 0 ? 0.35f : 0.65f;
    p.input.Drag(ScreenPoint(from, 0.3f), ScreenPoint(1.f - from, 0.35f), 0.6f);
}

// A tap on each toy that has risen on the board.
void WhackAToy(Play& p) {
    auto* panel = PanelOf<game::UI_WhackAToy>(p);
    if (!panel) return;
    if (panel->resultsShown()) {
        if (!PressButton(p, panel->results.resumeButton)) PressButton(p, panel->results.closeButton);
        return;
    }
    if (Enough(p)) {
        PressButton(p, panel->closeButton);
        return;
    }
    auto* board = p.world.FindObjectOfType<game::WhackAToyGame>();
    eng::Camera* cam = board ? ViewOf(board->camera) : eng::Camera::main();
    if (!cam) return;
    std::vector<eng::Vector2> toys;
    for (game::WhackItem* toy : p.world.FindObjectsOfType<game::WhackItem>()) {
        eng::Vector2 at;
        if (toy->assignedSlot && OnScreen(*cam, toy->transform().position(), at)) toys.push_back(at);
    }
    if (!toys.empty()) p.input.Tap(toys[static_cast<size_t>(p.round) % toys.size()]);
    p.wait = 0.5f;
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_BalloonGame", BalloonGame},
    {"UI_BaseBallGame", BaseBallGame},
    {"UI_BowlingArena", BowlingArena},
    {"UI_Dartboard", Dartboard},
    {"UI_FridgeRestocking", FridgeRestocking},
    {"UI_PinataSmashing", PinataSmashing},
    {"UI_PunchBag", PunchBag},
    {"UI_TableTennis", TableTennis},
    {"UI_WhackAToy", WhackAToy},
};

}  // namespace

std::span<const ActivityAdapter> PowerupActivityAdapters() {
    return kAdapters;
}

}  // namespace app
