#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "game/player/PlayerEnums.h"

namespace game {

/// Touch-look settings: sensitivity, which fingers count, pitch limits and inversion.
class CameraData : public eng::DataAsset {
public:
    eng::Vector2 m_Sensitivity{1.f, 1.f};
    TouchDetectMode m_TouchDetectMode = TouchDetectMode::FirstTouch;
    /// Degrees below the horizon (the pitch may go down to minus this).
    float m_BottomClamp = 75.f;
    float m_TopClamp = 75.f;
    bool m_InvertX = false;
    bool m_InvertY = true;
    int m_TouchLimit = 5;

    static void Reflect(eng::FieldTable<CameraData>& f) {
        f.Add("m_Sensitivity", &CameraData::m_Sensitivity, eng::Vector2{1.f, 1.f})
            .Add("m_TouchDetectMode", &CameraData::m_TouchDetectMode, TouchDetectMode::FirstTouch)
            .Add("m_BottomClamp", &CameraData::m_BottomClamp, 75.f)
            .Add("m_TopClamp", &CameraData::m_TopClamp, 75.f)
            .Add("m_InvertX", &CameraData::m_InvertX, false)
            .Add("m_InvertY", &CameraData::m_InvertY, true)
            .Add("m_TouchLimit", &CameraData::m_TouchLimit, 5);
    }
};

}  // namespace game
