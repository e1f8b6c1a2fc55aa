/*
 * Draws one camera at a reduced size by swapping its target texture around each render. Update
 * settles the scale, either resolutionScale as set or one steered by recent frame times, and hands
 * it to ApplyScale, which records it but builds nothing. The texture is made in EnsureRT when
 * OnPreCull next runs, and OnRenderImage takes it off the camera again. appliedScale is the state
 * they share: from kFullScale up, no scaled texture is used. ReleaseRT frees the texture and
 * clears the sizes that EnsureRT compares.
 */
#include "game/framework/GLES3MobileResolutionScaler.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Format.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace game {

namespace {
// Slightly under 1, so a scale that creeps up in small float steps still counts as full size and
// drops the texture.
constexpr float kFullScale = 0.999f;

const char* FormatName(eng::RenderTextureFormat f) {
    switch (f) {
        case eng::RenderTextureFormat::ARGB32:
            return "ARGB32";
        case eng::RenderTextureFormat::Depth:
            return "Depth";
        case eng::RenderTextureFormat::ARGBHalf:
            return "ARGBHalf";
        case eng::RenderTextureFormat::RGB565:
            return "RGB565";
        case eng::RenderTextureFormat::Default:
            return "Default";
        case eng::RenderTextureFormat::DefaultHDR:
            return "DefaultHDR";
        case eng::RenderTextureFormat::R8:
            return "R8";
    }
    return "Unknown";
}

// Halves go to the even neighbour, as the platform's rounding does.
int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace

void GLES3MobileResolutionScaler::Reflect(eng::FieldTable<GLES3MobileResolutionScaler>& f) {
    f.Add("resolutionScale", &GLES3MobileResolutionScaler::resolutionScale, 1.f)
        .Add("autoScale", &GLES3MobileResolutionScaler::autoScale, false)
        .Add("targetFPS", &GLES3MobileResolutionScaler::targetFPS, 60)
        .Add("minScale", &GLES3MobileResolutionScaler::minScale, 0.5f)
        .Add("maxScale", &GLES3MobileResolutionScaler::maxScale, 1.f)
        .Add("adjustSpeed", &GLES3MobileResolutionScaler::adjustSpeed, 0.12f)
        .Add("depthBits", &GLES3MobileResolutionScaler::depthBits, 16)
        .Add("msaaSamples", &GLES3MobileResolutionScaler::msaaSamples, 0)
        .Add("preferRGB565", &GLES3MobileResolutionScaler::preferRGB565, true)
        .Add("sizeAlignment", &GLES3MobileResolutionScaler::sizeAlignment, 2)
        .Add("cam", &GLES3MobileResolutionScaler::cam);
}

// Rounds up to a multiple of a: 563 with 2 gives (564 / 2) * 2 = 564. Needs a above zero; EnsureRT
// calls it only from 2 up.
int GLES3MobileResolutionScaler::AlignUp(int v, int a) {
    return ((v + a - 1) / a) * a;
}

int GLES3MobileResolutionScaler::SnapDepthBits(int bits) {
    return bits >= 24 ? 24 : bits >= 16 ? 16 : 0;
}

float GLES3MobileResolutionScaler::AverageFrameTime() const {
    float sum = 0.f;
    for (float t : frameTimes)
        sum += t;
    return sum / static_cast<float>(FrameSamples);
}

void GLES3MobileResolutionScaler::AccumulateFrameTime(float dt) {
    // A ring buffer: the 31st sample overwrites the first, so the sum covers at most the last 30
    // frames.
    frameTimes[static_cast<size_t>(frameIndex % FrameSamples)] = dt;
    ++frameIndex;
}

eng::RenderTextureFormat GLES3MobileResolutionScaler::ChooseRTFormat(bool prefer565, bool hdr) {
    using F = eng::RenderTextureFormat;
    // HDR outranks the RGB565 preference, and its fallback, ARGBHalf, is returned without a
    // support check.
    if (hdr) return eng::RenderTexture::SupportsFormat(F::DefaultHDR) ? F::DefaultHDR : F::ARGBHalf;
    if (prefer565 && eng::RenderTexture::SupportsFormat(F::RGB565)) return F::RGB565;
    return F::Default;
}

void GLES3MobileResolutionScaler::TryDisableVSync() {
    eng::QualitySettings::SetVSyncCount(0);
    if (eng::Application::targetFrameRate < 60) eng::Application::targetFrameRate = 60;
}

void GLES3MobileResolutionScaler::Awake() {
    // A camera assigned beforehand wins over the one on this object.
    if (!cam) cam = gameObject().GetComponent<eng::Camera>();
}

void GLES3MobileResolutionScaler::OnEnable() {
    _smoothedScale = appliedScale;
    ApplyScale(appliedScale, true);
}

void GLES3MobileResolutionScaler::OnDisable() {
    ReleaseRT();
    // ReleaseRT detaches only its own texture; this clears the target whatever it is.
    if (eng::Camera* c = cam.Get()) c->targetTexture = nullptr;
    appliedScale = 1.f;
}

void GLES3MobileResolutionScaler::ApplyScale(float scale, bool force) {
    scale = std::clamp(scale, 0.1f, 1.f);
    if (!force && std::fabs(scale - appliedScale) < 0.001f) return;
    appliedScale = scale;
    // Writing the clamped value back keeps fixed mode settled: a requested 0.05 becomes 0.1 here,
    // so Update finds no difference on the next frame.
    resolutionScale = scale;
    if (scale >= kFullScale) {
        ReleaseRT();
        if (eng::Camera* c = cam.Get()) c->targetTexture = nullptr;
    }
}

void GLES3MobileResolutionScaler::Update() {
    float next = resolutionScale;
    if (autoScale) {
        float dt = eng::Time::unscaledDeltaTime();
        AccumulateFrameTime(dt);
        float average = AverageFrameTime();
        float target = 1.f / static_cast<float>(std::max(targetFPS, 1));
        // With a 60 FPS target and an average of 1/30 s, the error ratio is 1, so scale 1 and
        // speed 0.12 give a desired 0.88. Frames faster than the target push the scale up instead.
        float desired =
            std::clamp(appliedScale * (1.f - adjustSpeed * (average - target) / target), minScale, maxScale);
        targetScale = desired;
        // At 1/30 s a step is 0.12 / 30 = 0.004, below the 0.005 threshold further down, so the
        // change is applied on the second frame, once the steps add up to 0.008.
        _smoothedScale = std::clamp(eng::Mathf::MoveTowards(_smoothedScale, desired, adjustSpeed * dt),
                                    minScale, maxScale);
        next = _smoothedScale;
    }
    if (std::fabs(next - appliedScale) > 0.005f) ApplyScale(next, false);
}

void GLES3MobileResolutionScaler::OnPreCull(eng::Camera& camera) {
    if (appliedScale >= kFullScale) {
        if (camera.targetTexture) camera.targetTexture = nullptr;
        return;
    }
    EnsureRT();
    // Needed before every scaled cull, because OnRenderImage clears the target after each one.
    camera.targetTexture = scaledRT;
}

bool GLES3MobileResolutionScaler::OnRenderImage(eng::Camera& camera) {
    if (appliedScale >= kFullScale || !scaledRT || camera.targetTexture != scaledRT) return false;
    // Given back before the game's next frame, so its screen-point maths sees the screen; set again
    // before the next cull.
    camera.targetTexture = nullptr;
    return true;
}

void GLES3MobileResolutionScaler::EnsureRT() {
    // At scale 0.5 a width of 1125 gives 562.5 and rounds to 562, while 1126 gives 563, which
    // alignment by 2 lifts to 564. The floor of 1 prevents an empty texture.
    int w = std::max(1, RoundHalfEven(appliedScale * static_cast<float>(eng::Screen::width())));
    int h = std::max(1, RoundHalfEven(appliedScale * static_cast<float>(eng::Screen::height())));
    if (sizeAlignment >= 2) {
        w = AlignUp(w, sizeAlignment);
        h = AlignUp(h, sizeAlignment);
    }
    eng::Camera* c = cam.Get();
    eng::RenderTextureFormat fmt = ChooseRTFormat(preferRGB565, c && c->allowHDR);
    int depth = SnapDepthBits(depthBits);
    int samples = std::clamp(msaaSamples, 0, 4);
    // This runs at every scaled cull, so the texture is rebuilt only when one of its inputs has
    // changed.
    if (scaledRT && cachedW == w && cachedH == h && cachedMSAA == samples && cachedDepthBits == depth &&
        cachedFmt == fmt)
        return;
    ReleaseRT();
    scaledRT = std::make_shared<eng::RenderTexture>(w, h, depth, fmt);
    scaledRT->antiAliasing = samples < 2 ? 1 : samples;
    scaledRT->label = eng::Format("ScaledRT_{0}x{1}_D{2}_MSAA{3}_{4}", w, h, depth, scaledRT->antiAliasing,
                                  FormatName(fmt));
    scaledRT->Create();
    cachedW = w;
    cachedH = h;
    cachedMSAA = samples;
    cachedDepthBits = depth;
    cachedFmt = fmt;
}

void GLES3MobileResolutionScaler::ReleaseRT() {
    if (scaledRT) {
        if (scaledRT->IsCreated()) scaledRT->Release();
        if (eng::Camera* c = cam.Get(); c && c->targetTexture == scaledRT) c->targetTexture = nullptr;
        scaledRT.reset();
    }
    // A wanted size is at least 1, so zeros can never match and the next EnsureRT must build anew.
    cachedW = cachedH = cachedMSAA = cachedDepthBits = 0;
}

void GLES3MobileResolutionScaler::OnValidate() {
    if (!cam) cam = gameObject().GetComponent<eng::Camera>();
    resolutionScale = std::clamp(resolutionScale, 0.1f, 1.f);
    // std::clamp in Update is undefined when the lower bound exceeds the upper.
    if (minScale > maxScale) std::swap(minScale, maxScale);
    if (sizeAlignment < 2) sizeAlignment = 1;
    adjustSpeed = std::max(adjustSpeed, 0.01f);
    depthBits = SnapDepthBits(depthBits);
    msaaSamples = std::clamp(msaaSamples, 0, 4);
    // Forced, so the apply runs even when the scale is unchanged; edits to depth, samples or
    // format are picked up by EnsureRT at the next cull.
    ApplyScale(resolutionScale, true);
}

}  // namespace game
