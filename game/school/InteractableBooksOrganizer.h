#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ClassHooks.h"

namespace eng {
class Camera;
class Collider;
class ParticleSystem;
class PhysicsRaycaster;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BookDrag;
class HorizontalLayout3D;
class Task;
class UI_BooksOrganization;

/// The bookshelf: the screen fades to the shelf's camera and the books are dragged along the row until
/// their heights rise or fall steadily from one end to the other.
class InteractableBooksOrganizer : public BaseInteractable {
public:
    /// May a book at local z `position`, moving in `direction` (1 or -1), take slot `index`?
    static inline ClassQuery<bool(int, float, int)> CanPlaceBook{"InteractableBooksOrganizer.CanPlaceBook"};
    static inline ClassNotification<> RefreshLayout{"InteractableBooksOrganizer.RefreshLayout"};
    static inline ClassQuery<bool()> CheckSorting{"InteractableBooksOrganizer.CheckSorting"};
    static inline ClassNotification<eng::Transform*> PlayGlow{"InteractableBooksOrganizer.PlayGlow"};

    static constexpr float kPanelAfter = 1.f;
    static constexpr float kHandBackAfter = 3.f;

    eng::Ref<eng::SceneObject> zone;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::Camera> shelfCamera;
    eng::Ref<eng::PhysicsRaycaster> raycaster;
    eng::Ref<HorizontalLayout3D> layout;
    std::vector<eng::Ref<BookDrag>> books;
    eng::Ref<eng::ParticleSystem> glow;
    eng::Ref<eng::ParticleSystem> bookGlow;
    eng::Ref<UI_BooksOrganization> uiPanel;

    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;
    void EnableInteraction();
    void StartSorting();
    /// Feeds the panel the better of the two orders' counts and finishes a steadily ordered row.
    bool IsSorted();
    void FinishOrganization();
    /// The local z of the book standing at sibling index `index`, 0 when none does.
    float GetChildPosX(int index) const;
    bool CanPlace(int i, float posX, int dir) const;
    void RefreshView();
    void PlayBookGlow(eng::Transform* pos);

    /// Heights that never fall or never rise from one to the next; 0 or 1 of them count as ordered.
    static bool IsSteady(const std::vector<float>& heights);

    static void Reflect(eng::FieldTable<InteractableBooksOrganizer>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActive(std::shared_ptr<Task> task);
    void Hooks(bool attach);
    void OpenPanel();
    void HandBack();
    std::vector<BookDrag*> ActiveBooks() const;

    ActivityFrame _frame{*this, "InteractableBooksOrganizer"};
    bool _armed = false;
    bool _finished = false;
};

}  // namespace game
