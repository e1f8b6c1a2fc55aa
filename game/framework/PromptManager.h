#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The name of the object under the crosshair.
class PromptManager : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> promptPanel;
    eng::Ref<eng::Text> promptText;

    /// A new name replaces the shown one without hiding the panel.
    void ShowPrompt(std::string name);
    void HidePrompt();

    static void Reflect(eng::FieldTable<PromptManager>& f);

protected:
    void Awake() override { HidePrompt(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
