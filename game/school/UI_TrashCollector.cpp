/*
 * Turns whatever lies under the screen centre into pick and throw events, while a finger look
 * turns the camera. Each Update reads the fingers and may run Probe, which finds the object and
 * lets CheckInteraction raise PickItem or ThrowItem. LateUpdate then eases the aim ring towards
 * the scale Probe chose and applies the turn. Init has to come first, since Update does nothing
 * without a camera. heldItem decides whether the next hit can be a pick or a throw.
 */
#include "game/school/UI_TrashCollector.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/framework/UIPanel.h"
#include "game/school/InteractableTrashCollector.h"

namespace game {

namespace {
constexpr float kRingEase = 10.f;
constexpr float kRingSettle = 0.5f;
constexpr float kRingOpen = 1.5f;
const eng::Color kGreen{0.f, 1.f, 0.f, 1.f};
}  // namespace

void UI_TrashCollector::Init(eng::Camera& cam) {
    _trashCam = &cam;
    TouchLookAround::Config c;
    c.pitchTarget = &cam.transform();
    c.gate = TouchLookAround::Gate::ReadingAndTurning;
    c.limitsYaw = true;
    c.tutorial = tutorial;
    _look.Configure(c);
    EnableMovement();
}

void UI_TrashCollector::EnableMovement() {
    _look.EnableMovement();
}

void UI_TrashCollector::DisableMovement() {
    _look.DisableMovement();
}

void UI_TrashCollector::ShowProgress(bool on) {
    if (eng::SceneObject* o = fillUI.Get()) o->SetActive(on);
}

// A layer value of -1 means not set, and the mask is then the default without the player's bit:
// layer 8 would clear bit 8. A negative lookup result means there is no such layer and must not
// reach the shift.
uint32_t UI_TrashCollector::Mask() const {
    if (raycastLayer != -1) return static_cast<uint32_t>(raycastLayer);
    const int player = eng::Layers::NameToLayer("Player");
    return player < 0 ? eng::kDefaultRaycastLayers : eng::kDefaultRaycastLayers & ~(1u << player);
}

void UI_TrashCollector::Update() {
    if (!_trashCam) return;
    const bool read = _look.ReadFingers(*this, eng::Input::touches());
    // A still finger-less screen aims at nothing; during a throw the aim runs on its own.
    if (_look.isMovementEnabled && !read) return;
    Probe();
}

// Two casts share the work: the thin ray decides what is aimed at, and the sphere that follows
// only sets the size of the ring.
void UI_TrashCollector::Probe() {
    eng::Camera* cam = _trashCam.Get();
    if (!cam) return;
    const eng::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0.f});
    const uint32_t mask = Mask();
    eng::RaycastHit hit;
    float radius = kProbeRadius;
    eng::Vector3 rayPoint{0.f};
    if (eng::Physics::Raycast(ray, hit, kAimDistance, mask) && hit.collider) {
        hitItem = &hit.collider->transform();
        rayPoint = hit.point;
        CheckInteraction();
        const std::string& name = hit.collider->gameObject().name;
        // Over a piece or the can, the sphere narrows as the hit nears the object's origin: 0.4
        // units away gives a radius of 0.06, and 1 unit or more gives the full 0.15. The lower
        // bound keeps the radius above zero.
        if (name == trashString || name == trashCan)
            radius = std::clamp(glm::length(hit.point - hit.collider->transform().position()) * kProbeRadius,
                                0.001f, kProbeRadius);
    }
    eng::RaycastHit sphere;
    if (!eng::Physics::SphereCast(ray, radius, sphere, kAimDistance, mask) || !sphere.collider) return;
    const float d = glm::length(rayPoint - sphere.point);
    const std::string& name = sphere.collider->gameObject().name;
    // The ring closes with the gap between the two hits: a gap of 0.2 gives scale 0.6. At the
    // limit of 0.5 the formula gives 1.5, the same as kRingOpen, so the target does not jump
    // there.
    targetHintScale = d <= kRingSettle && (name == trashString || name == trashCan) ? eng::Vector3{3.f * d}
                                                                                    : eng::Vector3{kRingOpen};
}

// Objects are told apart by name alone. In both branches heldItem is updated before the event is
// raised, so a handler that looks at it sees the new state. A second piece aimed at while one is
// held only turns the crosshair white.
void UI_TrashCollector::CheckInteraction() {
    eng::Transform* hitT = hitItem.Get();
    const std::string name = hitT ? hitT->gameObject().name : std::string{};
    eng::Image* cross = crosshair.Get();
    if (!heldItem && hitT && name == trashString) {
        if (cross) cross->color = kGreen;
        heldItem = &hitT->gameObject();
        InteractableTrashCollector::PickItem.Raise(&hitT->gameObject());
    } else if (heldItem && hitT && name == trashCan) {
        eng::SceneObject* piece = heldItem.Get();
        heldItem = nullptr;
        if (cross) cross->color = kGreen;
        InteractableTrashCollector::ThrowItem.Raise(piece);
    } else if (cross) {
        cross->color = eng::Color::White();
    }
}

void UI_TrashCollector::LateUpdate() {
    if (eng::Transform* ring = hint.Get()) {
        // At 0.02 s a frame the ring covers a fifth of the remaining gap. The clamp stops frames
        // longer than 0.1 s from overshooting.
        const float t = std::clamp(eng::Time::deltaTime() * kRingEase, 0.f, 1.f);
        ring->SetLocalScale(ring->localScale() + (targetHintScale - ring->localScale()) * t);
    }
    _look.Turn(eng::Time::deltaTime());
}

void UI_TrashCollector::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_TrashCollector::Reflect(eng::FieldTable<UI_TrashCollector>& f) {
    using T = UI_TrashCollector;
    // The defaults given here repeat the initial values in the header; change both together.
    f.Add("crosshair", &T::crosshair)
        .Add("hint", &T::hint)
        .Add("tutorial", &T::tutorial)
        .Add("fillUI", &T::fillUI)
        .Add("fillbar", &T::fillbar)
        .Add("star", &T::star)
        .Add("trashString", &T::trashString, std::string("Trash"))
        .Add("trashCan", &T::trashCan, std::string("TrashCan"))
        .Add("raycastLayer", &T::raycastLayer, -1);
}

}  // namespace game
