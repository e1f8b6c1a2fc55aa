#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game::Zandor {

/// Holds haptics off for the run on a device short of memory.
class QualitySettings : public eng::Behaviour {
public:
    static inline float systemMemory = 0.f;

    static void Reflect(eng::FieldTable<QualitySettings>& f);

protected:
    void Start() override;
};

}  // namespace game::Zandor
