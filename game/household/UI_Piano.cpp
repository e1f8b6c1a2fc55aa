/*
 * Runs a one-button-at-a-time piano: `Init` wires the keys, builds a button for each usable tune
 * and picks the first one, after which every key press plays the next note of `_melody`. A tune
 * button leads through `OnClickMelody`, directly or after a rewarded video, to `ChooseMelody`,
 * which rewinds `currNote`. The time and length of the last note decide whether a press counts.
 * The piano in the scene is held by reference and lends its player animator and note particles.
 * Callbacks that may come late check that the panel still exists.
 */
#include "game/household/UI_Piano.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/framework/SelectableButton.h"
#include "game/framework/UIPanel.h"
#include "game/household/InteractablePiano3d.h"
#include "game/household/Melody.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

// Meant to run once per panel, since a second call would append another set of tune buttons. A
// null `piano` is tolerated: notes still sound, but without moving hands or particles.
void UI_Piano::Init(InteractablePiano3d* piano) {
    for (const auto& key : keys)
        if (eng::Button* b = key.Get()) b->onClick.AddListener(this, &UI_Piano::OnKeyPressed);
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, &UI_Piano::ClosePanel);
    _piano = eng::Ref<InteractablePiano3d>(piano);
    _note = piano ? piano->pianoParticle : eng::Ref<eng::ParticleSystem>{};
    MakeToneButtons();
    if (!melodies.empty() && !toneButtons.empty())
        if (SelectableButton* first = toneButtons.front().Get()) {
            // This takes the same path as a tap, so a first tune still behind a video asks for it
            // at opening, and `_melody` stays empty until the reward comes.
            OnClickMelody(melodies.front(), *first);
            first->Select();
        }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Piano:Start");
}

// A tune without notes would have nothing to step through, so it gets no button at all.
void UI_Piano::MakeToneButtons() {
    std::vector<std::shared_ptr<Melody>> playable;
    for (size_t i = 0; i < melodies.size(); ++i) {
        const std::shared_ptr<Melody>& melody = melodies[i];
        if (!melody || melody->clips.empty()) {
            std::string name = !melody                       ? std::string("(none)")
                               : melody->assetPath().empty() ? std::string(game::ToString(melody->type))
                                                             : melody->assetPath();
            eng::Log::Warning("{}: melodies[{}] \"{}\": a melody without notes is skipped",
                              transform().Path(), i, name);
            continue;
        }
        eng::SceneObject* made = eng::Resources::Instantiate(btnPrefab.name, tonesParent.Get());
        SelectableButton* btn = made ? made->GetComponent<SelectableButton>() : nullptr;
        if (!btn) {
            eng::Log::Warning("{}: the tune button template \"{}\" has no SelectableButton",
                              transform().Path(), btnPrefab.name);
            // The object is already in the row and would stay there as a dead entry. The loop then
            // ends because the remaining tunes use the same template; they get no button and drop
            // out of `melodies`.
            if (made) world().Destroy(made);
            break;
        }
        // Named after its tune, so each button has its own path.
        made->name = game::ToString(melody->type);
        playable.push_back(melody);
        toneButtons.emplace_back(btn);
        if (eng::Image* icon = btn->icon.Get(); icon && !melody->icon.empty())
            icon->SetSpriteName(melody->icon);
        btn->SetRAd(melody->isRad());
        // The button can outlive the panel or the other way round, so both are held by reference,
        // while the tune is shared and kept alive by the listener.
        eng::Ref<UI_Piano> self(this);
        eng::Ref<SelectableButton> ref(btn);
        btn->AddListener([self, ref, melody] {
            UI_Piano* panel = self.Get();
            SelectableButton* b = ref.Get();
            if (panel && b) panel->OnClickMelody(melody, *b);
        });
    }
    // Keeps tunes and buttons paired by index: [A, null, C] becomes [A, C] with two buttons.
    // `Init` relies on this when it takes the front of both lists.
    melodies = std::move(playable);
}

void UI_Piano::OnClickMelody(const std::shared_ptr<Melody>& melody, SelectableButton& btn) {
    if (!melody) return;
    if (!melody->isRad()) {
        ChooseMelody(melody, btn);
        return;
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Piano:Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    // Without the ad facade a locked tune stays locked and the current tune goes on unchanged.
    if (!ads) {
        eng::Log::Warning("UI_Piano: no ads facade, rewarded ad \"{}\" not shown", kPlacement);
        return;
    }
    eng::Ref<UI_Piano> self(this);
    eng::Ref<SelectableButton> ref(&btn);
    ads->ShowRewardedVideo(
        [self, ref, melody] {
            UI_Piano* panel = self.Get();
            SelectableButton* b = ref.Get();
            // The reward can arrive after the panel was closed or destroyed; nothing is unlocked
            // or counted then.
            if (!panel || !b || panel->_closed) return;
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 1.f);
            // The tune object is shared, so the unlock is seen by whoever else holds it. The
            // button keeps its own mark and has to be told separately.
            melody->SetIsRad(false);
            b->SetRAd(false);
            panel->ChooseMelody(melody, *b);
            ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Piano:Rewarded:Claim");
        },
        nullptr, kPlacement);
}

// Clears the selection on the other buttons only; marking `btn` itself as selected is left to the
// caller or the button. The tune starts from its first note even when it was already the chosen
// one.
void UI_Piano::ChooseMelody(const std::shared_ptr<Melody>& melody, const SelectableButton& btn) {
    for (const auto& ref : toneButtons)
        if (SelectableButton* other = ref.Get(); other && other != &btn) other->DeSelect();
    currNote = 0;
    _melody = melody;
}

// Switches the tune from code without touching the selection shown on the buttons.
void UI_Piano::SelectMelody(const std::shared_ptr<Melody>& melody, SelectableButton& /*btn*/) {
    _melody = melody;
    currNote = 0;
}

void UI_Piano::OnKeyPressed() {
    // Until a tune is chosen (the first one locked and its video refused) the keys stay silent.
    if (!_melody || _melody->clips.empty()) return;
    const float now = eng::Time::time();
    // A press during a running note is dropped, not queued. With a 0.5 s note started at 10.0, a
    // press at 10.5 is still ignored and one at 10.6 plays.
    if (now - lastPlayTime <= lastNoteDuration) return;
    SetHandsMoving(true);
    lastPlayTime = now;
    // `currNote` is public, so the modulo brings a value past the end back into the list.
    const auto index = static_cast<size_t>(currNote) % _melody->clips.size();
    lastNoteDuration = _melody->NoteSeconds(index);
    if (const auto& clip = _melody->clips[index].clip)
        EventManager::Sounds::PlaySoundOneShotClip.Raise(clip, 1.f);
    // The stop of the previous note may still be pending and would freeze the hands in the middle
    // of this one.
    _handsStop.Kill();
    eng::Ref<UI_Piano> self(this);
    _handsStop = eng::Tween::DelayedCall(lastNoteDuration, [self] {
        if (UI_Piano* panel = self.Get()) panel->SetHandsMoving(false);
    });
    _handsStop.SetTarget(*this);
    // Wraps to the start after the last note: in a tune of 8, index 7 is followed by 0. A note
    // without a clip is silent but still takes its time and its turn.
    currNote = static_cast<int>((index + 1) % _melody->clips.size());
    if (eng::ParticleSystem* note = _note.Get()) note->Play();
}

// Speed 0 holds the player's animation in its current pose instead of leaving the state, so the
// next note continues from there.
void UI_Piano::SetHandsMoving(bool moving) {
    if (InteractablePiano3d* piano = _piano.Get())
        if (eng::Animator* anim = piano->playerAnim.Get()) anim->speed = moving ? 1.f : 0.f;
}

void UI_Piano::ClosePanel() {
    if (_closed) return;
    _closed = true;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // Must come before `LeavePiano`, as a pending stop could otherwise set the player's animator
    // speed to 0 after the player has left.
    _handsStop.Kill();
    if (InteractablePiano3d* piano = _piano.Get()) piano->LeavePiano();
    ZelkCoreSDK::LogDesignEvent("Gameplay:Interaction:Piano:End");
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_Piano::OnDisable() {
    // Removes every listener on these buttons, including those added by others. Enabling the panel
    // again does not bring them back, because they are attached in `Init`.
    for (const auto& key : keys)
        if (eng::Button* b = key.Get()) b->onClick.RemoveAllListeners();
    if (eng::Button* b = closeButton.Get()) b->onClick.RemoveAllListeners();
}

void UI_Piano::Reflect(eng::FieldTable<UI_Piano>& f) {
    f.Add("tonesParent", &UI_Piano::tonesParent)
        .Add("btnPrefab", &UI_Piano::btnPrefab)
        .Add("melodies", &UI_Piano::melodies)
        .Add("keys", &UI_Piano::keys)
        .Add("closeButton", &UI_Piano::closeButton);
}

}  // namespace game
