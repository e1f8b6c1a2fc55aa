/*
 * Runs the customisation panel from opening to close, while the scene's manager owns the
 * characters and items. OnEnable takes the banner, overlay canvas, input and camera away from the
 * game, and OnDisable gives them back. Start binds the manager, opens the Mom tab and, if the
 * tutorial is due, points it at a category tab. Each character tab swaps the panel's objects,
 * tells the manager which character to show and puts that character's stand at position3D. Closing
 * tells the manager first, then shrinks the box and removes the panel.
 */
#include "game/rewards/UI_Customization.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/rewards/CategoryTabUI.h"
#include "game/rewards/CustomizationItemUI.h"
#include "game/rewards/UI_TutorialCustomization.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

/// Where the pet stand sits from the model's place, in the panel's own units.
const eng::Vector3 kPetStandOffset{8.4f, 22.4f, 0.f};
/// The tab slot's highlight waits for the tab row to settle after the Mom tab opens.
constexpr float kTabPointDelay = 0.1f;
constexpr float kTutorialStepDelay = 1.f;

void SetObjectActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* object = o.Get()) object->SetActive(on);
}

// Switches the image's whole object, so its children appear and vanish with it.
void SetImageActive(const eng::Ref<eng::Image>& image, bool on) {
    if (eng::Image* i = image.Get()) i->gameObject().SetActive(on);
}

}  // namespace

// Everything switched off here has its counterpart in OnDisable; add new locks to both, or the
// game stays locked after the panel goes.
void UI_Customization::OnEnable() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_Customization::OnClickCloseBtn);
    if (eng::Button* b = momCategory.Get())
        b->onClick.AddListener(this, &UI_Customization::OnClickMomCategoryBtn);
    if (eng::Button* b = petCategory.Get())
        b->onClick.AddListener(this, &UI_Customization::OnClickPetCategoryBtn);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) {
        ads->canShowBanner = false;
        ZelkCoreSDK::HideBannerAd();
    }
    EventManager::UI::HideCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::Camera::DisableCamera.Raise();
}

// The manager is bound first because both the tutorial lookup and the Mom tab use it. With no
// manager the tabs still switch, but no character is shown or placed.
void UI_Customization::Start() {
    manager = eng::Ref<CustomizationManager>(GetCustomizationManager.Raise(this).value_or(nullptr));
    CustomizationManager* owner = manager.Get();
    if (!owner)
        eng::Log::Error("UI_Customization: no customisation manager in the scene; the panel stays empty");
    // Two values keep three cases apart. No tutorial leaves -1 and false, and nothing happens; a
    // tutorial with no free item gives a negative tab and true, and it is aborted; a tab of 2
    // among 4 makes the tutorial point at the third tab.
    int tutorialTab = -1;
    bool abortTutorial = false;
    if (owner && UI_TutorialCustomization::CanShowIncludingInstance()) {
        tutorialTab = owner->FreeItemForTutorial();
        abortTutorial = tutorialTab < 0;
    }
    OnClickMomCategoryBtn();
    if (abortTutorial) {
        if (UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance())
            tutorial->AbortTutorial();
    } else if (tutorialTab >= 0 && tutorialTab < static_cast<int>(categoryTabs.size())) {
        if (CategoryTabUI* tab = categoryTabs[static_cast<size_t>(tutorialTab)].Get()) {
            eng::Ref<CategoryTabUI> target(tab);
            // The tutorial is looked up again when the call fires and the tab is held as a Ref,
            // since either may be gone after the wait.
            eng::Tween::DelayedCall(kTabPointDelay, [target] {
                UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance();
                if (CategoryTabUI* t = target.Get(); t && tutorial)
                    tutorial->MoveNext(kTutorialStepDelay, t->transform());
            }).SetTarget(*this);
            // Done at once and not after the delay, so the tab's button is already registered with
            // the tutorial when the pointer arrives.
            if (UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance())
                tutorial->AddOverriddenCanvas(tab->tabButton.Get());
        }
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Customization:Open");
    eng::WaypointIndicator::HideAll();
}

// Both outlines go off before the chosen one goes on, so at most one shows. Passing null leaves
// both off.
void UI_Customization::SetOutlines(eng::Image* selected) {
    SetImageActive(_momSlct, false);
    SetImageActive(petselectOutline, false);
    if (selected) selected->gameObject().SetActive(true);
}

// Shared by Start, the tab button and OpenAtCategory, so it has to give the full Mom state
// whatever was shown before. It sets the same objects as the Pet handler, with opposite values; an
// object added to one belongs in the other too.
void UI_Customization::OnClickMomCategoryBtn() {
    SetObjectActive(shadow, true);
    SetObjectActive(teacherCategoryObj, true);
    SetObjectActive(petCategoryObj, false);
    // An empty sprite name keeps the sprite that is already there.
    if (eng::Image* right = rightContainer.Get(); right && !teacherRightContainer.empty())
        right->SetSpriteName(teacherRightContainer);
    if (CustomizationManager* owner = manager.Get()) {
        owner->SetCharacterUI(CharacterType::Teacher);
        // The stand is read after SetCharacterUI and takes the world position of position3D,
        // without an offset.
        eng::Transform* stand = owner->momCharacterPosition.Get();
        if (eng::Transform* place = position3D.Get(); stand && place) stand->SetPosition(place->position());
    }
    SetOutlines(_momSlct.Get());
}

void UI_Customization::OnClickPetCategoryBtn() {
    SetObjectActive(shadow, false);
    SetObjectActive(petCategoryObj, true);
    SetObjectActive(teacherCategoryObj, false);
    if (eng::Image* right = rightContainer.Get(); right && !petRightContainer.empty())
        right->SetSpriteName(petRightContainer);
    if (CustomizationManager* owner = manager.Get()) {
        owner->SetCharacterUI(CharacterType::Pet);
        eng::SceneObject* stand = owner->petParent.Get();
        if (eng::Transform* place = position3D.Get(); stand && place) {
            eng::Transform* space = place->parent();
            // The offset is in the panel's units, so the parent's rotation and scale are applied
            // to turn it into a world offset. Under an unrotated parent of scale 0.01, (8.4, 22.4,
            // 0) becomes (0.084, 0.224, 0). With no parent it is used as world units unchanged.
            const eng::Vector3 offset = space ? space->TransformVector(kPetStandOffset) : kPetStandOffset;
            stand->transform().SetPosition(place->position() + offset);
        }
    }
    SetOutlines(petselectOutline.Get());
}

// The Mom tab is opened before the category is picked, so the manager already shows the teacher
// when SelectCategory runs. The category is ignored for the pet.
void UI_Customization::OpenAtCategory(CustomizationCharacter character, CategoryType category) {
    if (character == CustomizationCharacter::Pet) {
        OnClickPetCategoryBtn();
    } else if (character == CustomizationCharacter::Mom) {
        OnClickMomCategoryBtn();
        if (CustomizationManager* owner = manager.Get()) owner->SelectCategory(category);
    }
}

void UI_Customization::SetSelectedTxt(const std::string& txt) {
    if (eng::Text* label = selectedTxt.Get()) label->SetText(txt);
}

// Redraws the buttons in the manager's activeItems and skips those already destroyed; it neither
// adds nor removes items.
void UI_Customization::RefreshItemUIs() {
    CustomizationManager* owner = manager.Get();
    if (!owner) return;
    for (const auto& item : owner->activeItems)
        if (CustomizationItemUI* button = item.Get()) button->RefreshUI();
}

// The flag makes later clicks do nothing, so OnClose, the sound and the tutorial step happen once
// per close. The manager is told at the click, before the shrink starts.
void UI_Customization::OnClickCloseBtn() {
    if (_closing) return;
    _closing = true;
    if (eng::CanvasGroup* group = panelCanvas.Get()) group->interactable = false;
    if (CustomizationManager* owner = manager.Get()) owner->OnClose();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    eng::Ref<UI_Customization> self(this);
    // Runs when the wait is over. The panel is reached through a Ref because it may have been
    // destroyed meanwhile, and it is not touched again once it has been closed or destroyed.
    auto finish = [self] {
        UI_Customization* panel = self.Get();
        if (!panel) return;
        ZelkCoreSDK::LogDesignEvent("Gameplay:Customization:Close");
        // The close is reported before the resume, which goes ahead only with no panel open.
        if (UIPanel* ui = panel->gameObject().GetComponent<UIPanel>()) {
            ui->Close();
        } else {
            EventManager::UI::OnUIClose.Raise();
            panel->world().Destroy(&panel->gameObject());
        }
        EventManager::Game::ResumeTimeScale.Raise();
    };
    // With no box to shrink, a plain delayed call still puts kCloseSeconds between the click and
    // the finish.
    if (eng::Transform* box = container.Get())
        eng::DOScale(*box, 0.f, kCloseSeconds).SetUpdate(true).SetTarget(*this).OnComplete(finish);
    else
        eng::Tween::DelayedCall(kCloseSeconds, finish).SetTarget(*this);
    // The tutorial moves on at the click and does not wait for the shrink to end.
    if (UI_TutorialCustomization::CanShowIncludingInstance())
        if (UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance()) tutorial->MoveNext();
}

// Undoes OnEnable and also shows the waypoint indicators that Start hid. It runs on the disable,
// so the game gets its input and camera back however the panel goes.
void UI_Customization::OnDisable() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListener(this, &UI_Customization::OnClickCloseBtn);
    if (eng::Button* b = momCategory.Get())
        b->onClick.RemoveListener(this, &UI_Customization::OnClickMomCategoryBtn);
    if (eng::Button* b = petCategory.Get())
        b->onClick.RemoveListener(this, &UI_Customization::OnClickPetCategoryBtn);
    if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) {
        ads->canShowBanner = true;
        // Banners are allowed again in either case, but one is shown now just when
        // isBannerAdHiddenBeforeAd is not set.
        if (!ads->isBannerAdHiddenBeforeAd) ZelkCoreSDK::ShowBannerAd();
    }
    EventManager::UI::ShowCanvas.Raise(CanvasType::Overlay);
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::Camera::EnableCamera.Raise();
    eng::WaypointIndicator::ShowAll();
}

// Binds the fields filled from the scene by name. The manager is left out because Start asks for
// it.
void UI_Customization::Reflect(eng::FieldTable<UI_Customization>& f) {
    f.Add("momCategory", &UI_Customization::momCategory)
        .Add("_momSlct", &UI_Customization::_momSlct)
        .Add("teacherCategoryObj", &UI_Customization::teacherCategoryObj)
        .Add("teacherRightContainer", &UI_Customization::teacherRightContainer)
        .Add("petCategory", &UI_Customization::petCategory)
        .Add("petselectOutline", &UI_Customization::petselectOutline)
        .Add("petCategoryObj", &UI_Customization::petCategoryObj)
        .Add("petRightContainer", &UI_Customization::petRightContainer)
        .Add("shadow", &UI_Customization::shadow)
        .Add("position3D", &UI_Customization::position3D)
        .Add("closeBtn", &UI_Customization::closeBtn)
        .Add("rightContainer", &UI_Customization::rightContainer)
        .Add("selectedTxt", &UI_Customization::selectedTxt)
        .Add("categoryTabs", &UI_Customization::categoryTabs)
        .Add("itemContainer", &UI_Customization::itemContainer)
        .Add("itemPrefab", &UI_Customization::itemPrefab)
        .Add("cashTransform", &UI_Customization::cashTransform)
        .Add("panelCanvas", &UI_Customization::panelCanvas)
        .Add("container", &UI_Customization::container);
}

}  // namespace game
