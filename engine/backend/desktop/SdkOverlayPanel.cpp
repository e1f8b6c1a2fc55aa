#include "engine/backend/desktop/SdkOverlayPanel.h"

#include <imgui.h>

#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/ConsentForm.h"

namespace eng::desktop {

namespace {

bool BeginFullScreen(const char* id, ImVec4 background) {
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(view->Pos);
    ImGui::SetNextWindowSize(view->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, background);
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
    bool open = ImGui::Begin(id, nullptr, flags);
    ImGui::PopStyleColor();
    return open;
}

void DrawAd() {
    using sdk::AdOverlay;
    if (BeginFullScreen("##ad", ImVec4(0.05f, 0.05f, 0.08f, 0.96f))) {
        ImGui::SetWindowFontScale(2.f);
        ImGui::Text("Advertisement");
        ImGui::SetWindowFontScale(1.f);
        ImGui::Text("%s", sdk::ToString(AdOverlay::format()).c_str());
        ImGui::Text("%s", AdOverlay::adUnitId().c_str());
        if (!AdOverlay::personalised()) ImGui::Text("Non-personalised ad");
        ImGui::Separator();
        if (AdOverlay::rewarded())
            ImGui::Text(AdOverlay::rewardPaid() ? "Reward earned" : "Reward in %.0f s",
                        AdOverlay::secondsLeft());
        else
            ImGui::Text("%.0f s", AdOverlay::secondsLeft());
        if (ImGui::Button("Visit advertiser")) AdOverlay::Click();
        ImGui::SameLine();
        // A rewarded ad closed before its countdown ends pays nothing, as on a phone.
        if (ImGui::Button("Close")) AdOverlay::Close();
    }
    ImGui::End();
}

void DrawConsent() {
    using sdk::ConsentFormOverlay;
    if (BeginFullScreen("##consent", ImVec4(0.1f, 0.1f, 0.12f, 0.94f))) {
        ImGui::SetWindowFontScale(1.5f);
        ImGui::Text(ConsentFormOverlay::kind() == sdk::ConsentFormKind::Consent ? "Your privacy"
                                                                                : "Privacy options");
        ImGui::SetWindowFontScale(1.f);
        ImGui::TextWrapped(
            "This game and its partners would like to use data from your device to show "
            "personalised ads and measure how the game is used.");
        if (ImGui::Button("Accept")) ConsentFormOverlay::Accept();
        ImGui::SameLine();
        if (ImGui::Button("Decline")) ConsentFormOverlay::Decline();
    }
    ImGui::End();
}

}  // namespace

bool SdkOverlayPanel::Active() {
    return sdk::AdOverlay::showing() || sdk::ConsentFormOverlay::showing();
}

void SdkOverlayPanel::Draw() {
    if (sdk::AdOverlay::showing())
        DrawAd();
    else if (sdk::ConsentFormOverlay::showing())
        DrawConsent();
}

}  // namespace eng::desktop
