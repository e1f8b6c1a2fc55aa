#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/RenderTexture.h"

namespace game {

/// Renders its camera into a smaller texture stretched to the screen, at a fixed scale or one that
/// follows the frame rate, so fill-bound devices keep their frame rate.
class GLES3MobileResolutionScaler : public eng::CameraCallbacks {
public:
    static constexpr int FrameSamples = 30;

    float resolutionScale = 1.f;
    bool autoScale = false;
    int targetFPS = 60;
    float minScale = 0.5f;
    float maxScale = 1.f;
    float adjustSpeed = 0.12f;
    int depthBits = 16;
    int msaaSamples = 0;
    bool preferRGB565 = true;
    int sizeAlignment = 2;
    float appliedScale = 1.f;
    float targetScale = 1.f;
    eng::Ref<eng::Camera> cam;
    std::shared_ptr<eng::RenderTexture> scaledRT;
    int cachedW = 0, cachedH = 0, cachedMSAA = 0, cachedDepthBits = 0;
    eng::RenderTextureFormat cachedFmt = eng::RenderTextureFormat::Default;
    std::array<float, FrameSamples> frameTimes{};
    int frameIndex = 0;

    /// Clamped to 0.1..1; without `force` a change under 0.001 is ignored. Full size drops the texture.
    void ApplyScale(float scale, bool force);
    static void TryDisableVSync();
    static int AlignUp(int v, int a);
    float AverageFrameTime() const;
    void AccumulateFrameTime(float dt);
    static eng::RenderTextureFormat ChooseRTFormat(bool prefer565, bool hdr);
    /// 24 or more gives 24, 16 to 23 gives 16, less gives 0.
    static int SnapDepthBits(int bits);
    /// The texture for the applied scale, reused while its size, samples, depth and format hold.
    void EnsureRT();
    void ReleaseRT();
    /// What editing the component does: defaults, clamps and a forced apply.
    void OnValidate();

    static void Reflect(eng::FieldTable<GLES3MobileResolutionScaler>& f);

    void OnPreCull(eng::Camera& camera) override;
    bool OnRenderImage(eng::Camera& camera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The automatic scale moves in steps too small to apply each frame; they add up here until one is.
    float _smoothedScale = 1.f;
};

}  // namespace game
