#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/UIPanels.h"

namespace eng {
class Button;
class GraphicRaycaster;
class Image;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The main menu: Play (behind the remote-switched loading interstitial), settings, customisation
/// and shop; it opens panels and answers the coin counter while the gameplay panel system is absent.
class UI_MainMenu : public eng::Behaviour {
public:
    static constexpr const char* LoadingAdKey = "loadingAd";
    static constexpr int GameplayScene = 3;

    /// Switched off on Play so that no further button reacts.
    eng::Ref<eng::GraphicRaycaster> graphicRaycaster;
    eng::Ref<eng::Button> playBtn;
    eng::Ref<eng::Button> settingsBtn;
    eng::Ref<eng::Button> customizeBtn;
    eng::Ref<eng::Button> shopBtn;
    eng::Ref<eng::Button> taskBtn;
    /// Parent of every panel the menu opens.
    eng::Ref<eng::Transform> safeArea;
    eng::Ref<eng::Image> fadeToBlack;
    eng::Ref<eng::Transform> cashTransform;
    bool _canShowLoadingAd = false;

    /// Creates the panel under the safe area (whatever the canvas); not counted as an open panel.
    eng::SceneObject* LoadPanel(UIPanels panel, CanvasType canvasType);
    eng::Transform* GetCashTransform() { return cashTransform.Get(); }
    eng::Transform* GetCanvasType(CanvasType) { return safeArea.Get(); }
    /// Reads the loading-interstitial switch; run on every remote-configuration update.
    void GetRemoteData();
    /// Test hook: an interstitial with its own placement.
    void TestShowInterstitial();

    static void Reflect(eng::FieldTable<UI_MainMenu>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Asks the internet gate for one check.
    void Start() override;

private:
    void OnPlay();
    void OnSettings();
    void OnCustomize();
    void OnShop();
    void StartGame();
};

/// A button component that opens a link.
class Promoter : public eng::Behaviour {
public:
    void OpenURL(const std::string& url);
};

}  // namespace game
