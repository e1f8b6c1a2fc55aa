#pragma once

#include <cstdint>

namespace eng {

struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedAccumulator = 0.0;
    float timeScale = 1.f;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    bool inFixedStep = false;
};

/// The engine's only clock. Game code reads it; the frame loop advances it.
class Time {
public:
    /// Scaled seconds since the last frame (capped), or the fixed step inside FixedUpdate.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    /// Scaled seconds since start (the fixed time inside FixedUpdate).
    static float time() { return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double realtimeSinceStartup() { return s.realtime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.f ? 0.f : scale; }
    static int frameCount() { return s.frameCount; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float maximumDeltaTime() { return s.maximumDeltaTime; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    /// Engine use: back to a fresh clock (a new world).
    static void Reset() { s = TimeState{}; }
    /// Engine use: starts a frame that lasted `unscaledSeconds` of real time; returns the fixed steps it
    /// owes.
    static int BeginFrame(float unscaledSeconds, double realtimeNow);
    /// Engine use: enters or leaves one fixed step.
    static void BeginFixedStep();
    static void EndFixedStep() { s.inFixedStep = false; }
    static TimeState& state() { return s; }

private:
    static inline TimeState s{};
};

}  // namespace eng
