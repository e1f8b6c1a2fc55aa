/*
 * Collects strokes from pointer events, has StrokeRecognizer judge them and keeps the verdict as
 * the box's state. PointerDownAt opens a stroke, DragTo extends it, and PointerUp clears the box,
 * waits for a possible second stroke or judges at once. Once the state is not None, no stroke is
 * added until Clear. Strokes and lineRenderers grow in step, one line per stroke, and AddPoint
 * writes to the last of both. AutoMark skips the recognizer but ends in the same Marked step. Init
 * supplies the right mark that Marked and Result compare against.
 */
#include "game/school/DrawingArea.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/school/InteractableDrawTest.h"

namespace game {

namespace {
constexpr float kIconSeconds = 0.25f;
constexpr float kWarnInSeconds = 0.25f;
constexpr float kWarnHold = 0.5f;
constexpr float kWarnOutSeconds = 0.5f;
const eng::Color kInk{0.f, 0.f, 0.f, 1.f};
const eng::Color kRed{1.f, 0.f, 0.f, 1.f};
const eng::Color kGreen{0.f, 1.f, 0.f, 1.f};

void ScaleIcon(const eng::Ref<eng::Image>& icon, float to) {
    if (eng::Image* i = icon.Get()) eng::DOScale(i->transform(), to, kIconSeconds).SetTarget(i->transform());
}
}  // namespace

eng::RectTransform* DrawingArea::drawingArea() const {
    return gameObject().GetComponent<eng::RectTransform>();
}

void DrawingArea::Init(DrawState targetState, eng::Camera* uiCam) {
    trueState = targetState;
    uiCamera = uiCam;
}

void DrawingArea::ClearSafely() {
    // Clearing under a moving finger would leave AddPoint without a stroke to extend, so the
    // request is only noted and PointerUp carries it out.
    if (isDrawing)
        clearOnPointUp = true;
    else
        Clear();
}

void DrawingArea::Clear() {
    clearOnPointUp = false;
    state = DrawState::None;
    // A judgement still waiting from a single stroke must not fire on the emptied box.
    recognizeAction.Kill();
    strokes.clear();
    for (const auto& line : lineRenderers)
        if (eng::LineRenderer* l = line.Get()) gameObject().world().Destroy(&l->gameObject());
    lineRenderers.clear();
    ScaleIcon(tickIcon, 0.f);
    ScaleIcon(crossIcon, 0.f);
}

void DrawingArea::SetOutline(bool on) {
    if (eng::SceneObject* h = _highlight.Get()) h->SetActive(on);
}

void DrawingArea::SetInteractable(bool on) {
    if (eng::Image* i = _image.Get()) i->raycastTarget = on;
}

eng::Vector2 DrawingArea::NormalizedPos(eng::Vector2 screen) const {
    eng::RectTransform* rt = drawingArea();
    if (!rt) return eng::Vector2{0.f};
    eng::Vector2 fractions{0.f};
    float distance = 0.f;
    eng::Vector3 point{0.f};
    eng::UiGeometry::RayToQuadParams(rt->GetWorldCorners(),
                                     eng::UiGeometry::PointerRay(screen, uiCamera.Get()), fractions, distance,
                                     point);
    const eng::Rect r = rt->rect();
    // Maps the quad fractions onto the local rect: with r.x = -100 and a width of 200, a fraction
    // of 0.75 becomes x = 50.
    return {r.x + fractions.x * r.width, r.y + fractions.y * r.height};
}

void DrawingArea::OnPointerDown(eng::PointerEventData& e) {
    PointerDownAt(NormalizedPos(e.position));
}

void DrawingArea::OnDrag(eng::PointerEventData& e) {
    DragTo(NormalizedPos(e.position));
}

void DrawingArea::OnPointerUp(eng::PointerEventData&) {
    PointerUp();
}

void DrawingArea::PointerDownAt(eng::Vector2 local) {
    isDrawing = true;
    // Raised before the check for an existing mark, because PointerUp raises false for a marked
    // box too and the two have to pair up.
    InteractableDrawTest::UpdateDrawingState.Raise(true);
    if (state != DrawState::None) return;
    // A mark has at most two strokes here. A further one is still drawn, but lifting the finger
    // then wipes the box instead of judging it.
    if (strokes.size() >= 2) clearOnPointUp = true;
    // Stops the wait begun after the first stroke, so that both strokes are judged together.
    recognizeAction.Kill();
    StartStroke(local);
}

void DrawingArea::DragTo(eng::Vector2 local) {
    if (state != DrawState::None || !Inside(local)) return;
    AddPoint(local);
}

void DrawingArea::PointerUp() {
    isDrawing = false;
    InteractableDrawTest::UpdateDrawingState.Raise(false);
    if (clearOnPointUp) return Clear();
    if (state != DrawState::None) return;
    // A lone stroke may be the first half of a two-stroke mark, so judging waits half a second; a
    // new touch in that time cancels the wait.
    if (strokes.size() == 1) {
        // The delayed call holds a Ref and tests it, since the box may be gone by the time it
        // fires.
        eng::Ref<DrawingArea> self = this;
        recognizeAction = eng::Tween::DelayedCall(kRecognizeAfter, [self] {
                              if (self) self->Recognize();
                          }).SetTarget(*this);
        return;
    }
    recognizeAction.Kill();
    Recognize();
}

bool DrawingArea::Inside(eng::Vector2 local) const {
    eng::RectTransform* rt = drawingArea();
    if (!rt) return false;
    // Half the size on either side of zero relies on a centred pivot. For a 200 by 100 box, x must
    // lie strictly between -100 and 100; drag points outside are dropped, and the stroke continues
    // with the next one inside.
    const eng::Vector2 half = rt->sizeDelta() * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y;
}

void DrawingArea::StartStroke(eng::Vector2 local) {
    strokes.emplace_back();
    eng::SceneObject* object = nullptr;
    // Falls back step by step: the named template, then a bare object, and a line component is
    // added if the object has none.
    if (!linePrefab.empty() && eng::Resources::Exists(linePrefab.name))
        object = eng::Resources::Instantiate(linePrefab.name, &transform());
    if (!object) object = gameObject().world().CreateObject("Stroke", &transform());
    eng::LineRenderer* line = object->GetComponent<eng::LineRenderer>();
    if (!line) line = object->AddComponent<eng::LineRenderer>();
    // Strokes share one material: a box redrawn all day must not leave a material per line behind.
    if (!lineMaterial) lineMaterial = std::make_shared<eng::Material>("Sprites/Default");
    line->SetSharedMaterial(lineMaterial);
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = lineWidth;
    line->startColor = line->endColor = kInk;
    // Two equal points give the line a segment from the start. AddPoint then appends the same
    // point once more, so the line holds two positions more than the recorded stroke, and the
    // recognizer never sees the extra ones.
    line->SetPositions({{local, 0.f}, {local, 0.f}});
    lineRenderers.push_back(line);
    AddPoint(local);
}

void DrawingArea::AddPoint(eng::Vector2 local) {
    eng::LineRenderer* line = lineRenderers.empty() ? nullptr : lineRenderers.back().Get();
    if (!line || strokes.empty()) return;
    strokes.back().push_back(local);
    const int n = line->positionCount();
    line->SetPositionCount(n + 1);
    line->SetPosition(n, {local, 0.f});
}

void DrawingArea::Paint(eng::Color c) {
    for (const auto& line : lineRenderers)
        if (eng::LineRenderer* l = line.Get()) l->startColor = l->endColor = c;
}

void DrawingArea::Recognize() {
    eng::RectTransform* rt = drawingArea();
    const DrawState s = StrokeRecognizer::Recognize(strokes, rt ? rt->rect().width : 0.f);
    // An unreadable single stroke stays on the box, so a second can still complete it; two or more
    // unreadable strokes are wiped for a new try.
    if (s == DrawState::None) {
        if (strokes.size() >= 2) ClearSafely();
        return;
    }
    Paint(s == DrawState::False ? kRed : kGreen);
    // Must be set before Marked, which compares it with the right mark and notifies listeners that
    // may read Result.
    state = s;
    Marked();
}

void DrawingArea::AutoMark() {
    if (state != DrawState::None) return;
    // Without this, a stroke still waiting to be judged could overwrite the automatic mark.
    recognizeAction.Kill();
    const bool tick = trueState == DrawState::True;
    if (eng::Image* icon = (tick ? tickIcon : crossIcon).Get()) {
        icon->transform().SetLocalScale(eng::Vector3{0.f});
        ScaleIcon(tick ? tickIcon : crossIcon, 1.f);
    }
    Paint(tick ? kGreen : kRed);
    // When trueState is True or False this equals it, so Marked raises the notification and skips
    // the error sound and warning.
    state = tick ? DrawState::True : DrawState::False;
    Marked();
}

void DrawingArea::Marked() {
    // Raised for right and wrong marks alike, ahead of the early return below.
    onQuestionMarked.Raise();
    if (state == trueState) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::SmallError, 1.f);
    if (eng::Image* warn = wrongMarking.Get()) {
        // A second mistake restarts the warning from transparent instead of fighting the old fade;
        // the full run takes 0.25 + 0.5 + 0.5 = 1.25 seconds.
        eng::Tween::Kill(*warn);
        eng::Color c = warn->color;
        c.a = 0.f;
        warn->color = c;
        eng::Tween::Sequence()
            .Append(eng::DOFade(*warn, 1.f, kWarnInSeconds))
            .AppendInterval(kWarnHold)
            .Append(eng::DOFade(*warn, 0.f, kWarnOutSeconds))
            .SetTarget(*warn);
    }
}

void DrawingArea::Reflect(eng::FieldTable<DrawingArea>& f) {
    // The camera and the right mark are not in this table; they arrive through Init.
    f.Add("lineWidth", &DrawingArea::lineWidth, 1.f)
        .Add("linePrefab", &DrawingArea::linePrefab)
        .Add("_highlight", &DrawingArea::_highlight)
        .Add("_image", &DrawingArea::_image)
        .Add("wrongMarking", &DrawingArea::wrongMarking)
        .Add("tickIcon", &DrawingArea::tickIcon)
        .Add("crossIcon", &DrawingArea::crossIcon);
}

}  // namespace game
