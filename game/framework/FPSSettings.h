#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

/// A diagnostic read-out of the frame rate, from the last frame's real duration.
class FPSSettings : public eng::Behaviour {
public:
    int avgFrameRate = 0;
    eng::Ref<eng::Text> fpsTxt;

    static void Reflect(eng::FieldTable<FPSSettings>& f);

protected:
    void Update() override;
};

}  // namespace game
